/*
 * Types the key into the workshop screen while one exists.
 */
#include "workshop/CodeKey.h"

#include "workshop/WorkshopScreen.h"

namespace workshop {

void CodeKey::Press() {
    if (WorkshopScreen::itself) WorkshopScreen::itself->TypeKey(key);
}

}  // namespace workshop
