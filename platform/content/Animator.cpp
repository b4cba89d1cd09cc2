/*
 * Runs data-driven state machines on game objects. Parse turns JSON into a controller of layers,
 * states and transitions, and checks every state name as it goes; Load caches the result by path,
 * so animators on one path share one graph and keep their own progress in layer_states. Enabled
 * animators register themselves in Live, and the installed engine system steps them after each
 * update. For each layer a step first tries the transitions, then moves time forward, fires the
 * events passed, and last handles the end of the state.
 */
#include "platform/content/Animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

namespace {

std::vector<Animator*>& Live() {
    static std::vector<Animator*> live;
    return live;
}

class AnimationSystem : public EngineSystem {
public:
    void AfterUpdate(float dt) override { Animator::StepAll(dt); }
};

// Both RegisterType and OnEnable come here. The system is static, so each call hands the engine
// the same address, and it stays valid after the call returns.
void InstallSystem() {
    static AnimationSystem system;
    Engine::AddSystem(&system);
}

}  // namespace

// The result points into states, so it holds only while that vector is left alone. With duplicate
// names the first one wins.
const AnimatorController::State* AnimatorController::Layer::Find(const std::string& state) const {
    for (auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

// Fills error and returns null on the first problem, so a caller gets a whole controller or none.
// A missing required key or a value of the wrong type throws inside the try block and ends up in
// error the same way.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& doc, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
        error = "a controller needs \"layers\"";
        return nullptr;
    }
    if (doc.contains("parameters") && doc["parameters"].is_object())
        for (auto it = doc["parameters"].begin(); it != doc["parameters"].end(); ++it)
            c->parameters[it.key()] = it.value().is_string() ? it.value().get<std::string>() : "float";
    try {
        for (auto& l : doc["layers"]) {
            Layer layer;
            layer.name = l.value("name", "Base");
            for (auto& s : l.at("states")) {
                State st;
                st.name = s.at("name").get<std::string>();
                st.duration = s.value("duration", 0.0f);
                st.next = s.value("next", std::string());
                st.loop = s.value("loop", false);
                if (s.contains("events"))
                    for (auto& e : s["events"]) st.events.push_back({e.at("time").get<float>(), e.at("call").get<std::string>()});
                // FireEvents walks the list in order, so sorting makes events that fall into one
                // step run by time, whatever their order in the JSON.
                std::sort(st.events.begin(), st.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
                layer.states.push_back(std::move(st));
            }
            layer.default_state = l.value("default", layer.states.empty() ? std::string() : layer.states.front().name);
            if (l.contains("transitions"))
                for (auto& t : l["transitions"]) {
                    Transition tr;
                    tr.from = t.value("from", "any");
                    tr.to = t.at("to").get<std::string>();
                    tr.trigger = t.value("trigger", std::string());
                    tr.boolean = t.value("bool", std::string());
                    tr.value = t.value("value", true);
                    tr.number = t.value("float", std::string());
                    tr.greater = t.value("greater", -1e30f);
                    tr.less = t.value("less", 1e30f);
                    layer.transitions.push_back(std::move(tr));
                }
            // Names are checked once all states of the layer are read, so a state may name one
            // that is listed after it.
            for (auto& st : layer.states)
                if (!st.next.empty() && !layer.Find(st.next)) {
                    error = "state " + st.name + " goes on to unknown state " + st.next;
                    return nullptr;
                }
            for (auto& tr : layer.transitions)
                if (!layer.Find(tr.to) || (tr.from != "any" && !layer.Find(tr.from))) {
                    error = "transition " + tr.from + " -> " + tr.to + " names an unknown state";
                    return nullptr;
                }
            if (!layer.default_state.empty() && !layer.Find(layer.default_state)) {
                error = "default state " + layer.default_state + " is unknown";
                return nullptr;
            }
            c->layers.push_back(std::move(layer));
        }
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& resource_path) {
    static std::unordered_map<std::string, std::shared_ptr<AnimatorController>> cache;
    if (auto it = cache.find(resource_path); it != cache.end()) return it->second;
    auto doc = Resources::LoadJson(resource_path);
    if (!doc) {
        // The failure is cached too, so later animators with this path get null without another
        // read. A controller that fails to parse is stored as null below and logged once.
        cache[resource_path] = nullptr;
        return nullptr;
    }
    std::string error;
    auto c = Parse(*doc, error);
    if (!c) Log::Error(resource_path + ": " + error);
    cache[resource_path] = c;
    return c;
}

void Animator::RegisterType() {
    TypeBuilder<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .FieldsRead(&Animator::LoadController);
    InstallSystem();
}

void Animator::Awake() { LoadController(); }

// Runs from the field hook and again from Awake, so a repeated call with an unchanged path must
// not reset the running states. A changed path replaces the graph. A graph set by code while
// loaded_from is empty stays, even if content names a controller.
void Animator::LoadController() {
    // Read again when a template's field was overridden after its first read.
    if (controller.Empty() || (graph && loaded_from == controller.path)) return;
    if (graph && loaded_from.empty()) return;   // set by game code, not by content
    loaded_from = controller.path;
    SetController(AnimatorController::Load(controller.path));
}

// Keeps layer_states at one entry per graph layer, which Advance relies on when it indexes. The
// state pointers lead into the graph, so both are replaced together. Bools, floats and triggers
// already set survive the change.
void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    graph = std::move(c);
    layer_states.assign(graph ? graph->layers.size() : 0, {});
    if (!graph) return;
    for (size_t i = 0; i < graph->layers.size(); ++i) {
        // Assigned directly, not through Enter, so events at time 0 of the default state do not
        // fire here.
        layer_states[i].state = graph->layers[i].Find(graph->layers[i].default_state);
        layer_states[i].time = 0;
        // Every trigger the controller knows has its entry from the start, so
        // setting one in a frame finds it rather than adding it.
        for (const auto& t : graph->layers[i].transitions)
            if (!t.trigger.empty()) triggers.try_emplace(t.trigger, false);
    }
}

void Animator::OnEnable() {
    InstallSystem();
    Live().push_back(this);
}

void Animator::OnDisable() { std::erase(Live(), this); }

void Animator::SetTrigger(const std::string& name) { triggers[name] = true; }
void Animator::ResetTrigger(const std::string& name) { triggers[name] = false; }
void Animator::SetBool(const std::string& name, bool value) { bools[name] = value; }
bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}
void Animator::SetFloat(const std::string& name, float value) { floats[name] = value; }
float Animator::GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

