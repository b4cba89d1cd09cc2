// A level's hint solution: whatever parses writes out to a text that parses
// to the same steps.
#include "fuzz/FuzzTargets.h"

#include "board/ScriptableMovesData.h"

namespace slidehaul_fuzz {

int FuzzHintAsset(const uint8_t* data, size_t size) {
    std::string error;
    auto moves = board::ScriptableMovesData::Parse(AsText(data, size), error);
    if (!moves) return 0;
    const std::string once = moves->ToJson();
    auto again = board::ScriptableMovesData::Parse(once, error);
    if (!again) {
        FuzzFail("a written hint solution does not parse: " + error);
        return 0;
    }
    if (again->ToJson() != once) FuzzFail("a hint solution changes when written and read back");
    return 0;
}

}  // namespace slidehaul_fuzz
