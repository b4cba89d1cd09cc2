/*
 * Sets the label's text before opening, so no old reason shows.
 */
#include "levelflow/StarsLockPopUp.h"

#include "platform/ui/Label.h"

namespace levelflow {

void StarsLockPopUp::InitAndShow(const std::string& text) {
    if (message) message->text = text;
    Show();
}

}  // namespace levelflow
