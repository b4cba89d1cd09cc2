// The area selection panel as the area entrance sees it: opened when the
// truck drives into the entrance. The area panels derive from it.
#pragma once

#include "platform/core/Component.h"

namespace world {

class AreaSelection : public platform::Component {
public:
    virtual void SetAreaSelectionUIActive(bool state) = 0;
};

}  // namespace world
