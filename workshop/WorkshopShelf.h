// The boards a child keeps: up to 30, newest first, in the saved data
// under "workshop_boards" (a list of share codes), written through the
// store's crash-safe save after every change. A damaged entry is skipped
// (and reported once per launch); the others are kept.
#pragma once

#include <string>
#include <vector>

#include "board/LevelDesc.h"

namespace workshop {

class WorkshopShelf {
public:
    static constexpr const char* BOARDS_KEY = "workshop_boards";
    static constexpr size_t MAX_BOARDS = 30;

    struct Entry {
        std::string code;
        board::LevelDesc level;
    };

    // Reads the saved list; the number of damaged entries skipped.
    int Load();
    // The boards of a saved list's text, at most MAX_BOARDS; the number of
    // damaged entries skipped.
    static int Parse(const std::string& text, std::vector<Entry>& out);
    const std::vector<Entry>& Boards() const { return boards; }
    // Keeps a board at the front (moved there when it is kept already);
    // false when the shelf is full or the board has no code.
    bool Keep(const board::LevelDesc& level);
    bool Remove(size_t index);
    bool Full() const { return boards.size() >= MAX_BOARDS; }
    int Find(const std::string& code) const;

private:
    void Store();
    std::vector<Entry> boards;
};

}  // namespace workshop
