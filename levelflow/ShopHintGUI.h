// A passive label showing the saved stock of hints elsewhere in the
// interface (beside the ad button that grants hints).
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Label;
}

namespace levelflow {

class ShopHintGUI : public platform::Component {
public:
    platform::Label* hint_count_text = nullptr;

    void OnEnable() override;
    void UpdateHint();
};

}  // namespace levelflow
