// A board's share code: the board alone (cells, walls, flowerpots, pieces;
// nothing about the player, no name), packed in bits and written in the 32
// letters and digits that are hard to mistake for one another (no I, L, O,
// U; an O read as 0, an I or L as 1), grouped by five, with a check
// character at the end that catches one wrong or two swapped characters.
#pragma once

#include <string>

#include "board/LevelDesc.h"

namespace workshop {

class ShareCode {
public:
    static constexpr const char* ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    static constexpr int VERSION = 1;
    static constexpr size_t MAX_LENGTH = 200;   // characters read at most

    enum Error : int { NONE, EMPTY, BAD_CHARACTER, BAD_CHECK, DAMAGED };

    // Empty when the board has what a code cannot hold (more than 16 by
    // 16 cells, more than 8 pieces, a piece the tray lacks).
    static std::string Encode(const board::LevelDesc& level);
    // The board of a code; on failure `out` is untouched.
    static Error Decode(const std::string& code, board::LevelDesc& out);
    static const char* NameOfError(Error e);
    // The code as typed, upper case, look-alikes read as the alphabet's, no
    // spaces or dashes; empty when a character is no letter or digit of it.
    static std::string Normalize(const std::string& code);
    static std::string Group(const std::string& symbols);
};

}  // namespace workshop
