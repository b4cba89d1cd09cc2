/*
 * Turns the text form of a level into a LevelDesc and back. Parse first goes through the lines,
 * keeping header values and raw board tokens; after the last line it builds the cells, groups them
 * into objects and checks obstacles and solution against the finished board, so header lines may
 * stand before or after the board. When Parse fails it returns false with a message in error, and
 * out may be partly filled. ReadFile puts the path before that message, and Format writes the same
 * form with aligned columns.
 */
#include "board/LevelText.h"

#include "board/SceneWriter.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace board {

namespace {

// The white space of Words (the stream's, in the C locale), so a trimmed
// line that is not empty always has a first word.
constexpr const char* SPACE = " \t\n\v\f\r";

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(SPACE);
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(SPACE);
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Side by side in a row or column: a diagonal neighbour has distance 2 and the same cell 0, so
// both are refused.
bool Adjacent(GridPos a, GridPos b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row) == 1; }

// Orders an object's cells so that each is a neighbour of the one before,
// starting from the first cell in reading order; false if no such chain.
bool ChainCells(std::vector<GridPos>& cells) {
    std::sort(cells.begin(), cells.end(), [](GridPos a, GridPos b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    const size_t n = cells.size();
    // A chain may be unable to begin at the first cell, so later ones are tried too. For (0,0),
    // (1,0), (0,1) as column and row, (0,0) is the middle and gets stuck after one step; starting
    // at (1,0) gives (1,0), (0,0), (0,1).
    for (size_t first = 0; first < n; ++first) {
        std::vector<GridPos> path{cells[first]};
        std::vector<bool> used(n, false);
        used[first] = true;
        // Depth-first search for a path through every cell; objects are small.
        auto search = [&](auto&& self) -> bool {
            if (path.size() == n) return true;
            for (size_t i = 0; i < n; ++i) {
                if (used[i] || !Adjacent(path.back(), cells[i])) continue;
                used[i] = true;
                path.push_back(cells[i]);
                if (self(self)) return true;
                // Undo the step, so that the next candidate extends the same path as this one did.
                path.pop_back();
                used[i] = false;
            }
            return false;
        };
        if (search(search)) {
            cells = path;
            return true;
        }
    }
    return false;
}

// Accepts no wall, one wall, or two that meet: N and E make 3 and pass, while the opposite pairs N
// and S (5) or E and W (10), and three or more walls, end in default.
bool ValidWalls(uint8_t w) {
    switch (w) {
        case 0: case WALL_N: case WALL_E: case WALL_S: case WALL_W:
        case WALL_N | WALL_E: case WALL_E | WALL_S: case WALL_S | WALL_W: case WALL_W | WALL_N:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Full names must be in lower case, while a single letter works in either case: "down", "d" and
// "D" give 3, "Down" gives -1.
int LevelText::DirOfName(const std::string& name) {
    for (int d = 0; d < 4; ++d)
        if (name == DIR_NAMES[d]) return d;
    if (name.size() == 1) {
        switch (name[0]) {
            case 'R': case 'r': return DIR_RIGHT;
            case 'L': case 'l': return DIR_LEFT;
            case 'U': case 'u': return DIR_UP;
            case 'D': case 'd': return DIR_DOWN;
            default: break;
        }
    }
    return -1;
}

// Commas count as spaces, so "A down, B right" becomes four words and two moves. Empty text is a
// valid list of no moves. On failure out holds the moves read before the bad one.
bool LevelText::ParseMoves(const std::string& text, std::vector<MoveDesc>& out, std::string& error) {
    out.clear();
    std::string list = text;
    std::replace(list.begin(), list.end(), ',', ' ');
    std::vector<std::string> w = Words(list);
    if (w.size() % 2 != 0) {
        error = "a move is an object letter and a direction";
        return false;
    }
    for (size_t i = 0; i < w.size(); i += 2) {
        if (w[i].size() != 1 || w[i][0] < 'A' || w[i][0] > 'Z') {
            error = "'" + w[i] + "' is not an object letter";
            return false;
        }
        int d = DirOfName(w[i + 1]);
        if (d < 0) {
            error = "'" + w[i + 1] + "' is not a direction (right, left, up, down)";
            return false;
        }
        out.push_back({w[i][0], d});
    }
    return true;
}

// Each dir indexes DIR_NAMES directly, so it must be 0 to 3.
std::string LevelText::FormatMoves(const std::vector<MoveDesc>& moves) {
    std::string s;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (i) s += ", ";
        s += moves[i].object;
        s += ' ';
        s += DIR_NAMES[moves[i].dir];
    }
    return s;
}

// Clears out first, so nothing of an earlier level remains. A key other than solution with the
// wrong number of words matches no branch and is reported as an unknown line. A repeated name,
// area, margin, budget, object letter or solution replaces the earlier one, while obstacles add
// up.
bool LevelText::Parse(const std::string& text, LevelDesc& out, std::string& error) {
    out = LevelDesc{};
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    bool in_board = false, had_board = false;
    std::vector<std::vector<std::string>> rows;
    std::map<char, std::string> kinds;
    std::string solution_text;
    bool has_solution = false;
    // Captures line_no by reference, so the message names the line being read; the checks just
    // after the loop name the last line. It returns false so that a caller can report and leave in
    // one statement.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(line_no) + ": " + what;
        return false;
    };
    while (std::getline(in, raw)) {
        ++line_no;
        // A '#' starts a comment, inside the board too; without one, find gives npos and substr
        // takes the whole line. A line left empty adds no board row, so a row of holes has to be
        // written with '_'.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        if (in_board) {
            if (line == "end") {
                in_board = false;
                continue;
            }
            // Inside the board only "end" is a keyword; other lines are kept as rows, and their
            // tokens are checked once the board's size is known.
            rows.push_back(Words(line));
            continue;
        }
        std::vector<std::string> w = Words(line);
        const std::string& key = w[0];
        if (key == "name" && w.size() == 2) {
            // The name becomes file names under the content folder.
            if (!std::all_of(w[1].begin(), w[1].end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }))
                return fail("a name has letters, digits and '_' only");
            out.name = w[1];
        } else if (key == "area" && w.size() == 2) {
            out.area = w[1];
        } else if (key == "bonus" && w.size() == 1) {
            out.bonus = true;
        } else if ((key == "margin" || key == "budget") && w.size() == 2) {
            int v = 0;
            try {
                size_t used = 0;
                v = std::stoi(w[1], &used);
                // stoi stops at the first character it cannot use: "12x" gives 12 with used at 2
                // instead of 3 and is refused here. Text without a number and values too large for
                // an int make stoi itself throw, and the same handler reports them.
                if (used != w[1].size()) throw std::invalid_argument(w[1]);
            } catch (const std::exception&) {
                return fail("'" + w[1] + "' is not a number");
            }
            // Zero is a legal margin but not a legal budget, where 0 means that none has been
            // derived yet.
            if (v < 0 || (key == "budget" && v == 0)) return fail(key + " must be positive");
            (key == "margin" ? out.margin : out.budget) = v;
        } else if (key == "object" && w.size() == 3) {
            if (w[1].size() != 1 || w[1][0] < 'A' || w[1][0] > 'Z') return fail("object letters are A to Z");
            static const char* known[] = {"box", "crate", "sheep", "cow", "horse"};
            if (std::find(std::begin(known), std::end(known), w[2]) == std::end(known))
                return fail("unknown object kind '" + w[2] + "' (box, crate, sheep, cow, horse)");
            // Only noted for now, since the board may still follow; a letter that never appears on
            // it is refused after the objects are built.
            kinds[w[1][0]] = w[2];
        } else if (key == "board" && w.size() == 1) {
            if (had_board) return fail("a level has one board");
            in_board = had_board = true;
        } else if (key == "obstacle" && w.size() == 4) {
            ObstacleDesc ob;
            try {
                size_t used_c = 0, used_r = 0;
                ob.cell = {std::stoi(w[1], &used_c), std::stoi(w[2], &used_r)};
                if (used_c != w[1].size() || used_r != w[2].size()) throw std::invalid_argument(w[1]);
            } catch (const std::exception&) {
                return fail("an obstacle is 'obstacle COLUMN ROW SIDE' with numbers for its cell");
            }
            static const std::string sides = "ewns";   // in board direction order: right, left, up, down
            if (w[3].size() != 1 || sides.find(w[3][0]) == std::string::npos) return fail("an obstacle's side is n, e, s or w");
            // The index in sides is the Dir value: 'n' is at index 2, which is DIR_UP.
            ob.dir = static_cast<int>(sides.find(w[3][0]));
            out.obstacles.push_back(ob);
        } else if (key == "solution") {
            // The line is trimmed and its first word is the key, so the move list begins after
            // those eight letters.
            solution_text = line.substr(8);
            has_solution = true;
        } else {
            return fail("unknown line '" + line + "'");
        }
    }
    if (in_board) return fail("board without 'end'");
    if (out.name.empty()) return fail("no 'name'");
    if (rows.empty()) return fail("no board");

    out.height = static_cast<int>(rows.size());
    out.width = 0;
    for (auto& r : rows) out.width = std::max(out.width, static_cast<int>(r.size()));
    // Rows may differ in length. Cells start as HOLE, so rows of 4 and 2 tokens give a board 4
    // wide whose second row ends in two holes.
    out.cells.assign(static_cast<size_t>(out.width * out.height), CellDesc{});
    std::map<char, std::vector<GridPos>> object_cells;
    for (int row = 0; row < out.height; ++row) {
        for (int col = 0; col < static_cast<int>(rows[row].size()); ++col) {
            const std::string& tok = rows[row][col];
            CellDesc& c = out.At(col, row);
            // Board messages count rows and columns from 1, while GridPos and the obstacle lines
            // count from 0.
            std::string where = "board row " + std::to_string(row + 1) + " column " + std::to_string(col + 1) + ": ";
            // Words yields no empty strings, so a token has at least this one character.
            switch (tok[0]) {
                case '.': c.kind = CellDesc::FLOOR; break;
                case 'g': c.kind = CellDesc::GOAL; break;
                case 'r': c.kind = CellDesc::RAMP; break;
                case 'a': c.kind = CellDesc::FLOOR; c.act_as_goal = true; break;
                case '_': c.kind = CellDesc::HOLE; break;
                default: error = where + "unknown cell '" + tok + "'"; return false;
            }
            size_t i = 1;
            // One letter at most, and before the walls: ".An" is a floor with object A and a north
            // wall, while in ".nA" the wall loop meets the A and refuses it.
            if (i < tok.size() && tok[i] >= 'A' && tok[i] <= 'Z') {
                if (c.kind == CellDesc::HOLE) {
                    error = where + "an object cannot stand on a hole";
                    return false;
                }
                c.object = tok[i];
                object_cells[tok[i]].push_back({col, row});
                ++i;
            }
            for (; i < tok.size(); ++i) {
                uint8_t bit = tok[i] == 'n' ? WALL_N : tok[i] == 'e' ? WALL_E : tok[i] == 's' ? WALL_S : tok[i] == 'w' ? WALL_W : 0;
                // A zero bit is a character that names no side; a bit already set is a side given
                // twice.
                if (!bit || (c.walls & bit)) {
                    error = where + "bad wall side in '" + tok + "'";
                    return false;
                }
                c.walls |= bit;
            }
            // A floor that acts as goal is stored as FLOOR, so it may have walls as well.
            if (c.walls && c.kind != CellDesc::FLOOR) {
                error = where + "only floor cells carry walls";
                return false;
            }
            if (!ValidWalls(c.walls)) {
                error = where + "a cell has one wall or two walls meeting at a corner";
                return false;
            }
        }
    }
    // The map is ordered by letter, so objects are stored from A to Z wherever they stand on the
    // board.
    for (auto& [letter, cells] : object_cells) {
        // The chain search tries orderings of the cells; pieces have one or two.
        if (cells.size() > LevelText::MAX_OBJECT_CELLS) {
            error = std::string("object ") + letter + ": an object has at most " + std::to_string(LevelText::MAX_OBJECT_CELLS) +
                    " cells, not " + std::to_string(cells.size());
            return false;
        }
        ObjectDesc o;
        o.letter = letter;
        auto k = kinds.find(letter);
        // A letter without an object line keeps the default kind, box.
        if (k != kinds.end()) o.kind = k->second;
        o.cells = cells;
        if (!ChainCells(o.cells)) {
            error = std::string("object ") + letter + ": its cells must form one chain of neighbours";
            return false;
        }
        // Asked after ChainCells, so the lookup gets the cells in their final marker order; an
        // empty result means that no template fits this kind and shape.
        if (SceneWriter::PieceTemplate(o).empty()) {
            error = std::string("object ") + letter + ": no piece is a " + o.kind + " of " + std::to_string(o.cells.size()) +
                    " cells that way (box and sheep: one cell; crate: two in a row or column; cow: two in a row; horse: two in a column)";
            return false;
        }
        out.objects.push_back(o);
    }
    for (auto& [letter, kind] : kinds)
        if (!object_cells.count(letter)) {
            error = std::string("object ") + letter + " is declared but not on the board";
            return false;
        }
    if (out.objects.empty()) {
        error = "the board has no objects";
        return false;
    }
    for (const ObstacleDesc& ob : out.obstacles) {
        // Rows grow towards -z, hence the minus: "obstacle 2 3 n" has DIR_DZ 1, so its neighbour
        // is column 2, row 2.
        GridPos next{ob.cell.col + DIR_DX[ob.dir], ob.cell.row - DIR_DZ[ob.dir]};
        // The Inside tests must come first, because At does not check its range.
        bool ok = out.Inside(ob.cell.col, ob.cell.row) && out.Inside(next.col, next.row) &&
                  out.At(ob.cell.col, ob.cell.row).kind != CellDesc::HOLE && out.At(next.col, next.row).kind != CellDesc::HOLE;
        if (!ok) {
            error = "obstacle " + std::to_string(ob.cell.col) + " " + std::to_string(ob.cell.row) + ": it must stand between two cells of the board";
            return false;
        }
    }
    // ParseMoves checks only the form of the list; the loop after it makes sure that each letter
    // is an object of this level. Whether the moves can be made on the board is not tested here.
    if (has_solution && !ParseMoves(solution_text, out.solution, error)) {
        error = "solution: " + error;
        return false;
    }
    for (const MoveDesc& m : out.solution)
        if (!out.Object(m.object)) {
            error = std::string("solution: no object ") + m.object;
            return false;
        }
    return true;
}

