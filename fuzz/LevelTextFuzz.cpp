// The level text form: whatever parses formats to a text that parses to
// the same level.
#include "fuzz/FuzzTargets.h"

#include "board/LevelText.h"

namespace slidehaul_fuzz {

int FuzzLevelText(const uint8_t* data, size_t size) {
    board::LevelDesc level;
    std::string error;
    if (!board::LevelText::Parse(AsText(data, size), level, error)) return 0;
    const std::string once = board::LevelText::Format(level);
    board::LevelDesc again;
    if (!board::LevelText::Parse(once, again, error)) {
        FuzzFail("a formatted level does not parse: " + error);
        return 0;
    }
    if (board::LevelText::Format(again) != once) FuzzFail("formatting a level twice gives two texts");
    return 0;
}

}  // namespace slidehaul_fuzz
