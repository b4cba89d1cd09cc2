/*
 * Loads a scene through the engine, reads its sliding pieces and cells into a lattice model, and
 * answers where a swipe ends from a given arrangement. An arrangement is a State holding one
 * lattice index per piece. Both load methods end in Collect, which fills the tables and has to
 * succeed before the queries are used. Slide runs the scene objects' own swipe after Place has set
 * them up, and remembers the results. Place and PlaceAlone change the live scene and note what it
 * now holds, so other code that moves pieces must void that note.
 */
#include "tools/LevelBoard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "app/Runtime.h"
#include "board/CellObject.h"
#include "board/LevelMapCont.h"
#include "board/SlideObject.h"
#include "board/TruckPlatform.h"
#include "levelflow/GameManager.h"
#include "levelflow/MapType.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "board/StateSearch.h"

namespace tools {

using platform::Vec2;
using platform::Vec3;

namespace {

platform::ContentLoader& Loader() {
    static platform::ContentLoader loader;
    static bool ready = false;
    if (!ready) {
        app::RegisterAllTypes();
        platform::Engine::SetSceneSource(&loader);
        ready = true;
    }
    return loader;
}

std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string s;
    for (const std::string& e : errors) s += (s.empty() ? "" : "; ") + e;
    return s;
}

}  // namespace

// Returns false with error filled in when loading or Collect fails. The bonus flag is a first
// guess from the path, which Collect replaces if the scene has a GameManager.
bool LevelBoard::LoadScene(const std::string& scene_path, std::string& error) {
    platform::ContentLoader& loader = Loader();
    platform::Engine::Reset();
    platform::Engine::SetSceneSource(&loader);
    if (!loader.LoadSceneByPath(scene_path)) {
        error = scene_path + ": " + JoinErrors(loader.Errors());
        return false;
    }
    bonus = scene_path.find("Bonus_Levels/") != std::string::npos;
    return Collect(error);
}

bool LevelBoard::LoadDocument(const nlohmann::json& scene, const std::string& file, std::string& error) {
    platform::ContentLoader& loader = Loader();
    platform::Engine::Reset();
    platform::Engine::SetSceneSource(&loader);
    platform::Engine::BeginSceneBuild(file, -1);
    bool ok = loader.BuildScene(scene, file);
    platform::Engine::EndSceneBuild();
    if (!ok) {
        error = file + ": " + JoinErrors(loader.Errors());
        return false;
    }
    bonus = file.find("Bonus_Levels/") != std::string::npos;
    return Collect(error);
}