// Returns a reference, so the empty result has to be a static string that outlives the call.
const std::string& Animator::CurrentStateName(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= static_cast<int>(layer_states.size()) || !layer_states[layer].state) return none;
    return layer_states[layer].state->name;
}

float Animator::StateTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layer_states.size())) return 0;
    return layer_states[layer].time;
}

// An unknown state or layer is ignored. Playing the current state starts it again from 0.
void Animator::Play(const std::string& state, int layer) {
    if (!graph || layer < 0 || layer >= static_cast<int>(graph->layers.size())) return;
    if (const auto* s = graph->layers[layer].Find(state)) Enter(layer, s);
}

// The state is stored before its events fire, so an event that calls Play has the last word. The
// window from -1 to 0 catches events at time 0, which a later step starting at 0 would leave out.
void Animator::Enter(int layer, const AnimatorController::State* s) {
    layer_states[layer].state = s;
    layer_states[layer].time = 0;
    FireEvents(*s, -1.0f, 0.0f);
}

// The window excludes from and includes to, so steps that follow each other fire an event once.
// With an event at 0.25, the step 0.20 to 0.25 fires it and the step 0.25 to 0.30 does not.
void Animator::FireEvents(const AnimatorController::State& s, float from, float to) {
    for (auto& e : s.events) {
        if (e.time <= from || e.time > to) continue;
        game_object->Invoke(e.call);
    }
}

void Animator::StepAll(float dt) {
    auto& live = Live();
    // Goes by index and reads the size each time, because an event may enable another animator and
    // so grow the list, which would break iterators.
    for (size_t i = 0; i < live.size(); ++i) live[i]->Advance(dt);
}

void Animator::Advance(float dt) {
    if (!graph || !Enabled()) return;
    for (size_t li = 0; li < graph->layers.size(); ++li) {
        const auto& layer = graph->layers[li];
        LayerState& ls = layer_states[li];
        if (!ls.state) continue;
        // The first transition that fires wins, so their order in the JSON is their priority. One
        // with no trigger, bool or float never fires.
        for (const auto& t : layer.transitions) {
            if (t.from != "any" && t.from != ls.state->name) continue;
            bool fire = false;
            if (!t.trigger.empty()) {
                auto it = triggers.find(t.trigger);
                fire = it != triggers.end() && it->second;
                // The trigger is used up by the transition that takes it. One that no transition
                // takes stays set until a later step or ResetTrigger.
                if (fire) it->second = false;
            } else if (!t.boolean.empty()) {
                // The condition may hold for many frames, so an "any" transition must not fire
                // while its target is already current, or it would restart that state every step.
                // Triggers need no such check, and can restart it.
                fire = GetBool(t.boolean) == t.value && !(t.from == "any" && ls.state->name == t.to);
            } else if (!t.number.empty()) {
                float v = GetFloat(t.number);
                // Both bounds are exclusive: with less at 0.1, a value of 0.05 fires and 0.1 does
                // not.
                fire = v > t.greater && v < t.less && !(t.from == "any" && ls.state->name == t.to);
            }
            if (fire) {
                Enter(static_cast<int>(li), layer.Find(t.to));
                break;
            }
        }
        // Read after the transitions, so a state entered just now starts at 0 and already advances
        // by this step.
        float before = ls.time;
        ls.time += dt * speed;
        const auto* s = ls.state;
        FireEvents(*s, before, ls.time);
        if (s != ls.state) continue;  // an event changed the state
        if (s->duration > 0 && ls.time >= s->duration) {
            if (!s->next.empty()) {
                // The overshoot carries over: with duration 0.5, a step from 0.48 to 0.52 puts the
                // next state at 0.02. Enter sets the time to 0, so it is written again afterwards.
                float over = ls.time - s->duration;
                Enter(static_cast<int>(li), layer.Find(s->next));
                ls.time = over;
            } else if (s->loop) {
                ls.time -= s->duration;
                // Starting from -1 lets events at time 0 fire again on each round, along with
                // those up to the time left over.
                FireEvents(*s, -1.0f, ls.time);
            } else {
                // Holds the time at the end, so StateTime stays at the duration until a transition
                // or Play leaves the state.
                ls.time = s->duration;
            }
        }
    }
}

}  // namespace platform
