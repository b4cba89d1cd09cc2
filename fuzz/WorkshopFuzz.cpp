// The workshop's readers of outside data: a typed share code and the saved
// list of kept boards. A code that reads gives a board the workshop's
// rules accept, whose own code reads back to the same board; a saved list
// gives at most 30 boards, each with such a code.
#include "fuzz/FuzzTargets.h"

#include "board/LevelText.h"
#include "workshop/ShareCode.h"
#include "workshop/WorkshopBoard.h"
#include "workshop/WorkshopShelf.h"

namespace slidehaul_fuzz {

namespace {

void CheckBoard(const board::LevelDesc& level) {
    workshop::WorkshopBoard rules;
    std::string error;
    if (!rules.Load(level, error)) FuzzFail("a board read from a code breaks the workshop's rules: " + error);
    const std::string code = workshop::ShareCode::Encode(level);
    board::LevelDesc again;
    if (code.empty() || workshop::ShareCode::Decode(code, again) != workshop::ShareCode::NONE) {
        FuzzFail("the code of a board read from a code does not read");
        return;
    }
    if (board::LevelText::Format(again) != board::LevelText::Format(level)) FuzzFail("a board's code reads back to another board");
}

}  // namespace

int FuzzWorkshopCode(const uint8_t* data, size_t size) {
    board::LevelDesc level;
    if (workshop::ShareCode::Decode(AsText(data, size), level) == workshop::ShareCode::NONE) CheckBoard(level);
    return 0;
}

int FuzzWorkshopShelf(const uint8_t* data, size_t size) {
    std::vector<workshop::WorkshopShelf::Entry> boards;
    workshop::WorkshopShelf::Parse(AsText(data, size), boards);
    if (boards.size() > workshop::WorkshopShelf::MAX_BOARDS) FuzzFail("more boards than the shelf holds");
    for (const auto& e : boards) CheckBoard(e.level);
    return 0;
}

}  // namespace slidehaul_fuzz