bool LevelBoard::Collect(std::string& error) {
    pieces.clear();
    // These marks stand for no state: with at most 255 lattice cells no index is 255, and -2 is
    // neither a piece nor the -1 for nothing moving. A value kept from the last board could match
    // a state of this one and make Place skip its work.
    placed = ~State{0};
    placed_moving = -2;
    walks = slides = 0;
    sweeps.clear();
    owner_state = ~State{0};
    map = board::LevelMapCont::itself;
    if (!map || map->GetAllCells().empty()) {
        error = "the scene has no board with cells";
        return false;
    }
    if (auto* gm = levelflow::GameManager::itself) bonus = gm->current_map == levelflow::MAP_TYPE::BONUS;
    gold_move_number = board::TruckPlatform::itself ? board::TruckPlatform::itself->gold_move_number : 0;

    float max_x = -1e9f, max_z = -1e9f;
    min_x = min_z = 1e9f;
    for (const board::CellObject* c : map->GetAllCells()) {
        min_x = std::min(min_x, c->cell_position.x);
        min_z = std::min(min_z, c->cell_position.y);
        max_x = std::max(max_x, c->cell_position.x);
        max_z = std::max(max_z, c->cell_position.y);
    }
    cols = static_cast<int>(std::lround((max_x - min_x) / 2)) + 1;
    rows = static_cast<int>(std::lround((max_z - min_z) / 2)) + 1;
    // Indices are stored in 8 bits, and PrepareMovesToGoal keeps 255 for a place without a known
    // way to a goal.
    if (cols * rows > 255) {
        error = "the board spans more than 255 lattice cells";
        return false;
    }
    for (const board::CellObject* c : map->GetAllCells())
        if (LatticeIndex(c->cell_position) < 0) {
            error = "cell " + c->game_object->Path() + " is off the 2-unit lattice";
            return false;
        }

    std::vector<board::SlideObject*> found = platform::Engine::FindObjectsOfType<board::SlideObject>();
    if (found.empty()) {
        error = "the scene has no sliding objects";
        return false;
    }
    if (found.size() > MAX_OBJECTS) {
        error = "the tool searches boards of at most 8 objects";
        return false;
    }
    std::map<std::vector<std::pair<int, int>>, int> shapes;
    for (board::SlideObject* s : found) {
        Piece p;
        p.slide = s;
        p.name = s->game_object->Path();
        Vec3 pivot = s->transform()->Position();
        p.y = pivot.y;
        if (s->cell_points.empty() || !s->cell_points[0]) {
            error = p.name + " has no cell markers";
            return false;
        }
        Vec3 m0 = s->cell_points[0]->Position();
        // A piece is tracked by its pivot, and the result of a walk is read as the pivot's new
        // place, so the first marker has to be on it.
        if ((Vec2{m0.x, m0.z} - Vec2{pivot.x, pivot.z}).SqrLength() > 1e-6f) {
            error = p.name + ": its first marker is not at its pivot";
            return false;
        }
        std::vector<std::pair<int, int>> key;
        for (platform::Transform* t : s->cell_points) {
            if (!t) continue;
            Vec3 w = t->Position();
            Vec2 off{w.x - pivot.x, w.z - pivot.z};
            p.offsets.push_back(off);
            key.push_back({static_cast<int>(std::lround(off.x)), static_cast<int>(std::lround(off.y))});
        }
        // Pieces with the same rounded marker offsets in the same order share a shape number; a
        // new key gets the next one. For three pieces keyed A, B, A the numbers are 0, 1, 0.
        auto [it, fresh] = shapes.emplace(key, static_cast<int>(shapes.size()));
        p.shape = it->second;
        int index = LatticeIndex({pivot.x, pivot.z});
        if (index < 0) {
            error = p.name + " does not stand on the lattice";
            return false;
        }
        start = Set(start, static_cast<int>(pieces.size()), index);
        pieces.push_back(std::move(p));
    }
    // start survives from the last board, so unused slots are cleared; otherwise equal
    // arrangements could differ in slots that belong to no piece.
    for (size_t i = pieces.size(); i < MAX_OBJECTS; ++i) start = Set(start, static_cast<int>(i), 0);

    // Whether a piece with its pivot at a lattice index stands wholly on
    // goals: the landing test of a sliding object.
    const int lattice = cols * rows;
    goal_ok.assign(pieces.size() * static_cast<size_t>(lattice), 0);
    for (size_t i = 0; i < pieces.size(); ++i)
        for (int l = 0; l < lattice; ++l) {
            Vec2 at = LatticePos(l);
            bool on = true;
            for (Vec2 off : pieces[i].offsets) {
                Vec2 p{static_cast<float>(platform::Mathf::RoundToInt(at.x + off.x)), static_cast<float>(platform::Mathf::RoundToInt(at.y + off.y))};
                if (!bonus) {
                    on = on && map->GetCellTypeAtPos(p) == board::CellObject::TYPE_GOAL;
                } else {
                    const board::CellObject* cell = map->GetCellAtPos(p);
                    on = on && cell && cell->act_as_goal;
                }
            }
            goal_ok[i * static_cast<size_t>(lattice) + static_cast<size_t>(l)] = on;
        }
    sweeps.assign(pieces.size() * static_cast<size_t>(lattice) * 4, Sweep{});
    owner.assign(static_cast<size_t>(lattice), -1);
    footprints.assign(pieces.size() * static_cast<size_t>(lattice), {});
    for (size_t i = 0; i < pieces.size(); ++i)
        for (int l = 0; l < lattice; ++l)
            for (int c : Footprint(static_cast<int>(i), l))
                if (c >= 0) footprints[i * static_cast<size_t>(lattice) + static_cast<size_t>(l)].push_back(static_cast<int16_t>(c));
    PrepareMovesToGoal();
    return true;
}

