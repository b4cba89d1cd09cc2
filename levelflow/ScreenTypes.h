// Content types of the intro, the start menu, the level list and its pop-ups.
#pragma once

namespace levelflow {

void RegisterScreenTypes();

}  // namespace levelflow
