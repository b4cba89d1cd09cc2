// {"workshop": "solver", "equals": "solved"}: what the workshop screen
// shows. Subjects: "solver" (checking, solved, unsolvable, too_hard),
// "moves" (the optimum, -1 while none), "budget", "pieces" (on the board),
// "refused" (why the last change was refused: ok, overlap, outside...),
// "kept" (boards on the shelf), "code" (the board's share code).
#include "app/scenario/ScenarioCondition.h"
#include "workshop/BoardCheck.h"
#include "workshop/WorkshopBoard.h"
#include "workshop/WorkshopScreen.h"

namespace app::scenario {
namespace {

class WorkshopCondition : public ScenarioCondition {
public:
    Observation Observe(ScenarioContext&) const override {
        const workshop::WorkshopScreen* w = workshop::WorkshopScreen::itself;
        if (!w) return {nullptr, "no workshop screen in the scene"};
        const std::string what = argument.get<std::string>();
        const bool current = w->check.revision == w->bench.Revision();
        if (what == "solver") return {current ? workshop::BoardCheck::NameOfState(w->check.state) : "checking", {}};
        if (what == "moves") return {current ? w->check.optimum : -1, {}};
        if (what == "budget") return {current && w->check.optimum >= 0 ? w->check.budget.budget : -1, {}};
        if (what == "pieces") return {w->bench.Level().objects.size(), {}};
        if (what == "refused") return {workshop::WorkshopBoard::NameOfResult(w->last_refusal), {}};
        if (what == "kept") return {w->shelf.Boards().size(), {}};
        if (what == "code") return {w->Code(), {}};
        return {nullptr, "the workshop shows no " + what};
    }
};

SLIDEHAUL_SCENARIO_CONDITION("workshop", WorkshopCondition);

}  // namespace
}  // namespace app::scenario
