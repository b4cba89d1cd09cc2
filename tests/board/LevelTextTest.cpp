/*
 * Checks the text form of a level in both directions: Parse fills a LevelDesc from text, and
 * Format turns a LevelDesc back into text that Parse must accept. Refused input is judged by the
 * false return together with a fragment of the error string, so a case cannot pass by failing for
 * some other reason. A last, separate check ties the folder SceneWriter writes to with the one
 * GameManager loads from.
 */
#include <gtest/gtest.h>

#include "board/LevelText.h"
#include "board/SceneWriter.h"
#include "levelflow/GameManager.h"

namespace {

using board::LevelDesc;
using board::LevelText;

// White space separates the cells. A cell starts with its ground ('.' floor, 'g' goal, '_' hole),
// followed by an optional object letter in upper case and then wall sides in lower case. So ".Cne"
// is floor under object C with walls to the north and east.
const char* SAMPLE = R"(# a sample
name Level_042
area TOWN
margin 2
object B sheep
object C crate
board
.    .n   .A   .    g
.B   _    .Cne .    g
.    .    .C   .ws  g
end
solution A right, B up
)";

TEST(LevelText, ParsesCellsWallsObjectsAndSolution) {
    LevelDesc level;
    std::string error;
    ASSERT_TRUE(LevelText::Parse(SAMPLE, level, error)) << error;
    EXPECT_EQ(level.name, "Level_042");
    EXPECT_EQ(level.area, "TOWN");
    EXPECT_EQ(level.margin, 2);
    EXPECT_EQ(level.width, 5);
    EXPECT_EQ(level.height, 3);
    // At takes the column first and then the row, counted from the top: (1, 0) is ".n" and (3, 2)
    // is ".ws".
    EXPECT_EQ(level.At(1, 0).walls, board::WALL_N);
    EXPECT_EQ(level.At(3, 2).walls, board::WALL_W | board::WALL_S);
    EXPECT_EQ(level.At(1, 1).kind, board::CellDesc::HOLE);
    EXPECT_EQ(level.At(4, 1).kind, board::CellDesc::GOAL);
    // Three objects from two "object" lines: A stands on the board without a declaration and still
    // counts.
    ASSERT_EQ(level.objects.size(), 3u);
    const board::ObjectDesc* crate = level.Object('C');
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->kind, "crate");
    // Marker order: the pivot is the upper cell, the next one below it.
    ASSERT_EQ(crate->cells.size(), 2u);
    EXPECT_EQ(crate->cells[0], (board::GridPos{2, 1}));
    EXPECT_EQ(crate->cells[1], (board::GridPos{2, 2}));
    ASSERT_EQ(level.solution.size(), 2u);
    EXPECT_EQ(level.solution[1], (board::MoveDesc{'B', board::DIR_UP}));
}

TEST(LevelText, FormatThenParseGivesTheSameLevel) {
    LevelDesc a, b;
    std::string error;
    ASSERT_TRUE(LevelText::Parse(SAMPLE, a, error)) << error;
    ASSERT_TRUE(LevelText::Parse(LevelText::Format(a), b, error)) << error;
    // Comparing texts covers what Format writes. A field it left out would be missing on both
    // sides and go unnoticed, so walls and solution are also compared directly.
    EXPECT_EQ(LevelText::Format(a), LevelText::Format(b));
    EXPECT_EQ(b.At(2, 1).walls, a.At(2, 1).walls);
    EXPECT_EQ(b.solution, a.solution);
}

TEST(LevelText, HorsesAndObstaclesRoundTrip) {
    // The horse stands upright in column 0. Both obstacles lie on an edge between two cells: "0 1
    // e" is the right side of cell (0, 1), and "1 0 s" is the lower side of cell (1, 0).
    const char* text = "name Level_050\narea WESTERN\nobject H horse\nboard\n.H .  g\n.H .  g\nend\nobstacle 0 1 e\nobstacle 1 0 s\n";
    LevelDesc a, b;
    std::string error;
    ASSERT_TRUE(LevelText::Parse(text, a, error)) << error;
    ASSERT_EQ(a.objects.size(), 1u);
    EXPECT_EQ(a.objects[0].kind, "horse");
    EXPECT_TRUE(a.objects[0].IsAnimal());
    ASSERT_EQ(a.obstacles.size(), 2u);
    EXPECT_EQ(a.obstacles[0], (board::ObstacleDesc{{0, 1}, board::DIR_RIGHT}));
    EXPECT_EQ(a.obstacles[1], (board::ObstacleDesc{{1, 0}, board::DIR_DOWN}));
    ASSERT_TRUE(LevelText::Parse(LevelText::Format(a), b, error)) << error;
    EXPECT_EQ(b.obstacles, a.obstacles);
}

