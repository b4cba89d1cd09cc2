/*
 * Builds small scenes in the engine and checks which border pieces of a cell show, and how cell
 * visuals switch parts and share textures. The border test turns level text into a scene through
 * SceneWriter; the visuals tests use JSON put together by Part() and Cell(). Both go through
 * Load(), which resets the engine first, so look objects up again after each load. The JSON ties
 * components together by relative paths such as ./wall/Rot/Paper, so a node's name and the paths
 * that mention it have to change together.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Runtime.h"
#include "board/CellBorderControl.h"
#include "board/CellObject.h"
#include "board/CellPart.h"
#include "board/CellVisuals.h"
#include "board/LevelMapCont.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "board/LevelText.h"
#include "board/SceneWriter.h"

namespace {

using nlohmann::json;

void Load(const json& scene) {
    // Static because the engine is given its address and may use it after this function has
    // returned.
    static platform::ContentLoader loader;
    // Types are registered once per process, however many scenes are loaded.
    static bool registered = false;
    if (!registered) {
        app::RegisterAllTypes();
        registered = true;
    }
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    platform::Engine::Reset();
    platform::Engine::SetSceneSource(&loader);
    platform::Engine::BeginSceneBuild("Scenes/Test", -1);
    // ASSERT_TRUE needs a function returning void, and on failure leaves only this one: the scene
    // build is not ended and the calling test goes on.
    ASSERT_TRUE(loader.BuildScene(scene, "test")) << (loader.Errors().empty() ? "" : loader.Errors()[0]);
    platform::Engine::EndSceneBuild();
}

// Looks a border up by the position in its name. Gives null when there is no such object or it
// lacks the component, so callers check before use.
board::CellBorderControl* BorderAt(int x, int z) {
    platform::GameObject* g = platform::Engine::Find("Borders/Border_" + std::to_string(x) + "_" + std::to_string(z));
    return g ? g->GetComponent<board::CellBorderControl>() : nullptr;
}

// Border pieces of a built level: a corner shows two, the middle none, a
// cell beside a hole shows the piece on that side.
TEST(CellBorderControl, ShowsPiecesOnlyTowardsOutside) {
    board::LevelDesc level;
    std::string error;
    ASSERT_TRUE(board::LevelText::Parse("name Level_900\nboard\n.A . . .\n. . . .\n. . _ .\n. . . .\nend\n", level, error)) << error;
    platform::Resources::SetRoot(SLIDEHAUL_CONTENT_DIR);
    Load(json::parse(board::SceneWriter::Scene(level, 1).dump()));
    // One frame has to run first, since the pieces are switched when the borders start and not
    // when the scene is built.
    platform::Engine::Step(1.0f / 60.0f);   // starts the borders
    struct Case {
        // Cells are two units apart: column i from the left lies at x = 2i + 1 and row r from the
        // top at z = 7 - 2r, both counted from 0. The underscore in row 2, column 2 is therefore
        // (5, 3).
        int x, z;
        bool up, down, left, right;
    };
    // Rows from the top: z 7, 5, 3, 1; the hole is at (5, 3).
    const Case cases[] = {
        {1, 7, true, false, true, false},    // top-left corner
        {3, 5, false, false, false, false},  // middle
        {5, 5, false, true, false, false},   // above the hole
        {3, 3, false, false, false, true},   // left of the hole
        {7, 1, false, true, false, true},    // bottom-right corner
    };
    for (const Case& c : cases) {
        board::CellBorderControl* b = BorderAt(c.x, c.z);
        ASSERT_NE(b, nullptr) << c.x << "," << c.z;
        EXPECT_EQ(b->up_border->ActiveSelf(), c.up) << c.x << "," << c.z;
        EXPECT_EQ(b->down_border->ActiveSelf(), c.down) << c.x << "," << c.z;
        EXPECT_EQ(b->left_border->ActiveSelf(), c.left) << c.x << "," << c.z;
        EXPECT_EQ(b->right_border->ActiveSelf(), c.right) << c.x << "," << c.z;
    }
}

// Nests the wallpaper mesh under Rot, the node named as the part's rotating transform, so that the
// paper turns along with it.
json Part(const std::string& name, bool active) {
    return {{"name", name},
            {"active", active},
            {"components", json::array({{{"type", "CellPart"}, {"rotating_cont_transform", "./Rot"}}})},
            {"children", json::array({{{"name", "Rot"},
                                       {"children", json::array({{{"name", "Paper"},
                                                                  {"components", json::array({{{"type", "MeshRenderer"}, {"texture", "white"}}})}}})}}}),
                                      }};
}

// Makes a cell with five parts, of which the one named by active is switched on; a name that
// matches none would leave them all off.
json Cell(const std::string& name, int x, const char* active, const char* floor_texture) {
    json parts = json::array();
    for (const char* p : {"floor", "wall", "corner_wall", "ramp", "goal"}) parts.push_back(Part(p, std::string(p) == active));
    // Sits beside the parts and not under floor, so its renderer does not go inactive when the
    // cell switches to another part.
    parts.push_back({{"name", "FloorMesh"}, {"components", json::array({{{"type", "MeshRenderer"}, {"texture", floor_texture}}})}});
    json cell = {{"name", name}, {"position", {x, 0, 1}}, {"children", parts}};
    // The order of the wallpaper list matters: index 0, which the tests read, is the paper of
    // corner_wall, and index 1 that of wall.
    cell["components"] = json::array({{{"type", "CellObject"},
                                       {"floor", "./floor"},
                                       {"wall", "./wall"},
                                       {"corner_wall", "./corner_wall"},
                                       {"ramp", "./ramp"},
                                       {"goal", "./goal"}},
                                      {{"type", "CellVisuals"},
                                       {"base_floor_material", "Base"},
                                       {"base_wallpaper_material", "Base"},
                                       {"floors", json::array({"./FloorMesh"})},
                                       {"walls_Wallpapers", json::array({"./corner_wall/Rot/Paper", "./wall/Rot/Paper"})}}});
    return cell;
}

struct TwoCells {
    board::CellVisuals* a;
    board::CellVisuals* b;
};

// Gives both cells the same parent with a LevelMapCont, so that calls meant for all cells have a
// second one to reach. They differ in active part and floor texture, which makes a copy from one
// to the other visible.
TwoCells LoadTwoCells() {
    json base = {{"name", "Base"}, {"components", json::array({{{"type", "MeshRenderer"}, {"texture", "checker"}, {"color", {1, 0, 0, 1}}}})}};
    json board = {{"name", "Board"}, {"components", json::array({{{"type", "LevelMapCont"}}})},
                  {"children", json::array({Cell("A", 1, "corner_wall", "noise"), Cell("B", 3, "floor", "white")})}};
    Load({{"objects", json::array({base, board})}});
    return {platform::Engine::Find("Board/A")->GetComponent<board::CellVisuals>(), platform::Engine::Find("Board/B")->GetComponent<board::CellVisuals>()};
}

TEST(CellVisuals, ApplyModificationsCopiesPartTurnAndTextures) {
    TwoCells c = LoadTwoCells();
    ASSERT_NE(c.a, nullptr);
    // Turned away from its starting direction, so the direction checks below fail if only the part
    // is copied and not its turn.
    c.a->RotateObject(90);
    // Written straight to the renderer, so CaptureTextures has to run before the other cell copies
    // from this one.
    c.a->walls_Wallpapers[0]->texture = "checker";
    c.a->CaptureTextures();
    c.b->ApplyModifications(c.a);
    board::CellObject* b = c.b->Cell();
    // Asks both ways: the type the cell reports and the one stored in its field must agree after
    // the copy.
    EXPECT_EQ(b->GetCellType(), board::CellObject::TYPE_CORNER_WALL);
    EXPECT_EQ(b->type, board::CellObject::TYPE_CORNER_WALL);
    EXPECT_FALSE(b->floor->ActiveSelf());
    EXPECT_TRUE(b->corner_wall->ActiveSelf());
    // Compares squared lengths, so 1e-6 allows the directions to differ by 0.001.
    EXPECT_LT((b->WallRight() - c.a->Cell()->WallRight()).SqrLength(), 1e-6f);
    EXPECT_LT((b->WallForward() - c.a->Cell()->WallForward()).SqrLength(), 1e-6f);
    EXPECT_EQ(c.b->floors[0]->texture, "noise");
    EXPECT_EQ(c.b->walls_Wallpapers[0]->texture, "checker");
}

TEST(CellVisuals, PartSwitchingAndSharedTextures) {
    TwoCells c = LoadTwoCells();
    board::CellObject* b = c.b->Cell();
    c.b->EnablePart(b->wall);
    EXPECT_EQ(b->GetCellType(), board::CellObject::TYPE_WALL);
    // Enabling a part also gives the cell's object the part's name, so a lookup by "Board/B" would
    // no longer fit; the pointers were fetched before that.
    EXPECT_EQ(c.b->game_object->name, "wall");
    EXPECT_FALSE(b->floor->ActiveSelf());

    // Called on one cell, yet both must change: the first name goes to the floors, the second to
    // the wallpapers.
    c.a->SettextureAll("checker", "noise");
    for (board::CellVisuals* v : {c.a, c.b}) {
        for (auto* r : v->floors) EXPECT_EQ(r->texture, "checker");
        for (auto* r : v->walls_Wallpapers) EXPECT_EQ(r->texture, "noise");
    }
    c.a->ResetMaterialsAll();
    for (board::CellVisuals* v : {c.a, c.b})
        for (auto* r : v->floors) {
            // The floors already had this texture from the call above, so it proves little alone;
            // the red of the Base object checked next shows that the reset took place.
            EXPECT_EQ(r->texture, "checker");
            EXPECT_EQ(r->color.r, 1.0f);
            EXPECT_EQ(r->color.g, 0.0f);
        }
}

}  // namespace