// Other pieces only ever shorten a run: a swipe ends somewhere along the
// run it makes on the empty board.
void LevelBoard::PrepareMovesToGoal() {
    const int lattice = cols * rows;
    // Index steps for +x, -x, +z and -z; the order has to match DIRS in Walk.
    const int step[4] = {1, -1, cols, -cols};
    std::vector<std::array<int, 4>> ends(static_cast<size_t>(lattice));
    to_goal.assign(pieces.size() * static_cast<size_t>(lattice), 255);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int piece = static_cast<int>(i);
        for (int l = 0; l < lattice; ++l)
            for (int d = 0; d < 4; ++d) {
                int end = l;
                // A place where the piece does not fit on the board gets itself as its end, so the
                // search below takes no step from it.
                if (Fits(piece, l)) {
                    PlaceAlone(piece, l);
                    end = Walk(piece, d);
                }
                ends[static_cast<size_t>(l)][static_cast<size_t>(d)] = end < 0 ? l : end;
            }
        uint8_t* dist = to_goal.data() + i * static_cast<size_t>(lattice);
        for (int l = 0; l < lattice; ++l)
            if (goal_ok[i * static_cast<size_t>(lattice) + static_cast<size_t>(l)]) dist[l] = 0;
        // Repeats until no distance falls. A place gets one more than the best place along its
        // four runs, so a goal in the middle of a run counts as one swipe even though the piece
        // alone would slide past it. The figure can thus be too low but not too high, and 255
        // stays where no goal can be reached.
        for (bool changed = true; changed;) {
            changed = false;
            for (int l = 0; l < lattice; ++l)
                for (int d = 0; d < 4; ++d)
                    for (int q = l; q != ends[static_cast<size_t>(l)][static_cast<size_t>(d)];) {
                        q += step[d];
                        if (dist[q] != 255 && dist[q] + 1 < dist[l]) {
                            dist[l] = static_cast<uint8_t>(dist[q] + 1);
                            changed = true;
                        }
                    }
        }
    }
    // The pieces stand where the scene put them again.
    Place(start, -1);
    walks = 0;
}

Vec2 LevelBoard::LatticePos(int index) const {
    return {min_x + 2.0f * static_cast<float>(index % cols), min_z + 2.0f * static_cast<float>(index / cols)};
}

// Gives -1 for a point more than 0.001 of a step off the lattice, or outside it. With min_x = -4,
// min_z = 0 and 5 columns, (2, 2) is column 3 in row 1, index 8.
int LevelBoard::LatticeIndex(Vec2 pos) const {
    float fx = (pos.x - min_x) / 2.0f, fz = (pos.y - min_z) / 2.0f;
    int c = static_cast<int>(std::lround(fx)), r = static_cast<int>(std::lround(fz));
    if (std::fabs(fx - static_cast<float>(c)) > 1e-3f || std::fabs(fz - static_cast<float>(r)) > 1e-3f) return -1;
    if (c < 0 || r < 0 || c >= cols || r >= rows) return -1;
    return r * cols + c;
}

Vec3 LevelBoard::PivotWorld(State s, int piece) const {
    Vec2 p = LatticePos(Get(s, piece));
    return {p.x, pieces[static_cast<size_t>(piece)].y, p.y};
}

