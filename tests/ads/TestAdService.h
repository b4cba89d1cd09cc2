// A service for failure paths the simulated kit does not have: it can raise
// an error from Init, LoadAd or ShowAd, and it can hold a show open forever
// (no show lock), so only the orchestrator's watchdog ends it.
#pragma once

#include <stdexcept>
#include <string>

#include "ads/AdData.h"
#include "ads/AdService.h"
#include "ads/AdServiceRegistry.h"

namespace slidehaul_test {

struct TestAdServiceBehaviour {
    bool throw_on_init = false;
    bool throw_on_load = false;
    bool throw_on_show = false;
    bool never_close = false;
};

class TestAdService : public Pebblin::AdService {
public:
    using Behaviour = TestAdServiceBehaviour;
    static inline Behaviour next;
    static inline int loads = 0;

    explicit TestAdService(int id) : behaviour(next) { service_id = id; }

    void Init() override {
        if (behaviour.throw_on_init) throw std::runtime_error("init exploded");
        state = STATE_ENABLED;
    }
    bool LoadAd(Pebblin::AdData* ad, const Pebblin::AdPreferences*) override {
        if (behaviour.throw_on_load) throw std::runtime_error("load exploded");
        if (ad->state != Pebblin::AdData::STATE_EMPTY) return false;
        ++loads;
        ad->SetStartedLoading();
        SetAdLoaded(ad->key, ad->type);
        return true;
    }
    bool ShowAd(Pebblin::AdData* ad) override {
        AdService::ShowAd(ad);
        if (behaviour.throw_on_show) throw std::runtime_error("show exploded");
        state = STATE_SHOWING_AD;
        ad->SetEmpty();
        return true;
    }
    void Update(double dt) override {
        if (!behaviour.never_close) AdService::Update(dt);
    }

    // Makes network `id` (one with a wrapper name) use this service.
    static void RegisterAs(int id, Behaviour behaviour) {
        Pebblin::AdServiceRegistry::Register(
            Pebblin::AdServiceRegistry::ClassName(*Pebblin::AdServiceRegistry::WrapperName(id)), [id, behaviour] {
                next = behaviour;
                return std::make_unique<TestAdService>(id);
            });
    }

    Behaviour behaviour;
};

}  // namespace slidehaul_test
