/*
 * Writes the saved hint count into a label when the component is enabled or UpdateHint is called.
 */
#include "levelflow/ShopHintGUI.h"

#include <algorithm>
#include <string>

#include "levelflow/HintButton.h"
#include "platform/ui/Label.h"
#include "services/SavedData.h"

namespace levelflow {

void ShopHintGUI::OnEnable() { UpdateHint(); }

void ShopHintGUI::UpdateHint() {
    // A negative stored count shows as 0.
    int left = std::max(Pebblin::SavedData::GetInt(HintButton::HINTS_SAVED_KEY, HintButton::DEFAULT_HINTS_COUNT), 0);
    if (hint_count_text) hint_count_text->text = std::to_string(left);
}

}  // namespace levelflow