TEST(LevelText, RejectsBadInputWithTheLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The board rows are kept tiny so that one rule is broken at a time. ".Ans" has north and
    // south walls, which meet at no corner; ".A . .A" leaves a gap in the object; "margin x" sits
    // on the second line, and the message counts lines from 1. The horse lying flat is refused,
    // while the upright one above is accepted.
    const Case cases[] = {
        {"name L\nboard\n.A Zq\nend\n", "unknown cell"},
        {"name L\nboard\n.A .x\nend\n", "bad wall side"},
        {"name L\nboard\n.Ans .\nend\n", "corner"},
        {"name L\nboard\ngA gn\nend\n", "only floor cells carry walls"},
        {"name L\nboard\n_A .\nend\n", "hole"},
        {"name L\nboard\n.A . .A\nend\n", "chain"},
        {"name L\nobject A cow\nboard\n.A\n.A\nend\n", "no piece"},
        {"name L\nboard\n. .\nend\n", "no objects"},
        {"name L\nboard\n.A .\n", "without 'end'"},
        {"name L\nmargin x\nboard\n.A\nend\n", "line 2"},
        {"name L\nboard\n.A\nend\nsolution A sideways\n", "not a direction"},
        {"name L\nboard\n.A\nend\nsolution Z up\n", "no object Z"},
        {"name L\nobject B box\nboard\n.A\nend\n", "declared but not on the board"},
        {"name ../../outside\nboard\n.A\nend\n", "letters, digits"},
        {"name L\nboard\n.A .A\n.A .A\n.A .\nend\n", "at most 4 cells"},
        {"name L\nobject A horse\nboard\n.A .A\nend\n", "no piece"},
        {"name L\nboard\n.A .\nend\nobstacle 1 0 e\n", "between two cells"},
        {"name L\nboard\n.A _\nend\nobstacle 0 0 e\n", "between two cells"},
        {"name L\nboard\n.A .\nend\nobstacle 0 0 x\n", "side is n, e, s or w"},
        {"name L\nboard\n.A .\nend\nobstacle a 0 e\n", "numbers"},
    };
    for (const Case& c : cases) {
        LevelDesc level;
        std::string error;
        EXPECT_FALSE(LevelText::Parse(c.text, level, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " said: " << error;
    }
}

TEST(LevelText, AnyWhiteSpaceSeparatesWordsAndBlankLinesAreSkipped) {
    for (const char* blank : {"\v", "\f", " \v\f\t ", "\r"}) {
        // The blank goes in before the board and again inside it. Height 1 shows that it is not
        // taken for an empty row, and width 2 shows that "\v" splits ".A" from "." as a space
        // would.
        const std::string text = std::string("name L\n") + blank + "\nboard\n.A\v.\n" + blank + "\nend\n";
        LevelDesc level;
        std::string error;
        EXPECT_TRUE(LevelText::Parse(text, level, error)) << error;
        EXPECT_EQ(level.width, 2);
        EXPECT_EQ(level.height, 1);
    }
}

TEST(LevelText, AnObjectOfManyCellsIsRefusedAtOnce) {
    // Forty cells of one letter in a block: the chain search over every
    // ordering of them would never end.
    std::string text = "name L\nboard\n";
    // Five rows of eight cells make the forty.
    for (int row = 0; row < 5; ++row) text += ".A .A .A .A .A .A .A .A\n";
    text += "end\n";
    LevelDesc level;
    std::string error;
    EXPECT_FALSE(LevelText::Parse(text, level, error));
    EXPECT_NE(error.find("object A: an object has at most 4 cells"), std::string::npos) << error;
}

}  // namespace

namespace {

TEST(SceneWriter, WritesLevelScenesWhereTheGameManagerLoadsThem) {
    // Two constants in separate classes must hold the same characters; if one changes alone,
    // written scenes land where the game does not look.
    EXPECT_STREQ(board::SceneWriter::LEVELS_FOLDER, levelflow::GameManager::LEVELS_PATH);
}

}  // namespace
