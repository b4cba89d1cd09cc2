// The compact text form of a level (see tools/README.md):
//
//   name Level_012
//   area SUBURBS
//   margin 1
//   object A crate
//   object B sheep
//   board
//   .   .n   .A  g
//   .B  _    .A  g
//   end
//   solution A down, B right
//
// Cell tokens: a base character (. floor, g goal, r ramp, a floor that acts
// as goal, _ hole), then an optional object letter A-Z, then the walled
// sides n, e, s, w (one side, or two adjacent sides for a corner).
#pragma once

#include <cstddef>
#include <string>

#include "board/LevelDesc.h"

namespace board {

class LevelText {
public:
    static constexpr size_t MAX_OBJECT_CELLS = 4;

    // False with a message naming the line when the text is not a level.
    static bool Parse(const std::string& text, LevelDesc& out, std::string& error);
    static std::string Format(const LevelDesc& level);
    static bool ReadFile(const std::string& path, LevelDesc& out, std::string& error);
    static std::string FormatMoves(const std::vector<MoveDesc>& moves);
    static bool ParseMoves(const std::string& text, std::vector<MoveDesc>& out, std::string& error);
    static int DirOfName(const std::string& name);   // -1 if none
};

}  // namespace board