// Matches the pivot to within 0.001 units, height included; -1 means no piece stands there.
int LevelBoard::PieceAt(State s, Vec3 world) const {
    for (size_t i = 0; i < pieces.size(); ++i)
        if ((PivotWorld(s, static_cast<int>(i)) - world).SqrLength() < 1e-6f) return static_cast<int>(i);
    return -1;
}

// Sets up the scene for a walk of moving, whose own cells stay free so that it does not block
// itself; -1 marks every piece. Cells are freed first, as freeing them later would wipe the marks.
// Repeating the last request returns at once.
void LevelBoard::Place(State s, int moving) {
    if (s == placed && moving == placed_moving) return;
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i].slide->transform()->SetPosition(PivotWorld(s, static_cast<int>(i)));
    for (board::CellObject* c : map->GetAllCells()) c->SettCellEmpty(true);
    for (size_t i = 0; i < pieces.size(); ++i)
        if (static_cast<int>(i) != moving) pieces[i].slide->MarkCellsEmpty(false);
    placed = s;
    placed_moving = moving;
}

// Shows the walk an empty board: the other pieces keep their positions but hold no cells. The
// scene then matches no State, so the marks are voided and the next Place does its full work.
void LevelBoard::PlaceAlone(int piece, int index) {
    pieces[static_cast<size_t>(piece)].slide->transform()->SetPosition(
        {LatticePos(index).x, pieces[static_cast<size_t>(piece)].y, LatticePos(index).y});
    for (board::CellObject* c : map->GetAllCells()) c->SettCellEmpty(true);
    placed = ~State{0};
    placed_moving = -2;
}

