/*
 * Packs a board into a short text and reads it back. Encode writes the fields through BitWriter in
 * a fixed order, pads them to five-bit characters, adds a check character and groups the text;
 * Decode undoes this through BitReader, so the two must change together, field by field. A decoded
 * board then has to pass the level text parser and a WorkshopBoard's Load before the caller gets
 * it. The item numbers and the order of ALPHABET are part of the format: changing either makes
 * existing codes read differently.
 */
#include "workshop/ShareCode.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "board/LevelText.h"
#include "workshop/WorkshopBoard.h"

namespace workshop {

using board::CellDesc;
using board::GridPos;
using board::LevelDesc;

namespace {

constexpr int N = 32;
constexpr int GROUP = 5;

class BitWriter {
public:
    // Highest bit first, one element per bit: Put(6, 3) appends 1, 1, 0. Bits of `value` above
    // `bits` are dropped silently, so the counts and sizes have to be in range beforehand.
    void Put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>((value >> i) & 1));
    }
    std::vector<uint8_t> out;
};

class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& bits) : bits(bits) {}
    // False once it reads past the end.
    bool Get(int n, uint32_t& value) {
        value = 0;
        for (int i = 0; i < n; ++i) {
            if (at >= bits.size()) return false;
            value = (value << 1) | bits[at++];
        }
        return true;
    }
    bool Bit(bool& b) {
        uint32_t v = 0;
        bool ok = Get(1, v);
        b = v != 0;
        return ok;
    }
    // Only the zero bits that fill the last character remain.
    bool OnlyPadding() const {
        // Encode pads up to a multiple of five and so leaves at most four zeros; five or more bits
        // left over mean a surplus character.
        if (bits.size() - at >= 5) return false;
        for (size_t i = at; i < bits.size(); ++i)
            if (bits[i]) return false;
        return true;
    }

private:
    const std::vector<uint8_t>& bits;
    size_t at = 0;
};

// Smallest width that holds the indices 0 to cells - 1, but at least 1: 35 cells need 6 bits, as
// 2^5 = 32 is too few. Both directions derive it from the board's size, so it isn't stored.
int IndexBits(int cells) {
    int b = 1;
    while ((1 << b) < cells) ++b;
    return b;
}

int ValueOf(char c) {
    const std::string alphabet = ShareCode::ALPHABET;
    size_t i = alphabet.find(c);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

// Luhn mod N: one wrong character or two neighbours swapped change the sum.
int CheckValue(const std::vector<int>& values, bool with_check) {
    // Factors alternate from the right and the check character has factor 1, so without it the
    // last data value starts at 2. A lone 20 gives 40, folded to 1 + 8 = 9; its check value is 32
    // - 9 = 23, and reading back, 23 + 9 is 0 modulo 32.
    int factor = with_check ? 1 : 2, sum = 0;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        int addend = factor * *it;
        factor = factor == 2 ? 1 : 2;
        sum += addend / N + addend % N;
    }
    return sum % N;
}

// Cell bases in a prefix code: floor is the most common, so the shortest.
void PutCell(BitWriter& w, const CellDesc& c) {
    if (c.kind == CellDesc::FLOOR && !c.act_as_goal) w.Put(0, 1);
    else if (c.kind == CellDesc::GOAL) w.Put(2, 2);
    else if (c.kind == CellDesc::HOLE) w.Put(6, 3);
    else if (c.kind == CellDesc::RAMP) w.Put(14, 4);
    else w.Put(15, 4);   // floor that acts as a goal
}

bool GetCell(BitReader& r, CellDesc& c) {
    c = CellDesc{};
    // The number of ones before the first zero selects the kind, and a fourth one ends the code
    // without a zero: 110 is two ones, a hole.
    int ones = 0;
    for (bool b = true; ones < 4;) {
        if (!r.Bit(b)) return false;
        if (!b) break;
        ++ones;
    }
    static constexpr int KINDS[5] = {CellDesc::FLOOR, CellDesc::GOAL, CellDesc::HOLE, CellDesc::RAMP, CellDesc::FLOOR};
    c.kind = KINDS[ones];
    c.act_as_goal = ones == 4;
    return true;
}

}  // namespace

