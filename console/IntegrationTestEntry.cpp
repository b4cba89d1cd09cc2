/*
 * Derives a row's short form from its full text and requests a size update whenever the shown form
 * may change.
 */
#include "console/IntegrationTestEntry.h"

namespace Pebblin::Utils::Debug::Console {

void IntegrationTestEntry::Init() {
    full_text = text;
    // Without a line break find gives npos, and substr then keeps the whole text.
    short_text = text.substr(0, text.find('\n'));
    update_size = true;
}

void IntegrationTestEntry::Toggle() {
    show_full = !show_full;
    update_size = true;
}

}  // namespace Pebblin::Utils::Debug::Console
