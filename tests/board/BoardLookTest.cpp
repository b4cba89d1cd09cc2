// How the board looks and moves: the truck's cab beside the board and its
// drive, the pieces' idle bob and swipe reactions, the goal glow, the
// tutorial hand, and on every shipped level a truck that covers no cell.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "board/AreaTheme.h"
#include "board/CellObject.h"
#include "board/GoalGlow.h"
#include "board/LevelMapCont.h"
#include "board/PieceMotion.h"
#include "board/SlideObject.h"
#include "board/SwipeHand.h"
#include "board/TruckBody.h"
#include "board/TruckDrive.h"
#include "levelflow/MapType.h"
#include "platform/render/MeshRenderer.h"
#include "tests/rewards/LevelFixture.h"

using board::TruckBody;
using platform::Vec2;
using platform::Vec3;

namespace {

// Compares the squared distance, so points less than 0.001 apart count as equal.
bool Near(Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-6f; }

TEST(TruckBody, CabGoesOnTheFirstSideClearOfTheBoard) {
    // A goal strip of two cells at x = 9, z = 1 and 3.
    const std::vector<Vec2> goals = {{9, 1}, {9, 3}};
    // Cells reach 1 unit around their centres: x = 9 gives 8 to 10, and z = 1 and 3 together give
    // 0 to 4.
    TruckBody::Footprint deck = TruckBody::FootprintOf(goals);
    EXPECT_TRUE(Near(deck.min, {8, 0}));
    EXPECT_TRUE(Near(deck.max, {10, 4}));
    struct Case {
        const char* what;
        std::vector<Vec2> others;
        Vec2 side;
    };
    // The cases fix the order of preference: above, below, right, then left. When all four sides
    // are blocked the choice falls back to the right.
    const Case cases[] = {
        {"open above", {{7, 1}, {7, 3}}, {0, 1}},
        {"a cell above the strip", {{7, 1}, {9, 5}}, {0, -1}},
        {"cells above and below", {{9, 5}, {9, -1}}, {1, 0}},
        {"boxed in but for the left", {{9, 5}, {9, -1}, {11, 1}}, {-1, 0}},
        {"boxed in", {{9, 5}, {9, -1}, {11, 1}, {7, 1}}, {1, 0}},
        // The cab is wider than one column: a cell diagonally beyond the strip counts.
        {"a cell beside the cab's reach", {{11, 5}}, {0, -1}},
    };
    for (const Case& c : cases) {
        // The cab is 2.6 deep, away from the deck, and 4.4 across. Centred on x = 9 it reaches
        // from 6.8 to 11.2, so the cell at (11, 5), which begins at x = 10, already blocks the
        // side above.
        Vec2 side = TruckBody::ChooseSide(deck, c.others, 2.6f, 4.4f);
        EXPECT_TRUE(Near(side, c.side)) << c.what << ": got " << side.x << "," << side.y;
    }
    TruckBody::Footprint cab = TruckBody::CabRect(deck, {0, 1}, 2.6f, 4.4f);
    // The deck ends at z = 4 and the cab starts 0.1 beyond it; 4.1 plus the depth of 2.6 gives
    // 6.7.
    EXPECT_NEAR(cab.min.y, 4.1f, 1e-4f) << "just beyond the platform";
    EXPECT_NEAR(cab.max.y, 6.7f, 1e-4f);
    EXPECT_NEAR((cab.min.x + cab.max.x) / 2, 9.0f, 1e-4f);
}

TEST(TruckDrive, RollsInStopsAndDrivesOff) {
    board::TruckDrive drive;
    // Shift is measured along the way the truck drives: negative before its place, zero at it,
    // positive beyond. The states join without a jump, as each starts at the value where the one
    // before ended.
    EXPECT_FLOAT_EQ(drive.Shift("truck_in", 0.0f), -drive.distance) << "starts out of sight behind";
    EXPECT_LT(drive.Shift("truck_in", 0.5f), 0.0f);
    // After half a second less than half of the way is left, though the truck has not arrived: the
    // early part of the drive is the fast one.
    EXPECT_GT(drive.Shift("truck_in", 0.5f), -drive.distance * 0.5f) << "slows down as it arrives";
    EXPECT_FLOAT_EQ(drive.Shift("truck_in", drive.in_time), 0.0f);
    EXPECT_FLOAT_EQ(drive.Shift("truck_idle", 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(drive.Shift("truck_out", 0.0f), 0.0f);
    // The reverse of the arrival: at half time the truck has covered less than half of the
    // distance, because it gathers speed.
    EXPECT_LT(drive.Shift("truck_out", drive.out_time / 2), drive.distance / 2) << "pulls away";
    EXPECT_FLOAT_EQ(drive.Shift("truck_out", drive.out_time), drive.distance);
    EXPECT_FLOAT_EQ(drive.Shift("truck_empty", 0.0f), drive.distance);
}

TEST(PieceMotion, BobsHopsAndPushesTheWayOfTheSwipe) {
    board::PieceMotion m;
    for (float t : {0.0f, 0.4f, 0.9f, 1.3f}) {
        // The first argument is the running clock that drives the bob, and the last is the time
        // spent in the current state. The bob must never push a piece below its resting height.
        Vec3 rest = m.Offset(t, "rest", 0.0f);
        EXPECT_EQ(rest.x, 0.0f);
        EXPECT_GE(rest.y, 0.0f);
        EXPECT_LE(rest.y, m.bob_height + 1e-6f);
    }
    // Compares a quarter of a period apart, where a smooth bob has clearly moved.
    EXPECT_NE(m.Offset(0.0f, "", 0).y, m.Offset(m.bob_period / 4, "", 0).y) << "the idle bob moves";
    EXPECT_GT(m.Offset(0.0f, "jump", m.reaction_time / 2).y, m.hop_height * 0.9f);
    struct Case {
        const char* state;
        Vec3 dir;
    };
    for (const Case& c : {Case{"right", {1, 0, 0}}, Case{"left", {-1, 0, 0}}, Case{"up", {0, 0, 1}}, Case{"down", {0, 0, -1}}}) {
        Vec3 mid = m.Offset(0.0f, c.state, m.reaction_time * 0.3f);
        // The dot product with the swipe direction gives the push along it, so one check with one
        // sign serves all four directions.
        EXPECT_GT(Vec3::Dot(mid, c.dir), 0.05f) << c.state;
        Vec3 end = m.Offset(0.0f, c.state, m.reaction_time);
        EXPECT_NEAR(Vec3::Dot(end, c.dir), 0.0f, 1e-5f) << c.state << " springs back";
    }
    // Just after the start of the cycle the eyes are less than half open; at one second they are
    // exactly at full size.
    EXPECT_LT(m.EyeScale(0.05f), 0.5f) << "blinks";
    EXPECT_EQ(m.EyeScale(1.0f), 1.0f);
}

TEST(SwipeHand, PressesSwipesAndLifts) {
    board::SwipeHand hand;
    board::SwipeHand::Pose start = hand.PoseAt(0.0f);
    // A lift of 1 is a raised hand and 0 a pressed one. The hand starts raised and fully
    // transparent, so the loop can begin again without a visible jump.
    EXPECT_EQ(start.lift, 1.0f);
    EXPECT_EQ(start.alpha, 0.0f);
    board::SwipeHand::Pose pressed = hand.PoseAt(hand.period * 0.2f);
    EXPECT_TRUE(Near(pressed.offset, {0, 0}));
    EXPECT_EQ(pressed.lift, 0.0f);
    // The samples follow one period: pressed at 0.2, under way at 0.45, and at the end of its
    // travel by 0.7. At 1.2 the pose must match the one at 0.2.
    board::SwipeHand::Pose mid = hand.PoseAt(hand.period * 0.45f);
    EXPECT_GT(mid.offset.x, 0.0f);
    EXPECT_LT(mid.offset.x, hand.travel.x);
    EXPECT_TRUE(Near(hand.PoseAt(hand.period * 0.7f).offset, hand.travel));
    EXPECT_TRUE(Near(hand.PoseAt(hand.period * 1.2f).offset, hand.PoseAt(hand.period * 0.2f).offset)) << "loops";
}

TEST(GoalGlow, PulsesBetweenItsColours) {
    board::GoalGlow glow;
    // Sampled at the start, middle and end of a period: the base colour, the glow colour and the
    // base colour again. One channel is checked at each point.
    platform::Color a = glow.ColorAt(0.0f), b = glow.ColorAt(glow.period / 2), c = glow.ColorAt(glow.period);
    EXPECT_FLOAT_EQ(a.g, glow.color.g);
    EXPECT_FLOAT_EQ(b.b, glow.glow_color.b);
    EXPECT_FLOAT_EQ(c.r, glow.color.r);
}

TEST(AreaTheme, EveryAreaLooksItsOwn) {
    using levelflow::MAP_TYPE;
    const int areas[] = {MAP_TYPE::SUBURBS, MAP_TYPE::FARM, MAP_TYPE::OCEAN, MAP_TYPE::TOWN, MAP_TYPE::WESTERN, MAP_TYPE::WINTER};
    // Adds up the differences of the three channels: 0.02 in each makes 0.06, which already counts
    // as different. Two areas are alike only if both ground and floor are this close.
    auto same = [](platform::Color x, platform::Color y) { return std::fabs(x.r - y.r) + std::fabs(x.g - y.g) + std::fabs(x.b - y.b) < 0.05f; };
    for (int a : areas)
        for (int b : areas) {
            if (a == b) continue;
            const auto &ta = board::AreaTheme::ForArea(a), &tb = board::AreaTheme::ForArea(b);
            EXPECT_FALSE(same(ta.ground, tb.ground) && same(ta.floor, tb.floor)) << a << " and " << b << " look alike";
        }
    // The bonus area is left out of the list above because it shares the floor colour of the
    // suburbs.
    EXPECT_TRUE(same(board::AreaTheme::ForArea(MAP_TYPE::BONUS).floor, board::AreaTheme::ForArea(MAP_TYPE::SUBURBS).floor));
}

class ShippedLook : public slidehaul_test::LevelFixture {
protected:
    static std::vector<std::string> Levels() {
        // If the file cannot be read, the parser throws on the empty input, so the test fails
        // instead of running over no levels.
        std::ifstream in(std::string(SLIDEHAUL_CONTENT_DIR) + "/build_order.json");
        nlohmann::json order = nlohmann::json::parse(in);
        std::vector<std::string> out;
        const std::string prefix = levelflow::GameManager::LEVELS_PATH;
        for (const auto& s : order["scenes"])
            if (s.get<std::string>().rfind(prefix, 0) == 0) out.push_back(s.get<std::string>().substr(prefix.size()));
        return out;
    }
};

// World rectangle (x, z) a renderer covers.
TruckBody::Footprint Covered(const platform::MeshRenderer* r) {
    // Starts inside out so that the first vertex sets all sides. The y of the footprint holds
    // world z.
    TruckBody::Footprint f{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    platform::Mat4 m = r->DrawMatrix();
    for (const Vec3& p : r->ResolvedMesh()->positions) {
        Vec3 w = m.MultiplyPoint(p);
        f.min = {std::min(f.min.x, w.x), std::min(f.min.y, w.z)};
        f.max = {std::max(f.max.x, w.x), std::max(f.max.y, w.z)};
    }
    return f;
}

TEST_F(ShippedLook, TheTrucksCabCoversNoBoardCell) {
    std::vector<std::string> levels = Levels();
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GE(levels.size(), 71u);
    for (const std::string& level : levels) {
        Load(level);
        const platform::GameObject* cab = platform::Engine::Find("Truck/Skins/truck_03/Cab");
        ASSERT_NE(cab, nullptr) << level;
        TruckBody::Footprint c = Covered(cab->GetComponent<platform::MeshRenderer>());
        for (const board::CellObject* cell : board::LevelMapCont::itself->GetAllCells()) {
            // Cells marked act_as_goal also read as TYPE_GOAL, so the type alone cannot tell them
            // apart. Plain goal cells are skipped, while flagged ones must stay uncovered like the
            // rest of the board.
            if (cell->GetCellType() == board::CellObject::TYPE_GOAL && !cell->act_as_goal) continue;
            Vec2 p = cell->cell_position;
            // Half a cell is taken as 0.95 instead of 1, so edges that merely touch do not count.
            // A cell at x = 7 covers 6.05 to 7.95, and a cab starting at 7.98 is clear of it.
            bool overlap = c.min.x < p.x + 0.95f && p.x - 0.95f < c.max.x && c.min.y < p.y + 0.95f && p.y - 0.95f < c.max.y;
            EXPECT_FALSE(overlap) << level << ": the cab covers the cell at " << p.x << "," << p.y;
        }
        Relaunch();
    }
}

TEST_F(ShippedLook, TheTruckDrivesInBeforePlayAndOffWhenFull) {
    // Loads the scene directly and runs two frames, because Load waits until the level accepts
    // play, and by then the arrival would be over.
    ASSERT_TRUE(app::Runtime::LoadFirstScene(levelflow::GameManager::LEVELS_PATH + std::string("Level_001")));
    Frames(2);
    board::TruckPlatform* truck = board::TruckPlatform::itself;
    ASSERT_NE(truck, nullptr);
    auto* body = truck->game_object->GetComponent<TruckBody>();
    ASSERT_NE(body, nullptr);
    const Vec3 rest{10, 0, 3};   // Level_001's truck
    Vec3 arriving = truck->transform()->Position();
    // The dot product measures how far the truck is along its driving direction from its place;
    // below -10 means more than 10 units behind, whichever way the level's truck faces.
    EXPECT_LT(Vec3::Dot(arriving - rest, {body->drive_direction.x, 0, body->drive_direction.y}), -10.0f) << "comes from behind";
    EXPECT_EQ(truck->state, board::TruckPlatform::STATE_IN);
    Relaunch();
    Load("Level_001");   // until the level accepts play
    // Fetched again, since the pointers from before Relaunch belong to the earlier scene.
    truck = board::TruckPlatform::itself;
    body = truck->game_object->GetComponent<TruckBody>();
    EXPECT_EQ(truck->state, board::TruckPlatform::STATE_PLAY);
    EXPECT_LT((truck->transform()->Position() - rest).SqrLength(), 1e-4f) << "stands at its place in play";
    EXPECT_EQ(Swipe("Sheep", "right")["on_platform"], 1);
    Seconds(1.0f + 0.5f + 0.6f);   // coins, then half of the drive off
    EXPECT_GT(Vec3::Dot(truck->transform()->Position() - rest, {body->drive_direction.x, 0, body->drive_direction.y}), 1.0f) << "drives off";
}

TEST_F(ShippedLook, ALongAnimalTurnsOnlyAlongItsLength) {
    Load("Level_005");   // a cow of two cells in a row
    board::SlideObject* cow = nullptr;
    // Keeps the last piece with this name; if there is none the pointer stays null and the ASSERT
    // below ends the test.
    for (auto* s : platform::Engine::FindObjectsOfType<board::SlideObject>())
        if (s->game_object->name == "Cow") cow = s;
    ASSERT_NE(cow, nullptr);
    // The sign of the direction makes no difference, only the axis: both ways along x are accepted
    // and both ways along z refused.
    EXPECT_TRUE(cow->FacesAlong({1, 0, 0}));
    EXPECT_TRUE(cow->FacesAlong({-1, 0, 0}));
    EXPECT_FALSE(cow->FacesAlong({0, 0, 1}));
    EXPECT_FALSE(cow->FacesAlong({0, 0, -1}));
}

}  // namespace
