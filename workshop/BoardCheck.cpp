/*
 * Searches a board level for a solution, either on a worker thread or in slices run from Poll.
 * Start drops any earlier check and sets up a Job; Poll has to be called repeatedly, because it
 * advances an unthreaded search and collects the finished answer in every mode. The worker touches
 * only its Job, and the result crosses over under the Job's mutex after `done` is set.
 */
#include "workshop/BoardCheck.h"

#include <atomic>
#include <chrono>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "board/SlideGrid.h"
#include "board/StateSearch.h"

namespace workshop {

using Search = board::StateSearch<board::SlideGrid>;
using Clock = std::chrono::steady_clock;

struct BoardCheck::Job {
    board::LevelDesc level;
    uint64_t revision = 0;
    size_t state_limit = 0;
    board::SlideGrid grid;
    std::unique_ptr<Search> search;
    bool loaded = false;
    double seconds = 0;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::mutex mutex;   // guards the answer below once `done`
    int answer = STATE_CHECKING;
    std::vector<board::MoveDesc> moves;
    size_t states = 0;
#ifndef __EMSCRIPTEN__
    std::thread worker;
#endif

    void Prepare() {
        std::string error;
        loaded = grid.Load(level, error);
        if (loaded) search = std::make_unique<Search>(grid, grid.Start(), state_limit);
    }

    // Runs up to `budget` seconds of search, or `states` states when
    // counted by states; true when it has its answer.
    bool RunFor(double budget, size_t states = 0) {
        if (!loaded) return Finish(STATE_UNSOLVABLE);
        const Clock::time_point t0 = Clock::now();
        size_t done_states = 0;
        for (;;) {
            // Leaves `done` unset and no answer behind, since Stop, which sets the flag, discards
            // the job.
            if (cancel) return true;
            const Search::Status s = search->Step(1024);
            done_states += 1024;
            const double spent = std::chrono::duration<double>(Clock::now() - t0).count();
            if (s == Search::SOLVED) return Finish(STATE_SOLVED, spent);
            if (s == Search::UNSOLVABLE) return Finish(STATE_UNSOLVABLE, spent);
            // The clock is ignored when counting states, so a frame-locked check gives up by its
            // state limit and not by the machine's speed.
            if (s == Search::EXHAUSTED || (!states && seconds + spent > TIME_LIMIT)) return Finish(STATE_TOO_HARD, spent);
            // Checked once per step, so a count rounds up to a multiple of 1024: 1500 states would
            // take two steps, 2048.
            if (states ? done_states >= states : spent >= budget) {
                seconds += spent;
                return false;
            }
        }
    }

    bool Finish(int result, double spent = 0) {
        std::lock_guard<std::mutex> lock(mutex);
        seconds += spent;
        answer = result;
        if (result == STATE_SOLVED)
            for (const board::SearchMove& m : search->Solution()) moves.push_back({grid.Pieces()[static_cast<size_t>(m.piece)].letter, m.dir});
        states = search ? search->States() : 0;
        // Must follow the reads of Solution() and States() above.
        search.reset();   // the search's memory goes at once
        done = true;
        return true;
    }
};

BoardCheck::BoardCheck() {
#ifdef __EMSCRIPTEN__
    threaded = false;
#endif
}

BoardCheck::~BoardCheck() { Stop(); }

const char* BoardCheck::NameOfState(int s) {
    static const char* NAMES[] = {"idle", "checking", "solved", "unsolvable", "too_hard"};
    return s >= 0 && s <= STATE_TOO_HARD ? NAMES[s] : "";
}

void BoardCheck::Stop() {
    if (!job) return;
    job->cancel = true;
#ifndef __EMSCRIPTEN__
    // The thread has to be joined before the job goes, as destroying a joinable std::thread ends
    // the program. The wait lasts at most until the current search step returns.
    if (job->worker.joinable()) job->worker.join();
#endif
    job.reset();
}

void BoardCheck::Start(const board::LevelDesc& level, uint64_t rev) {
    Stop();
    job = std::make_shared<Job>();
    job->level = level;
    job->revision = rev;
    job->state_limit = state_limit;
    state = STATE_CHECKING;
    optimum = -1;
    moves.clear();
    revision = rev;
#ifndef __EMSCRIPTEN__
    if (threaded && !frame_locked) {
        std::shared_ptr<Job> j = job;
        job->worker = std::thread([j] {
            j->Prepare();
            // The budget lies above TIME_LIMIT, so the time limit ends the search first and this
            // single call runs to an answer or a cancel.
            j->RunFor(TIME_LIMIT + 1.0);
        });
        return;
    }
#endif
    job->Prepare();
}

void BoardCheck::Poll() {
    if (!job) return;
    if (frame_locked && !job->done) job->RunFor(0, STATES_PER_FRAME);
    else if (!threaded && !job->done) job->RunFor(SLICE_SECONDS);
    if (job->done) Take(*job);
}

void BoardCheck::Take(Job& j) {
    {
        std::lock_guard<std::mutex> lock(j.mutex);
        state = j.answer;
        moves = j.moves;
        states = j.states;
        seconds = j.seconds;
    }
    // Every piece already on the platform is no puzzle yet.
    if (state == STATE_SOLVED && moves.empty()) state = STATE_UNSOLVABLE;
    optimum = state == STATE_SOLVED ? static_cast<int>(moves.size()) : -1;
    if (state == STATE_SOLVED) budget = board::BoardSolver::BudgetFor(optimum);
    // Comes last and outside the lock: it frees the job that `j` refers to, mutex included.
    Stop();
}

}  // namespace workshop
