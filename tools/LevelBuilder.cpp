/*
 * Turns a level description into a scene and a hint list, and saves both as JSON. Build loads a
 * draft scene into a LevelBoard, solves it, settles the budget, then takes its steps either from
 * the authored solution, replayed by PlaceMoves, or from the solver's moves. MatchPieces links the
 * two numberings, since descriptions name objects by letter while the board and solver use piece
 * indices. Hints and the final scene are made last because they need the checked steps and the
 * budget. Write expects a result that Build has completed.
 */
#include "tools/LevelBuilder.h"

#include <filesystem>
#include <fstream>

#include "board/SceneWriter.h"

namespace tools {

namespace {

// Gives -1 both for a letter the level doesn't have and for an object that matched no piece, so
// callers need a single test.
int PieceOfLetter(const board::LevelDesc& level, const LevelBoard& board, LevelBoard::State s, char letter, const std::vector<int>& piece_of) {
    (void)board;
    (void)s;
    for (size_t i = 0; i < level.objects.size(); ++i)
        if (level.objects[i].letter == letter) return piece_of[i];
    return -1;
}

// Which piece of the loaded board each object of the text form became.
std::vector<int> MatchPieces(const board::LevelDesc& level, const LevelBoard& board) {
    std::vector<int> piece_of(level.objects.size(), -1);
    for (size_t i = 0; i < level.objects.size(); ++i) {
        // Reads the first cell without a check, so every object must have at least one. Any
        // covered cell would do to identify a piece.
        board::GridPos p = level.objects[i].cells[0];
        platform::Vec3 w{level.WorldX(p.col), 0, level.WorldZ(p.row)};
        for (size_t k = 0; k < board.Pieces().size(); ++k) {
            // The probe is repeated at each piece's own pivot height, because the text form has
            // only columns and rows.
            w.y = board.Pieces()[k].y;
            if (board.PieceAt(board.Start(), w) == static_cast<int>(k)) piece_of[i] = static_cast<int>(k);
        }
    }
    return piece_of;
}

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The text goes to a neighbouring temporary file first, so a failed write leaves the existing
    // file as it was.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered output may fail only when it is flushed, so the stream is tested after the
        // flush. The enclosing block then closes the file before it is renamed.
        if (!out.flush()) {
            error = path + ": cannot write";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

std::vector<board::MoveDesc> LevelBuilder::NameMoves(const board::LevelDesc& level, const LevelBoard& board, const std::vector<SolveStep>& steps) {
    // A step whose piece matches no object adds no move, so the result can be shorter than the
    // steps.
    std::vector<int> piece_of = MatchPieces(level, board);
    std::vector<board::MoveDesc> out;
    for (const SolveStep& s : steps)
        for (size_t i = 0; i < piece_of.size(); ++i)
            if (piece_of[i] == s.piece) out.push_back({level.objects[i].letter, s.dir});
    return out;
}

bool LevelBuilder::PlaceMoves(const board::LevelDesc& level, LevelBoard& board, const std::vector<board::MoveDesc>& moves, std::vector<SolveStep>& out,
                              std::string& error) {
    std::vector<int> piece_of = MatchPieces(level, board);
    // Replay begins at the board's start state and is carried in s, so each move is judged with
    // the earlier ones already made.
    LevelBoard::State s = board.Start();
    out.clear();
    for (size_t i = 0; i < moves.size(); ++i) {
        int piece = PieceOfLetter(level, board, s, moves[i].object, piece_of);
        if (piece < 0) {
            error = std::string("solution move ") + std::to_string(i + 1) + ": no object " + moves[i].object;
            return false;
        }
        SolveStep step;
        step.piece = piece;
        step.dir = moves[i].dir;
        // Taken before the slide: a hint needs the place where the piece stands when the player
        // has to swipe it.
        step.position = board.PivotWorld(s, piece);
        int to = board.Slide(s, piece, moves[i].dir);
        // Slide returns the unchanged lattice index when the piece is blocked. Such a move is
        // refused, as it would use up budget without effect.
        if (to == LevelBoard::Get(s, piece)) {
            error = "solution move " + std::to_string(i + 1) + " (" + moves[i].object + " " + board::DIR_NAMES[moves[i].dir] + ") moves nothing";
            return false;
        }
        s = LevelBoard::Set(s, piece, to);
        out.push_back(step);
    }
    if (!board.Solved(s)) {
        error = "the solution does not put every object on the truck";
        return false;
    }
    return true;
}

board::ScriptableMovesData LevelBuilder::Hints(const board::LevelDesc& level, const std::vector<SolveStep>& steps) {
    board::ScriptableMovesData data;
    data.name = "Hints_" + level.name;
    for (const SolveStep& s : steps) {
        // The two lists run in parallel: entry i of the positions belongs to entry i of the
        // directions.
        data.objects_pos.push_back(s.position);
        data.directions.push_back({static_cast<float>(board::DIR_DX[s.dir]), static_cast<float>(board::DIR_DZ[s.dir])});
    }
    return data;
}

bool LevelBuilder::Build(const board::LevelDesc& level, BuiltLevel& out, std::string& error) {
    // Resets the result before reading the level, so level must not be a reference to out.level.
    out = BuiltLevel{};
    out.level = level;
    LevelBoard board;
    std::string file = board::SceneWriter::ScenePath(level);
    // The budget of 1 is only a filler, as the real one depends on the optimum that the solver has
    // yet to find.
    if (!board.LoadDocument(board::SceneWriter::Scene(level, 1), file, error)) return false;
    out.solve = LevelSolver::Solve(board);
    if (!out.solve.solved) {
        error = out.solve.exhausted ? "the search reached its state limit" : "the level cannot be solved";
        return false;
    }
    out.optimum = out.solve.optimum;
    // An authored budget above zero wins; otherwise the margin is added to the optimum. With
    // optimum 7 and margin 2 the budget is 9, while an authored 6 fails the next test.
    out.budget = level.budget > 0 ? level.budget : out.optimum + level.margin;
    if (out.budget < out.optimum) {
        error = "budget " + std::to_string(out.budget) + " is below the optimum " + std::to_string(out.optimum);
        return false;
    }
    std::vector<SolveStep> steps = out.solve.moves;
    if (!level.solution.empty()) {
        if (!PlaceMoves(level, board, level.solution, steps, error)) return false;
        // An authored solution may be longer than the optimum but must fit the budget: with
        // optimum 7 and budget 9, nine steps pass and ten fail.
        if (static_cast<int>(steps.size()) > out.budget) {
            error = "the authored solution takes " + std::to_string(steps.size()) + " moves, more than the budget " + std::to_string(out.budget);
            return false;
        }
    } else {
        // Fills in the solver's moves by letter, so the returned level carries a solution even if
        // its text had none.
        out.level.solution = NameMoves(level, board, steps);
    }
    out.hints = Hints(level, steps);
    out.scene = board::SceneWriter::Scene(level, out.budget);
    return true;
}

bool LevelBuilder::Write(const BuiltLevel& built, const std::string& content_root, std::string& error) {
    const board::LevelDesc& level = built.level;
    // The scene is written first, and the hints only if that succeeded.
    if (!WriteText(content_root + "/" + board::SceneWriter::ScenePath(level) + ".json", built.scene.dump(1) + "\n", error)) return false;
    return WriteText(content_root + "/" + board::SceneWriter::HintPath(level) + ".json", built.hints.ToJson() + "\n", error);
}

}  // namespace tools
