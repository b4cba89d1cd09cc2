// The solver working while the child builds: each change starts a fresh
// search of the board (the one before is dropped), bounded in states (and
// so in memory) and in search time. On the desktop the search runs on a
// worker thread and the main thread picks the answer up each frame; where
// there are no threads (the browser build) each frame runs a slice of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardSolver.h"
#include "board/LevelDesc.h"

namespace workshop {

class BoardCheck {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_CHECKING = 1;
    static constexpr int STATE_SOLVED = 2;       // the green truck and its move count
    static constexpr int STATE_UNSOLVABLE = 3;   // the grey truck: not yet
    static constexpr int STATE_TOO_HARD = 4;     // the search ran out of its budget
    static constexpr size_t STATE_LIMIT = 400'000;   // about 22 MB of search (Bytes() of the search at the limit)
    static constexpr double TIME_LIMIT = 3.0;        // seconds of search
    static constexpr double SLICE_SECONDS = 0.004;   // per frame, without threads
    static constexpr size_t STATES_PER_FRAME = 20'000;
    // Deterministic runs (a fixed frame time: scenarios, screenshots): the
    // search runs in slices of STATES_PER_FRAME states a frame and is bounded
    // by its state limit alone, so its answer comes on the same frame every run.
    static inline bool frame_locked = false;

    int state = STATE_IDLE;
    int optimum = -1;
    board::MoveBudget budget;             // when solved
    std::vector<board::MoveDesc> moves;   // an optimal solution, when solved
    uint64_t revision = 0;                // of the board the answer is for
    size_t states = 0;
    double seconds = 0;                   // search time of the answer
    bool threaded = true;
    size_t state_limit = STATE_LIMIT;

    BoardCheck();
    ~BoardCheck();
    BoardCheck(const BoardCheck&) = delete;
    BoardCheck& operator=(const BoardCheck&) = delete;

    void Start(const board::LevelDesc& level, uint64_t revision);
    // Each frame: takes the worker's answer, or runs a slice.
    void Poll();
    void Stop();
    static const char* NameOfState(int state);

private:
    struct Job;
    void Take(Job& job);
    std::shared_ptr<Job> job;
};

}  // namespace workshop
