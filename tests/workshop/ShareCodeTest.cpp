/*
 * Turns boards into short typed codes and back, and checks that nothing is lost on the way.
 * Encode's output goes through Decode, and boards are compared by their text form or cell by cell.
 * Wrong codes are built by damaging a good one, and each must return its own error and leave the
 * output board as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "board/LevelText.h"
#include "workshop/ShareCode.h"
#include "workshop/WorkshopBoard.h"

namespace {

using workshop::ShareCode;

// The two platform tiles go first: next to the platform's right-hand column they make it two wide,
// without which the cow would be refused.
board::LevelDesc Sample() {
    workshop::WorkshopBoard b;
    EXPECT_EQ(b.Place(workshop::WorkshopBoard::ITEM_PLATFORM, {4, 2}), workshop::WorkshopBoard::OK);
    EXPECT_EQ(b.Place(workshop::WorkshopBoard::ITEM_PLATFORM, {4, 3}), workshop::WorkshopBoard::OK);
    EXPECT_EQ(b.Place(workshop::WorkshopBoard::ITEM_COW, {0, 2}), workshop::WorkshopBoard::OK);
    EXPECT_EQ(b.Place(workshop::WorkshopBoard::ITEM_SHEEP, {2, 4}), workshop::WorkshopBoard::OK);
    EXPECT_EQ(b.Place(workshop::WorkshopBoard::ITEM_WALL, {3, 3}), workshop::WorkshopBoard::OK);
    EXPECT_EQ(b.Place(workshop::WorkshopBoard::ITEM_HOLE, {0, 5}), workshop::WorkshopBoard::OK);
    EXPECT_EQ(b.Place(workshop::WorkshopBoard::ITEM_RAMP, {1, 1}), workshop::WorkshopBoard::OK);
    EXPECT_EQ(b.Place(workshop::WorkshopBoard::ITEM_FLOWERPOT, {2, 2}), workshop::WorkshopBoard::OK);
    return b.Level();
}

TEST(ShareCode, EncodesTheBoardAndReadsItBack) {
    const board::LevelDesc level = Sample();
    const std::string code = ShareCode::Encode(level);
    ASSERT_FALSE(code.empty());
    for (char c : code) EXPECT_TRUE(c == '-' || std::string(ShareCode::ALPHABET).find(c) != std::string::npos) << code;
    EXPECT_LE(code.size(), 40u) << code;
    board::LevelDesc back;
    ASSERT_EQ(ShareCode::Decode(code, back), ShareCode::NONE) << code;
    EXPECT_EQ(board::LevelText::Format(back), board::LevelText::Format(level));
    // Encoding the decoded board gives the same code again, so a board keeps its code however
    // often it is passed on.
    EXPECT_EQ(ShareCode::Encode(back), code);
    // Read out loud and typed loosely: lower case, spaces, O for 0, I or L for 1.
    std::string typed;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : code) typed += c == '0' ? 'o' : c == '1' ? 'l' : c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_EQ(ShareCode::Decode(typed, back), ShareCode::NONE) << typed;
}

TEST(ShareCode, WrongCodesChangeNothing) {
    const std::string code = ShareCode::Encode(Sample());
    // Works on the normalized form so that the positions below fall on symbols and not on
    // separators.
    const std::string symbols = ShareCode::Normalize(code);
    std::string one_wrong = symbols;
    one_wrong[3] = one_wrong[3] == 'A' ? 'B' : 'A';
    std::string swapped = symbols;
    // Looks for the first two neighbours that differ, since swapping equal symbols would leave the
    // code valid.
    size_t i = 0;
    while (swapped[i] == swapped[i + 1]) ++i;
    std::swap(swapped[i], swapped[i + 1]);
    struct Case {
        const char* what;
        std::string code;
        ShareCode::Error error;
    };
    // The last row passes the check but describes no board, so it gets DAMAGED, apart from the
    // BAD_CHECK of a mistyped code.
    const Case cases[] = {
        {"nothing typed", "  - ", ShareCode::EMPTY},
        {"a character not in the alphabet", symbols.substr(0, 4) + "U" + symbols.substr(5), ShareCode::BAD_CHARACTER},
        {"a character changed", one_wrong, ShareCode::BAD_CHECK},
        {"two characters swapped", swapped, ShareCode::BAD_CHECK},
        {"the end cut off", symbols.substr(0, symbols.size() - 6), ShareCode::BAD_CHECK},
        {"a valid check over no board", "00000" + std::string(1, ShareCode::ALPHABET[0]), ShareCode::DAMAGED},
    };
    for (const Case& c : cases) {
        // Starts from a filled board, so a Decode that writes to it before finding the error is
        // caught.
        board::LevelDesc out = Sample();
        const std::string before = board::LevelText::Format(out);
        EXPECT_EQ(ShareCode::Decode(c.code, out), c.error) << c.what;
        EXPECT_EQ(board::LevelText::Format(out), before) << c.what;
    }
}

// Every shipped text form goes through a code and back unchanged.
TEST(ShareCode, HoldsEveryShippedBoard) {
    // Counted because a loop over a folder without levels would otherwise pass without testing
    // anything.
    int levels = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(SLIDEHAUL_CONTENT_DIR) + "/Levels")) {
        if (e.path().extension() != ".txt") continue;
        board::LevelDesc level, back;
        std::string error;
        ASSERT_TRUE(board::LevelText::ReadFile(e.path().string(), level, error)) << error;
        const std::string code = ShareCode::Encode(level);
        ASSERT_EQ(ShareCode::Decode(code, back), ShareCode::NONE) << level.name << " " << code;
        EXPECT_EQ(back.cells.size(), level.cells.size()) << level.name;
        for (size_t i = 0; i < level.cells.size(); ++i) {
            EXPECT_EQ(back.cells[i].kind, level.cells[i].kind) << level.name;
            EXPECT_EQ(back.cells[i].walls, level.cells[i].walls) << level.name;
            // Compares whether a piece covers the cell, not its letter, so decoding may letter the
            // pieces differently.
            EXPECT_EQ(back.cells[i].object != 0, level.cells[i].object != 0) << level.name;
        }
        EXPECT_EQ(back.obstacles, level.obstacles) << level.name;
        ++levels;
    }
    EXPECT_GT(levels, 60);
}

}  // namespace