const char* ShareCode::NameOfError(Error e) {
    // Indexed by the enum value, so the names must stay in the order of Error.
    static const char* NAMES[] = {"none", "empty", "bad_character", "bad_check", "damaged"};
    return NAMES[e];
}

std::string ShareCode::Normalize(const std::string& code) {
    std::string out;
    for (char raw : code) {
        if (raw == ' ' || raw == '-' || raw == '\t') continue;
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        // One unknown character empties the whole result, which looks the same as blank input;
        // Decode tests for blank first to tell the two apart.
        if (ValueOf(c) < 0 || c == '\0') return {};
        out.push_back(c);
    }
    return out;
}

std::string ShareCode::Group(const std::string& symbols) {
    std::string out;
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (i && i % GROUP == 0) out.push_back('-');
        out.push_back(symbols[i]);
    }
    return out;
}

std::string ShareCode::Encode(const LevelDesc& level) {
    const int cells = level.width * level.height;
    if (level.width < 1 || level.height < 1 || level.width > 16 || level.height > 16 || static_cast<size_t>(cells) != level.cells.size())
        return {};
    // Pieces are stored as count less one in three bits and flowerpots as a plain count in four,
    // hence the limits 8 and 15.
    if (level.objects.empty() || level.objects.size() > 8 || level.obstacles.size() > 15) return {};
    const int ib = IndexBits(cells);
    BitWriter w;
    w.Put(VERSION, 3);
    w.Put(static_cast<uint32_t>(level.width - 1), 4);
    w.Put(static_cast<uint32_t>(level.height - 1), 4);
    w.Put(level.bonus ? 1 : 0, 1);
    for (const CellDesc& c : level.cells) PutCell(w, c);
    // Walls go in a list of cell index and side flags after the cells, so bare cells cost nothing
    // extra.
    std::vector<int> walled;
    for (int i = 0; i < cells; ++i)
        if (level.cells[static_cast<size_t>(i)].walls) walled.push_back(i);
    if (walled.size() > 63) return {};
    w.Put(static_cast<uint32_t>(walled.size()), 6);
    for (int i : walled) {
        w.Put(static_cast<uint32_t>(i), ib);
        w.Put(level.cells[static_cast<size_t>(i)].walls, 4);
    }
    w.Put(static_cast<uint32_t>(level.objects.size() - 1), 3);
    for (const board::ObjectDesc& o : level.objects) {
        // Kind and direction are folded into the item, so the first cell is enough for Decode to
        // rebuild the footprint.
        const int item = WorkshopBoard::ItemOfObject(o);
        if (item < 0) return {};
        w.Put(static_cast<uint32_t>(item), 3);
        w.Put(static_cast<uint32_t>(o.cells[0].row * level.width + o.cells[0].col), ib);
    }
    w.Put(static_cast<uint32_t>(level.obstacles.size()), 4);
    for (const board::ObstacleDesc& o : level.obstacles) {
        w.Put(static_cast<uint32_t>(o.cell.row * level.width + o.cell.col), ib);
        w.Put(static_cast<uint32_t>(o.dir), 2);
    }
    while (w.out.size() % 5) w.out.push_back(0);
    std::vector<int> values;
    for (size_t i = 0; i < w.out.size(); i += 5) {
        int v = 0;
        for (size_t k = 0; k < 5; ++k) v = (v << 1) | w.out[i + k];
        values.push_back(v);
    }
    // The outer modulo turns 32 into 0 when the sum is already a multiple of 32.
    values.push_back((N - CheckValue(values, false)) % N);
    std::string symbols;
    for (int v : values) symbols.push_back(ALPHABET[v]);
    return Group(symbols);
}

