/*
 * Checks the include order on the real source tree and on small planted trees. The cases on the
 * real tree also pin the ranking and the exception table; the planted ones write a few files
 * through FixtureTree, run the search on its root and compare the findings as text, so path, line
 * number, header and order of the report are all tested.
 */
#include "tests/layout/IncludeTiers.h"

#include <gtest/gtest.h>

#include "tests/layout/FixtureTree.h"

namespace {

using layout_test::FixtureTree;

TEST(IncludeTiers, TheGameFoldersIncludeOnlyDownward) {
    std::string report;
    // The findings are joined into one string, so a failure prints the whole list at once.
    for (const layout::UpwardInclude& up : layout::FindUpwardIncludes(SLIDEHAUL_SOURCE_DIR)) report += up.Describe() + "\n";
    EXPECT_EQ(report, "") << "a lower tier includes a higher one; give the lower tier a host interface or an event instead";
}

TEST(IncludeTiers, TheOrderRunsFromTheEngineToTheExecutable) {
    const std::vector<std::string> bottom_to_top = {"platform", "services", "analytics", "ads",  "board", "levelflow",
                                                    "world",    "town",     "workshop",  "console", "tools", "app"};
    // Comparing neighbours is enough: if each folder is below the next, the whole chain is in
    // order.
    for (size_t i = 1; i < bottom_to_top.size(); ++i)
        EXPECT_LT(layout::TierOf(bottom_to_top[i - 1]), layout::TierOf(bottom_to_top[i])) << bottom_to_top[i];
    for (const char* top : {"tests", "bench", "fuzz", "web"}) EXPECT_GT(layout::TierOf(top), layout::TierOf("app")) << top;
    EXPECT_EQ(layout::TierOf("content"), -1);
}

TEST_F(FixtureTree, APlantedUpwardIncludeIsReportedWithItsFileAndLine) {
    Write("board/Piece.cpp", "#include \"board/Piece.h\"\n#include \"platform/core/Engine.h\"\n\n  #  include \"levelflow/GameManager.h\"\n");
    Write("board/Piece.h", "#pragma once\n#include <string>\n");
    Write("services/Config.cpp", "#include \"analytics/Client.h\"  // upward\n#include \"Config.h\"\n");
    Write("levelflow/Flow.cpp", "#include \"board/Piece.h\"\n#include \"services/Config.h\"\n");
    // The first folder decides the tier: tests/board belongs to tests, not to board, so it may
    // include app.
    Write("tests/board/PieceTest.cpp", "#include \"app/Runtime.h\"\n#include \"board/Piece.h\"\n");
    Write("app/Run.cpp", "#include \"tests/board/Helper.h\"\n");

    std::vector<std::string> found;
    for (const layout::UpwardInclude& up : layout::FindUpwardIncludes(root)) found.push_back(up.Describe());
    // Ordered by tier and then by path, which puts services before board and app last.
    const std::vector<std::string> expected = {
        "services/Config.cpp:1: includes analytics/Client.h",
        "board/Piece.cpp:4: includes levelflow/GameManager.h",
        "app/Run.cpp:1: includes tests/board/Helper.h",
    };
    EXPECT_EQ(found, expected);
}

TEST_F(FixtureTree, AnExceptionAllowsOnlyItsOwnFolderAndHeader) {
    // The exception covers one pair. The same folder with another app header, and another folder
    // with the same header, must both still be reported.
    Write("tools/Replay.cpp", "#include \"app/Runtime.h\"\n#include \"app/Commands.h\"\n");
    Write("console/Panel.cpp", "#include \"app/Runtime.h\"\n");
    const std::vector<layout::TierException> exceptions = {{"tools", "app/Runtime.h", "replays through the game"}};
    std::vector<std::string> found;
    for (const layout::UpwardInclude& up : layout::FindUpwardIncludes(root, exceptions)) found.push_back(up.Describe());
    EXPECT_EQ(found, (std::vector<std::string>{"console/Panel.cpp:1: includes app/Runtime.h", "tools/Replay.cpp:2: includes app/Commands.h"}));
}

TEST(IncludeTiers, EveryExceptionSaysWhy) {
    for (const layout::TierException& e : layout::TierExceptions()) EXPECT_FALSE(e.reason.empty()) << e.folder << " -> " << e.target;
}

TEST_F(FixtureTree, ATreeThatPointsDownIsClean) {
    // content is outside the tiers, so its header passes from any folder.
    Write("world/Map.cpp", "#include \"levelflow/GameManager.h\"\n#include \"board/MapType.h\"\n#include \"content/x.h\"\n");
    Write("workshop/Editor.cpp", "#include \"town/Street.h\"\n");
    Write("console/Panel.cpp", "#include \"workshop/Editor.h\"\n");
    EXPECT_TRUE(layout::FindUpwardIncludes(root).empty());
}

}  // namespace
