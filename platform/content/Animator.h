// Animation controllers as data. A controller resource lists layers of named
// states; a state lasts `duration` seconds and then moves to `next` (if set);
// transitions fire on triggers, booleans and floats; timed events call an
// operation by name on the components of the animator's object.
//
//   { "parameters": { "play": "trigger", "open": "bool", "speed": "float" },
//     "layers": [ { "name": "Base", "default": "idle",
//       "states": [ { "name": "idle" },
//                   { "name": "cover", "duration": 0.5, "next": "idle",
//                     "events": [ { "time": 0.25, "call": "LoadTargetScene" } ] } ],
//       "transitions": [ { "from": "any", "to": "cover", "trigger": "play" },
//                        { "from": "idle", "to": "open", "bool": "open", "value": true },
//                        { "from": "open", "to": "idle", "float": "speed", "less": 0.1 } ] } ] }
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/ContentRef.h"

namespace platform {

struct AnimatorController {
    struct Event {
        float time = 0;
        std::string call;
    };
    struct State {
        std::string name;
        float duration = 0;   // 0: stays until a transition
        std::string next;
        bool loop = false;    // restarts (and its events) after duration when no next
        std::vector<Event> events;
    };
    struct Transition {
        std::string from;     // "any" or a state name
        std::string to;
        std::string trigger;
        std::string boolean;
        bool value = true;
        std::string number;
        float greater = -1e30f, less = 1e30f;
    };
    struct Layer {
        std::string name;
        std::string default_state;
        std::vector<State> states;
        std::vector<Transition> transitions;
        const State* Find(const std::string& state) const;
    };
    std::vector<Layer> layers;
    std::unordered_map<std::string, std::string> parameters;  // name -> "trigger" | "bool" | "float" | "int"

    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& doc, std::string& error);
    // Cached by resource path; null (with one logged error) when missing or broken.
    static std::shared_ptr<AnimatorController> Load(const std::string& resource_path);
};

class Animator : public Component {
public:
    ResourceRef controller;
    float speed = 1.0f;

    static void RegisterType();

    void Awake() override;
    // Content has set the fields: the controller is read now, with the scene,
    // not in the frame the object first shows.
    void LoadController();
    void OnEnable() override;
    void OnDisable() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    // The current state's name on a layer ("" when the layer or controller is missing).
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const { return CurrentStateName(layer) == state; }
    float StateTime(int layer = 0) const;
    void Play(const std::string& state, int layer = 0);
    bool HasController() const { return graph != nullptr; }
    void SetController(std::shared_ptr<AnimatorController> c);

    // Advances every enabled animator; called by the engine after Update.
    static void StepAll(float dt);
    void Advance(float dt);

private:
    struct LayerState {
        const AnimatorController::State* state = nullptr;
        float time = 0;
    };
    void Enter(int layer, const AnimatorController::State* s);
    void FireEvents(const AnimatorController::State& s, float from, float to);

    std::shared_ptr<AnimatorController> graph;
    std::string loaded_from;   // the controller path graph was read from; empty when set in code
    std::vector<LayerState> layer_states;
    std::unordered_map<std::string, float> floats;
    std::unordered_map<std::string, bool> bools;
    std::unordered_map<std::string, bool> triggers;
};

}  // namespace platform