ShareCode::Error ShareCode::Decode(const std::string& code, LevelDesc& out) {
    // Tested before the text is walked, so the work stays bounded however much is pasted in.
    if (code.size() > MAX_LENGTH) return DAMAGED;
    bool blank = true;
    for (char c : code) blank = blank && (c == ' ' || c == '-' || c == '\t');
    if (blank) return EMPTY;
    const std::string symbols = Normalize(code);
    if (symbols.empty()) return BAD_CHARACTER;
    std::vector<int> values;
    for (char c : symbols) values.push_back(ValueOf(c));
    if (values.size() < 2 || CheckValue(values, true) != 0) return BAD_CHECK;
    values.pop_back();
    std::vector<uint8_t> bits;
    for (int v : values)
        for (int k = 4; k >= 0; --k) bits.push_back(static_cast<uint8_t>((v >> k) & 1));

    BitReader r(bits);
    uint32_t version = 0, w1 = 0, h1 = 0, count = 0;
    bool bonus = false;
    if (!r.Get(3, version) || version != VERSION || !r.Get(4, w1) || !r.Get(4, h1) || !r.Bit(bonus)) return DAMAGED;
    LevelDesc level;
    level.name = "Workshop";
    level.bonus = bonus;
    level.width = static_cast<int>(w1) + 1;
    level.height = static_cast<int>(h1) + 1;
    const int cells = level.width * level.height;
    if (cells > 255) return DAMAGED;
    const int ib = IndexBits(cells);
    level.cells.resize(static_cast<size_t>(cells));
    for (CellDesc& c : level.cells)
        if (!GetCell(r, c)) return DAMAGED;
    if (!r.Get(6, count)) return DAMAGED;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0, walls = 0;
        if (!r.Get(ib, at) || !r.Get(4, walls) || at >= static_cast<uint32_t>(cells) || walls == 0) return DAMAGED;
        level.cells[at].walls = static_cast<uint8_t>(walls);
    }
    if (!r.Get(3, count)) return DAMAGED;
    // The stored count is one less than the number of pieces, hence <=: 0 means one piece,
    // lettered A.
    for (uint32_t i = 0; i <= count; ++i) {
        uint32_t item = 0, at = 0;
        if (!r.Get(3, item) || !r.Get(ib, at) || item > WorkshopBoard::ITEM_CRATE_STANDING || at >= static_cast<uint32_t>(cells)) return DAMAGED;
        board::ObjectDesc o;
        o.letter = static_cast<char>('A' + i);
        o.kind = item == WorkshopBoard::ITEM_BOX ? "box" : item == WorkshopBoard::ITEM_SHEEP ? "sheep" : item == WorkshopBoard::ITEM_COW ? "cow"
               : item == WorkshopBoard::ITEM_HORSE ? "horse" : "crate";
        // Undoes row * width + col: 17 on a board 7 wide is column 3, row 2.
        const GridPos pivot{static_cast<int>(at) % level.width, static_cast<int>(at) / level.width};
        o.cells.push_back(pivot);
        if (item == WorkshopBoard::ITEM_COW || item == WorkshopBoard::ITEM_CRATE_LYING) o.cells.push_back({pivot.col + 1, pivot.row});
        if (item == WorkshopBoard::ITEM_HORSE || item == WorkshopBoard::ITEM_CRATE_STANDING) o.cells.push_back({pivot.col, pivot.row + 1});
        for (GridPos p : o.cells) {
            // Inside comes first because the second cell of a piece may fall off the right or
            // bottom edge.
            if (!level.Inside(p.col, p.row) || level.At(p.col, p.row).object) return DAMAGED;
            level.At(p.col, p.row).object = o.letter;
        }
        level.objects.push_back(o);
    }
    if (!r.Get(4, count)) return DAMAGED;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0, dir = 0;
        if (!r.Get(ib, at) || !r.Get(2, dir) || at >= static_cast<uint32_t>(cells)) return DAMAGED;
        level.obstacles.push_back({{static_cast<int>(at) % level.width, static_cast<int>(at) / level.width}, static_cast<int>(dir)});
    }
    if (!r.OnlyPadding()) return DAMAGED;
    // What the text form and the workshop's rules accept, nothing else.
    LevelDesc checked;
    std::string error;
    if (!board::LevelText::Parse(board::LevelText::Format(level), checked, error)) return DAMAGED;
    WorkshopBoard rules;
    if (!rules.Load(checked, error)) return DAMAGED;
    // Taken from `rules` rather than `level`, so the object marks, cleared solution and zero
    // budget are those Load has set.
    out = rules.Level();
    return NONE;
}

}  // namespace workshop