// Draws the pieces from the cells' object letters, not from ObjectDesc::cells; Parse works the
// marker order out again from the board.
std::string LevelText::Format(const LevelDesc& level) {
    std::ostringstream o;
    o << "name " << level.name << "\n";
    o << "area " << level.area << "\n";
    if (level.bonus) o << "bonus\n";
    o << "margin " << level.margin << "\n";
    // Parse refuses a budget of 0, so one not yet derived is left out and reads back as the
    // default 0.
    if (level.budget > 0) o << "budget " << level.budget << "\n";
    for (const ObjectDesc& obj : level.objects)
        if (obj.kind != "box") o << "object " << obj.letter << " " << obj.kind << "\n";
    o << "board\n";
    std::vector<std::vector<std::string>> toks(static_cast<size_t>(level.height));
    size_t widest = 1;
    for (int row = 0; row < level.height; ++row)
        for (int col = 0; col < level.width; ++col) {
            const CellDesc& c = level.At(col, row);
            std::string t;
            // The kind is tested before act_as_goal, so that flag is written for floor cells only.
            t += c.kind == CellDesc::HOLE ? '_' : c.kind == CellDesc::GOAL ? 'g' : c.kind == CellDesc::RAMP ? 'r' : c.act_as_goal ? 'a' : '.';
            if (c.object) t += c.object;
            if (c.walls & WALL_N) t += 'n';
            if (c.walls & WALL_E) t += 'e';
            if (c.walls & WALL_S) t += 's';
            if (c.walls & WALL_W) t += 'w';
            widest = std::max(widest, t.size());
            toks[row].push_back(t);
        }
    for (auto& r : toks) {
        std::string line;
        for (size_t i = 0; i < r.size(); ++i) {
            line += r[i];
            // Pads to the widest token of the whole board plus one space, which is why all tokens
            // are built first. With a widest token of 3, "." gets 3 spaces and the next column
            // starts at offset 4. The last token of a row gets none.
            if (i + 1 < r.size()) line += std::string(widest + 1 - r[i].size(), ' ');
        }
        o << line << "\n";
    }
    o << "end\n";
    for (const ObstacleDesc& ob : level.obstacles) o << "obstacle " << ob.cell.col << " " << ob.cell.row << " " << "ewns"[ob.dir] << "\n";
    if (!level.solution.empty()) o << "solution " << FormatMoves(level.solution) << "\n";
    return o.str();
}

bool LevelText::ReadFile(const std::string& path, LevelDesc& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!Parse(ss.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace board
