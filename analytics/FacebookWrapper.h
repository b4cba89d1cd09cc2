// The social kit's scene component: the single live one logs the kit's
// start-up (the intro scene starts the kit itself).
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Pebblin {

class FacebookWrapper : public platform::Component {
public:
    static inline FacebookWrapper* instance = nullptr;

    bool init_on_awake = true;
    std::string app_id;

    static void RegisterType();
    void Awake() override;
    void OnDestroy() override;
    void Init();
};

}  // namespace Pebblin
