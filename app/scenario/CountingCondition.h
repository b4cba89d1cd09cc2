// A condition whose value is how many times something happened: with no
// comparison it holds when that is at least once.
#pragma once

#include "app/scenario/ScenarioCondition.h"

namespace app::scenario {

class CountingCondition : public ScenarioCondition {
public:
    bool Holds(const Observation& o) const override {
        return expectation.Empty() ? o.missing.empty() && o.seen.get<int>() >= 1 : ScenarioCondition::Holds(o);
    }
    std::string Expected() const override { return expectation.Empty() ? "at least 1" : expectation.Describe(); }
};

}  // namespace app::scenario
