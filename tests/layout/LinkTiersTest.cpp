/*
 * Runs the link check over the real source tree, which must give no upward link, and over small
 * CMake trees written to a temporary root. Each link found is turned into its one-line
 * description, so a failed comparison prints the file and both libraries. The order of the results
 * is compared too.
 */
#include "tests/layout/LinkTiers.h"

#include <gtest/gtest.h>

#include "tests/layout/FixtureTree.h"

namespace {

std::vector<std::string> Described(const std::vector<layout::UpwardLink>& links) {
    std::vector<std::string> out;
    for (const layout::UpwardLink& l : links) out.push_back(l.Describe());
    return out;
}

TEST(LinkTiers, NoGameLibraryLinksOneAboveIt) {
    EXPECT_EQ(Described(layout::FindUpwardLinks(SLIDEHAUL_SOURCE_DIR)), std::vector<std::string>{})
        << "a lower tier links a higher one; give the lower tier a host interface or an event instead";
}

class LinkFixtureTree : public layout_test::FixtureTree {};

TEST_F(LinkFixtureTree, ADeclaredCycleIsReportedWhereItIsDeclared) {
    Write("platform/core/CMakeLists.txt", "add_library(platform_core STATIC ${sources})\n");
    // The commented-out link to town must be ignored, and the real call must be read across its
    // line break: of its three libraries only levelflow is reported.
    Write("board/CMakeLists.txt",
          "add_library(board STATIC ${sources})\n"
          "# target_link_libraries(board PUBLIC town)\n"
          "target_link_libraries(board PUBLIC platform_core\n"
          "  levelflow nlohmann_json::nlohmann_json)\n");
    Write("levelflow/CMakeLists.txt", "add_library(levelflow STATIC ${sources})\ntarget_link_libraries(levelflow PUBLIC board)\n");
    // The second call links levelflow, not world, so the report names the file where the call
    // stands, not levelflow's own.
    Write("world/CMakeLists.txt",
          "add_library(world STATIC ${sources})\ntarget_link_libraries(world PUBLIC levelflow)\ntarget_link_libraries(levelflow PUBLIC world)\n");
    Write("town/CMakeLists.txt", "add_library(town STATIC ${sources})\n");
    Write("tests/world/CMakeLists.txt", "add_executable(world_tests A.cpp)\ntarget_link_libraries(world_tests PRIVATE town world)\n");
    EXPECT_EQ(Described(layout::FindUpwardLinks(root, {})),
              (std::vector<std::string>{"board/CMakeLists.txt: board links levelflow", "world/CMakeLists.txt: levelflow links world"}));
}

TEST_F(LinkFixtureTree, AnExceptionAllowsOnlyItsOwnLibrary) {
    Write("tools/CMakeLists.txt", "add_library(level_tools STATIC x.cpp)\ntarget_link_libraries(level_tools PUBLIC app_runtime app_extra)\n");
    Write("app/CMakeLists.txt", "add_library(app_runtime STATIC a.cpp)\nadd_library(app_extra STATIC b.cpp)\n");
    // app_extra comes from the same folder as app_runtime and is linked by the same call, yet it
    // is still reported.
    EXPECT_EQ(Described(layout::FindUpwardLinks(root, {{"tools", "app_runtime", "replays through the game"}})),
              (std::vector<std::string>{"tools/CMakeLists.txt: level_tools links app_extra"}));
}

}  // namespace