// Returns the lattice index at which the swipe ends, or -1 if that point is not on the lattice.
// Place or PlaceAlone must have set the scene up first. The walks counter grows by one per marker.
int LevelBoard::Walk(int piece, int dir) {
    static constexpr Vec2 DIRS[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const Vec2 d = DIRS[dir];
    board::SlideObject* obj = pieces[static_cast<size_t>(piece)].slide;
    // The swipe as the sliding object runs it, one walk per marker.
    Vec2 end = obj->SlideEnd(*map, d);
    for (auto* marker : obj->cell_points) walks += marker ? 1 : 0;
    return LatticeIndex(end);
}

// Why remembering is exact: another piece can only shorten a run (the walk
// stops before an occupied cell, and the marker reaching it first ends the
// shortest run), so a run with other pieces about never passes the run on
// the empty board, L steps. Everything the walks read up to step L + 1 is
// the static board plus the occupancy of the sweep's cells; the shortest
// run is decided by those reads alone.
void LevelBoard::PrepareSweep(Sweep& sweep, int piece, int index, int dir) {
    sweep.ready = true;
    PlaceAlone(piece, index);
    int end = Walk(piece, dir);
    if (end < 0) return;
    Vec2 from = LatticePos(index), to = LatticePos(end);
    int steps = static_cast<int>(std::lround(Vec2::Distance(from, to) / 2.0f));
    static constexpr Vec2 DIRS[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const Vec2 d = DIRS[dir];
    const std::vector<Vec2>& off = pieces[static_cast<size_t>(piece)].offsets;
    std::vector<int16_t> cells;
    auto add = [&](Vec2 p) {
        int l = LatticeIndex(p);
        if (l < 0) return;
        for (Vec2 o : off)
            if (LatticeIndex(from + o) == l) return;   // the piece's own cells are free for its walk
        if (std::find(cells.begin(), cells.end(), l) == cells.end()) cells.push_back(static_cast<int16_t>(l));
    };
    // Takes for each step the cells under the markers and the one next to each marker towards the
    // following one. A piece on x = 0 and 2 that can go two steps along +x yields 4, 6 and 8, once
    // its own 2 is left out.
    for (int k = 1; k <= steps + 1; ++k) {
        Vec2 moved = d * (2.0f * static_cast<float>(k));
        for (size_t i = 0; i < off.size(); ++i) {
            add(from + off[i] + moved);
            if (i + 1 < off.size()) add(from + off[i] + moved + (off[i + 1] - off[i]).Normalized() * 2.0f);
        }
    }
    // Each cell takes one bit of the 64-bit key in Slide; with more cells the sweep is not used
    // and every such swipe is walked.
    sweep.usable = cells.size() <= 64;
    sweep.cells = std::move(cells);
}

// Writes which piece holds each lattice cell, -1 for none, from the footprints and without
// touching the scene. The table is kept for the last state asked about.
void LevelBoard::Occupancy(State s) {
    if (s == owner_state) return;
    std::fill(owner.begin(), owner.end(), -1);
    const size_t lattice = static_cast<size_t>(cols * rows);
    for (size_t i = 0; i < pieces.size(); ++i)
        for (int16_t l : footprints[i * lattice + static_cast<size_t>(Get(s, static_cast<int>(i)))]) owner[static_cast<size_t>(l)] = static_cast<int8_t>(i);
    owner_state = s;
}

// Returns where the piece ends, or its own place if the walk gives none. Swipes are remembered by
// which cells of the sweep are occupied, whichever piece is in them: cells 4, 6 and 8 with a piece
// on 6 make key 2. States that differ elsewhere share the answer, and a hit leaves the scene as it
// is.
int LevelBoard::Slide(State s, int piece, int dir) {
    ++slides;
    const int at = Get(s, piece);
    Sweep& sweep = sweeps[(static_cast<size_t>(piece) * static_cast<size_t>(cols * rows) + static_cast<size_t>(at)) * 4 + static_cast<size_t>(dir)];
    if (remember && !sweep.ready) PrepareSweep(sweep, piece, at, dir);
    uint64_t key = 0;
    if (remember && sweep.usable) {
        Occupancy(s);
        for (size_t i = 0; i < sweep.cells.size(); ++i)
            if (owner[static_cast<size_t>(sweep.cells[i])] >= 0) key |= uint64_t{1} << i;
        for (const auto& [k, end] : sweep.ends)
            if (k == key) return end;
    }
    Place(s, piece);
    int index = Walk(piece, dir);
    if (index < 0) index = at;
    if (remember && sweep.usable) sweep.ends.push_back({key, static_cast<uint8_t>(index)});
    return index;
}

bool LevelBoard::Solved(State s) const {
    const size_t lattice = static_cast<size_t>(cols * rows);
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!goal_ok[i * lattice + static_cast<size_t>(Get(s, static_cast<int>(i)))]) return false;
    return true;
}

bool LevelBoard::OnGoal(State s, int piece) const {
    return goal_ok[static_cast<size_t>(piece) * static_cast<size_t>(cols * rows) + static_cast<size_t>(Get(s, piece))] != 0;
}

// Asks whether there is a cell under every marker; whether another piece is on it does not matter.
bool LevelBoard::Fits(int piece, int index) const {
    Vec2 at = LatticePos(index);
    for (Vec2 off : pieces[static_cast<size_t>(piece)].offsets) {
        Vec2 p{static_cast<float>(platform::Mathf::RoundToInt(at.x + off.x)), static_cast<float>(platform::Mathf::RoundToInt(at.y + off.y))};
        if (!map->GetCellAtPos(p)) return false;
    }
    return true;
}

// Gives -1 for a marker off the lattice; Collect drops those before it stores the footprints.
std::vector<int> LevelBoard::Footprint(int piece, int index) const {
    std::vector<int> out;
    Vec2 at = LatticePos(index);
    for (Vec2 off : pieces[static_cast<size_t>(piece)].offsets) out.push_back(LatticeIndex(at + off));
    return out;
}

LevelBoard::State LevelBoard::Canonical(State s) const { return board::SortEqualPieces(*this, s); }

}  // namespace tools
