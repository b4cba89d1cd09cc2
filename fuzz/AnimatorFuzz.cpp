// Animation controllers: a controller that parses can drive an animator for
// a few seconds with every parameter set, without leaving its states.
#include "fuzz/FuzzTargets.h"

#include <nlohmann/json.hpp>

#include "platform/content/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace slidehaul_fuzz {

int FuzzAnimator(const uint8_t* data, size_t size) {
    platform::Log::SetEcho(false);
    // The last argument turns parse exceptions off; malformed input comes back as a discarded
    // value, caught by the next check.
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    std::string error;
    auto controller = platform::AnimatorController::Parse(doc, error);
    if (!controller) return 0;
    platform::GameObject* object = platform::Engine::CreateObject("Animated");
    auto* animator = object->AddComponent<platform::Animator>();
    animator->SetController(controller);
    // Parameters are set before the first frame, so transitions that depend on them can fire from
    // the start. Any kind other than trigger or bool is set as a float.
    for (const auto& [name, kind] : controller->parameters) {
        if (kind == "trigger") animator->SetTrigger(name);
        else if (kind == "bool") animator->SetBool(name, true);
        else animator->SetFloat(name, 0.5f);
    }
    // 50 steps of 0.05 s make 2.5 s of animator time.
    for (int frame = 0; frame < 50; ++frame) animator->Advance(0.05f);
    for (size_t layer = 0; layer < controller->layers.size(); ++layer) {
        const std::string& state = animator->CurrentStateName(static_cast<int>(layer));
        // An empty name is accepted as no current state.
        if (!state.empty() && !controller->layers[layer].Find(state)) FuzzFail("an animator is in a state its layer lacks");
    }
    // The earlier returns happen before an object is created, so only this path has to clear the
    // engine for the next input.
    platform::Engine::Reset();
    return 0;
}

}  // namespace slidehaul_fuzz
