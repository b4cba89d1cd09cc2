/*
 * Owns the objects of the running game and drives their components through the lifecycle, the
 * frame loop, scene loads and removal, all on one shared State. Components enter through
 * ComponentAttached, wake at once or when the outermost batch ends, wait in pending_start and then
 * take part in Step. Destroy marks and queues, and RemoveDestroyed frees once no walk needs the
 * pointers, which TraversalLock keeps count of. Scene loads asked for during a walk wait in the
 * same way. Each BeginBatch needs its EndBatch, and Step must not run between the two.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/Assert.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace platform {

namespace {

// Bounds the catch-up after a long frame. With a fixed step of 0.02, one frame simulates at most
// 16 * 0.02 = 0.32 seconds of scaled time, and Step drops the rest.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 16;

struct State {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> behaviours;       // every live component, in attach order
    // The live components whose class has the step, in attach order.
    std::vector<Component*> fixed_updates;
    std::vector<Component*> updates;
    std::vector<Component*> late_updates;
    std::vector<std::vector<Component*>> by_type;   // by dynamic type id, in find order
    std::vector<char> query_swept;                  // by query id: by_type decided for it
    std::vector<int> touched_types;                 // scratch of the removal pass
    std::uint64_t next_object_serial = 1;
    std::uint64_t next_component_serial = 1;
    // Enabled but not yet started, in the order they were enabled. A component can be in here
    // twice; RunPendingStarts sorts that out.
    std::vector<Component*> pending_start;
    std::vector<Component*> starting;         // swap buffer for pending_start
    std::vector<Component*> batch;            // attached while a scene or template is built
    std::vector<GameObject*> destroy_queue;
    std::vector<Component*> component_destroy_queue;
    std::vector<EngineSystem*> systems;
    std::function<void()> frame_begin_hook;
    std::function<void()> pointer_dispatch;
    std::vector<std::pair<int, std::function<void(GameObject*)>>> removed_listeners;
    int next_listener = 1;
    SceneSource* source = nullptr;
    SceneInfo active_scene;
    std::string pending_load;
    bool has_pending_load = false;
    bool in_frame = false;
    int traversal_depth = 0;  // engine walks in progress (TraversalLock)
    bool removing = false;    // inside RemoveDestroyed
    bool loading = false;     // inside PerformLoad
    int batch_depth = 0;
    int next_scene_handle = 1;
    double fixed_accumulator = 0.0;
    bool any_destroyed = false;
    // Child lists copied by walks that call user code, one per nesting level (ChildSnapshot).
    std::deque<std::vector<Transform*>> child_snapshots;
    size_t snapshot_depth = 0;
    std::uint64_t structure_version = 0;   // objects or components created or destroyed
};

// Built on first use, so the engine can be called from another file's static initialiser whatever
// the link order.
State& S() {
    static State s;
    return s;
}

// A copy of an object's children for a walk that calls user code, which may
// add or remove children meanwhile. Each nesting level has its own buffer,
// kept for the next walk: activating a tree allocates nothing once grown.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const Transform& parent) : list(Acquire()) {
        list.assign(parent.Children().begin(), parent.Children().end());
    }
    ~ChildSnapshot() {
        // Clearing keeps the capacity for the next walk at this level. Levels are given back last
        // taken first, which scoped objects guarantee; a snapshot that outlived an inner one would
        // have its buffer handed out again.
        list.clear();
        --S().snapshot_depth;
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    const std::vector<Transform*>& Children() const { return list; }

private:
    static std::vector<Transform*>& Acquire() {
        State& s = S();
        // A deque: a new level leaves the buffers of the levels below where they are.
        if (s.snapshot_depth == s.child_snapshots.size()) s.child_snapshots.emplace_back();
        return s.child_snapshots[s.snapshot_depth++];
    }
    std::vector<Transform*>& list;
};

void TraceStep(const char* step, Component* c) {
    if (!Trace::Lifecycle()) return;
    Trace::Write({{"event", "lifecycle"}, {"step", step}, {"object", c->game_object->Path()}, {"component", c->TypeName()}});
}

void CheckStructure(const char* when) {
#ifndef NDEBUG
    // Walks every object and component, so it runs after scene loads and removal passes in debug
    // builds and not on each change.
    std::string problem = Engine::Validate();
    if (!problem.empty()) AssertFailed((std::string(when) + ": " + problem).c_str(), __FILE__, __LINE__);
#else
    (void)when;
#endif
}

}  // namespace

Engine::TraversalLock::TraversalLock() { S().traversal_depth++; }

Engine::TraversalLock::~TraversalLock() {
    auto& s = S();
    SLIDEHAUL_ASSERT(s.traversal_depth > 0);
    // Inner locks just count down. With a frame holding one lock and a pointer dispatch another,
    // the depth goes 2, 1 and nothing is freed until the frame's own lock goes.
    if (--s.traversal_depth > 0) return;
    // The outermost walk between frames is done: what it destroyed or
    // loaded happens now.
    RemoveDestroyed();
    // PerformLoad takes a lock for each load it runs. Without the loading test the release of that
    // lock would start a load inside the running one, instead of leaving it to the loop there.
    if (s.has_pending_load && !s.loading) PerformLoad();
}

// ---------------------------------------------------------------- Objects

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    auto& s = S();
    ++s.structure_version;
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    // BeginSceneBuild sets the new handle before it opens the batch, so objects created during the
    // build belong to the new scene and not to the one just unloaded.
    raw->scene_handle = s.active_scene.handle;
    raw->serial = s.next_object_serial++;
    s.objects.push_back(std::move(object));
    if (parent) raw->transform.SetParent(parent, false);
    return raw;
}

// Runs once per component, from ComponentAttached. Serials only grow, so appending keeps the step
// lists in attach order without sorting. The step bits are read here and not again, so they must
// be final by now: a later change would leave the component in the wrong lists, which Validate
// reports.
void Engine::Register(Component* c) {
    auto& s = S();
    c->registered = true;
    c->serial = s.next_component_serial++;
    s.behaviours.push_back(c);
    if (c->step_callbacks & STEP_FIXED_UPDATE) s.fixed_updates.push_back(c);
    if (c->step_callbacks & STEP_UPDATE) s.updates.push_back(c);
    if (c->step_callbacks & STEP_LATE_UPDATE) s.late_updates.push_back(c);
    const int type = c->DynamicTypeId();
    // Type ids are used as indexes, so the table grows to the highest id seen: id 7 on a table of
    // 5 makes 8 lists, with the ones between left empty.
    if (type >= static_cast<int>(s.by_type.size())) s.by_type.resize(static_cast<size_t>(type) + 1);
    // Lookups already asked for learn about this class now, while one of it is at hand.
    if (TypeIds::HasOpenQuestions(type)) TypeIds::DecideAll(c, type);
    auto& list = s.by_type[static_cast<size_t>(type)];
    // Mostly a new object's, so last; a late addition to an older object goes in its place.
    if (list.empty() || FindOrderLess(list.back(), c))
        list.push_back(c);
    else
        list.insert(std::upper_bound(list.begin(), list.end(), c, FindOrderLess), c);
}

// An id without a list gives the shared empty one, so callers need no check. The reference points
// into by_type, which may move when a component of a new class registers; don't keep it across an
// attach.
const std::vector<Component*>& Engine::ComponentsOfType(int dynamic_type) {
    static const std::vector<Component*> none;
    auto& s = S();
    return dynamic_type >= 0 && dynamic_type < static_cast<int>(s.by_type.size()) ? s.by_type[static_cast<size_t>(dynamic_type)] : none;
}

// Gives the class ids that match a query. The first call for a query settles it against one live
// component of each class; after that Register keeps the answer up to date, so later calls do no
// sweep. The query id is an index and must not be negative.
const std::vector<int>& Engine::TypesOfQuery(int query) {
    auto& s = S();
    if (query >= static_cast<int>(s.query_swept.size())) s.query_swept.resize(static_cast<size_t>(query) + 1, 0);
    if (!s.query_swept[static_cast<size_t>(query)]) {
        // Classes with live components are settled now; later ones when their first component attaches.
        for (size_t type = 0; type < s.by_type.size(); ++type)
            if (!s.by_type[type].empty() && TypeIds::Known(static_cast<int>(type), query) < 0)
                TypeIds::Matches(s.by_type[type].front(), static_cast<int>(type), query);
        s.query_swept[static_cast<size_t>(query)] = 1;
    }
    return TypeIds::KnownMatches(query);
}

// Entry point for every new component. It registers at once, even on an inactive object, so
// lookups and Validate know it; waking depends on the state of the batch and of the owner.
void Engine::ComponentAttached(Component* c) {
    auto& s = S();
    ++s.structure_version;
    SLIDEHAUL_ASSERT(c && c->game_object && "a component needs its owner");
    SLIDEHAUL_ASSERT(!c->game_object->destroyed);
    if (!c->registered) Register(c);
    if (s.batch_depth > 0) {
        if (!c->in_batch) {
            c->in_batch = true;
            s.batch.push_back(c);
        }
        // EndBatch wakes it. The in_batch flag keeps a component from being queued twice when
        // AwakeObjectTree reaches it in the same batch.
        return;
    }
    // On an inactive object the component stays registered but asleep; AwakeObjectTree gives it
    // its Awake when the object becomes active.
    if (!c->game_object->ActiveInHierarchy() || c->destroyed) return;
    // Holds back removal, so c is still a valid pointer after an Awake that destroys it or its
    // object.
    TraversalLock lock;
    if (!c->awoken) {
        c->awoken = true;
        TraceStep("Awake", c);
        c->Awake();
    }
    // Asked again because Awake may have disabled or destroyed the component, or switched its
    // object off.
    if (c->enabled && !c->destroyed && c->game_object->ActiveInHierarchy()) EnableComponent(c);
}

// The one place that delivers OnEnable. The enable_called flag pairs it with DisableComponent: a
// second enable does nothing until a disable has come between.
void Engine::EnableComponent(Component* c) {
    if (c->enable_called || c->destroyed || !c->enabled) return;
    // Set before the callback, so an OnEnable that leads back here stops at the test above.
    c->enable_called = true;
    TraceStep("OnEnable", c);
    c->OnEnable();
    // Enabled, disabled and enabled again before the next frame leaves two entries. The first gets
    // the Start and the second is skipped because started is then set.
    if (!c->started) S().pending_start.push_back(c);
}

void Engine::DisableComponent(Component* c) {
    // A component that did not get its OnEnable gets no OnDisable, so callers can pass whole
    // component lists without sorting out the sleeping ones.
    if (!c->enable_called) return;
    c->enable_called = false;
    TraceStep("OnDisable", c);
    c->OnDisable();
}

// Wakes and enables an object that has become active, then its active children, parents before
// children. Components that woke earlier skip Awake and get just OnEnable, so this also serves an
// object that is switched off and on again.
void Engine::AwakeObjectTree(GameObject* root) {
    if (!root->ActiveInHierarchy() || root->destroyed) return;
    auto& s = S();
    if (s.batch_depth > 0) {
        // Activated while a scene or template is being built: wake with the batch.
        std::vector<GameObject*> stack{root};
        // Components that are already awake are queued too: EndBatch skips their Awake but still
        // has to enable them.
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (auto& c : g->components)
                if (!c->destroyed && !c->in_batch) {
                    c->in_batch = true;
                    s.batch.push_back(c.get());
                }
            for (Transform* child : g->transform.Children())
                if (child->game_object->active_self) stack.push_back(child->game_object);
        }
        return;
    }
    TraversalLock lock;
    // Indexes, not iterators: Awake may attach components or create children.
    for (size_t i = 0; i < root->components.size(); ++i) {
        // A plain pointer, because Awake may grow the vector and move the unique_ptr, while the
        // component itself stays where it is.
        Component* c = root->components[i].get();
        if (c->destroyed) continue;
        if (!c->awoken) {
            c->awoken = true;
            TraceStep("Awake", c);
            c->Awake();
        }
        // Here each component is enabled straight after its own Awake, before its neighbours wake.
        // EndBatch differs: it finishes all Awakes first.
        if (c->enabled && root->ActiveInHierarchy()) EnableComponent(c);
    }
    // The snapshot may be out of date once a sibling's callbacks have run, so the parent is
    // compared below: a child moved elsewhere meanwhile is not woken from here. Destroyed children
    // are still allocated under the lock, and the recursive call turns them away.
    ChildSnapshot children(root->transform);
    for (Transform* child : children.Children())
        if (child->game_object->active_self && child->parent == &root->transform) AwakeObjectTree(child->game_object);
}

void Engine::DisableObjectTree(GameObject* object) {
    // Indexes over the size taken first: OnDisable may attach components,
    // which are not enabled on an inactive object anyway.
    size_t n = object->components.size();
    for (size_t i = 0; i < n; ++i) DisableComponent(object->components[i].get());
    // Last child first, the order these calls have always come in.
    ChildSnapshot children(object->transform);
    for (auto it = children.Children().rbegin(); it != children.Children().rend(); ++it)
        if ((*it)->game_object->active_self) DisableObjectTree((*it)->game_object);
}

// Marks the whole subtree at once, so steps and lookups pass over it from now on, but queues just
// the top object. Destroying a child after its parent is therefore a no-op: the child already
// carries the mark. Null is accepted.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyed) return;
    auto& s = S();
    ++s.structure_version;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyed = true;
        for (auto& c : g->components) c->destroyed = true;
        for (Transform* child : g->transform.Children()) stack.push_back(child->game_object);
    }
    s.destroy_queue.push_back(object);
    s.any_destroyed = true;
    // Outside any walk the object is freed before this returns, and the caller's pointer is dead.
    // Inside a walk it stays readable until the removal pass.
    if (s.traversal_depth == 0) RemoveDestroyed();
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed) return;
    SLIDEHAUL_ASSERT(component->game_object && "destroying a component that was never attached");
    // Without an owner there is no object to take the component from, so release builds leave it
    // alone.
    if (!component->game_object) return;
    auto& s = S();
    ++s.structure_version;
    component->destroyed = true;
    // The object may be destroyed as well before the pass runs. The component is then met twice,
    // and enable_called and destroy_called keep its callbacks to one each.
    s.component_destroy_queue.push_back(component);
    s.any_destroyed = true;
    if (s.traversal_depth == 0) RemoveDestroyed();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // PerformLoad looks at the flag on root objects only, so a kept object must be a root: under a
    // parent it would go down with that parent.
    if (object->transform.Parent()) object->transform.SetParent(nullptr, true);
    object->dont_destroy_on_load = true;
}

GameObject* Engine::Instantiate(const std::string& template_path, Transform* parent) {
    auto& s = S();
    if (!s.source) {
        Log::Error("Instantiate: no content source for template " + template_path);
        return nullptr;
    }
    return s.source->InstantiateTemplate(template_path, parent);
}

GameObject* Engine::Instantiate(const std::string& template_path, Vec3 position, Quat rotation, Transform* parent) {
    auto& s = S();
    // The shorter overload logs the error and returns null; there is nothing to place.
    if (!s.source) return Instantiate(template_path, parent);
    // Place the copy before its components awake, as authored positions are read in Awake.
    BeginBatch();
    GameObject* g = s.source->InstantiateTemplate(template_path, parent);
    if (g) {
        g->transform.SetPosition(position);
        g->transform.SetRotation(rotation);
    }
    // Closed even when the template failed, or the depth would stay raised and nothing attached
    // later would wake. If the caller has a batch open too, the copy wakes when that one ends.
    EndBatch();
    return g;
}

// Copies a live object tree in two passes. The first creates objects and components and notes
// which copy stands for which original; the second points the references among them at the copies.
// The second has to wait, as a field may name an object that is cloned later than its holder.
GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    std::unordered_map<const void*, void*> remap;
    std::vector<Component*> copies;
    BeginBatch();
    std::function<GameObject*(const GameObject*, Transform*)> clone = [&](const GameObject* from, Transform* to_parent) {
        GameObject* g = CreateObject(from->name, to_parent);
        g->tag = from->tag;
        g->layer = from->layer;
        g->active_self = from->active_self;
        g->transform.local_position = from->transform.local_position;
        g->transform.local_rotation = from->transform.local_rotation;
        g->transform.local_scale = from->transform.local_scale;
        // Object, transform and component each get an entry under their own address, since a field
        // may hold any of the three. Things outside the copied tree have no entry.
        remap[from] = g;
        remap[&from->transform] = &g->transform;
        for (size_t i = 0; i < from->components.size(); ++i) {
            const std::unique_ptr<Component>& c = from->components[i];
            if (c->destroyed) continue;
            const Component& source = *c;
            // Looked up by the dynamic class, so the factory copies the whole derived component. A
            // class that is not registered, or has no copy function, is left out of the copy with
            // a warning.
            const ComponentType* type = ComponentRegistry::Find(typeid(source));
            if (!type || !type->copy) {
                Log::Warning("Instantiate: component " + c->TypeName() + " of " + from->Path() + " cannot be copied");
                continue;
            }
            // The copy constructor of Component carries over just the enabled flag, so the copy
            // gets its own registration, Awake and Start.
            std::unique_ptr<Component> copy = type->copy(source);
            remap[c.get()] = copy.get();
            copies.push_back(copy.get());
            g->Attach(std::move(copy));
        }
        for (Transform* child : from->transform.Children()) clone(child->game_object, &g->transform);
        return g;
    };
    GameObject* root = clone(original, parent);
    // The clone took over local values, which mean something else without the parent. An original
    // at local (1,0,0) under a plain parent at (5,0,0) stands at (6,0,0), and the copy is put
    // there too.
    if (!parent) root->transform.SetPosition(original->transform.Position());
    for (Component* c : copies) {
        const ComponentType* type = ComponentRegistry::Find(typeid(*c));
        // Climbs the registered base types, because a type lists its own fields and names its base
        // for the others. An unregistered base ends the climb.
        for (const ComponentType* t = type; t; t = t->base.empty() ? nullptr : ComponentRegistry::Find(t->base))
            for (auto& f : t->fields)
                if (f.remap) f.remap(c, remap);
    }
    // The copies wake here, with references already pointing into the copied tree.
    EndBatch();
    return root;
}

// ---------------------------------------------------------------- Lookup

GameObject* Engine::Find(const std::string& name_or_path, bool include_inactive) {
    auto& s = S();
    // A slash makes it a path from a root: "Board/Cell_3" looks for "Cell_3" below each root named
    // "Board". A root without a match does not end the search, as several roots may share a name.
    // Without a slash, an object at any depth matches, the oldest first.
    size_t slash = name_or_path.find('/');
    if (slash != std::string::npos) {
        std::string root_name = name_or_path.substr(0, slash);
        std::string rest = name_or_path.substr(slash + 1);
        for (auto& o : s.objects) {
            if (o->destroyed || o->transform.Parent() || o->name != root_name) continue;
            if (Transform* t = o->transform.Find(rest))
                if (include_inactive || t->game_object->ActiveInHierarchy()) return t->game_object;
        }
        return nullptr;
    }
    for (auto& o : s.objects)
        if (!o->destroyed && o->name == name_or_path && (include_inactive || o->ActiveInHierarchy())) return o.get();
    return nullptr;
}

// The oldest active match wins, since objects are kept in creation order. Inactive ones cannot be
// found by tag.
GameObject* Engine::FindWithTag(const std::string& tag) {
    for (auto& o : S().objects)
        if (!o->destroyed && o->tag == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto& o : S().objects)
        if (!o->destroyed && o->tag == tag && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
}

const std::vector<std::unique_ptr<GameObject>>& Engine::Objects() { return S().objects; }

// Returns a list of its own, so callers can destroy roots while going through it.
std::vector<GameObject*> Engine::RootObjects() {
    std::vector<GameObject*> out;
    for (auto& o : S().objects)
        if (!o->destroyed && !o->transform.Parent()) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- Scenes

void Engine::SetSceneSource(SceneSource* source) { S().source = source; }
SceneSource* Engine::GetSceneSource() { return S().source; }

void Engine::LoadScene(int build_index) {
    auto& s = S();
    if (!s.source) {
        Log::Error("LoadScene: no content source");
        return;
    }
    std::string path = s.source->PathOfBuildIndex(build_index);
    if (path.empty()) {
        Log::Error("LoadScene: no scene at build index " + std::to_string(build_index));
        return;
    }
    LoadScene(path);
}

// There is one slot for the request: of two calls in the same frame, the later path is loaded and
// the earlier one forgotten. Outside any walk the load is finished when this returns.
void Engine::LoadScene(const std::string& path) {
    auto& s = S();
    s.pending_load = path;
    s.has_pending_load = true;
    if (s.traversal_depth == 0) PerformLoad();
}

bool Engine::HasPendingLoad() { return S().has_pending_load; }
const SceneInfo& Engine::ActiveScene() { return S().active_scene; }

// Unloads the current scene and builds the requested one. If the build fails, the old scene is
// already gone and the error is logged; only the kept roots and whatever was built remain.
void Engine::PerformLoad() {
    auto& s = S();
    if (s.loading) return;
    s.loading = true;
    // A scene may ask for the next one while it is built; that load follows this one.
    while (s.has_pending_load) {
        std::string path = std::move(s.pending_load);
        // The request is taken out before anything runs, so one made by the callbacks below shows
        // up as new and the loop picks it up.
        s.has_pending_load = false;
        s.pending_load.clear();
        TraversalLock lock;
        // Systems hear of the unload while the old objects are still there to be looked at.
        for (size_t i = 0; i < s.systems.size(); ++i) s.systems[i]->BeforeSceneUnload();
        for (GameObject* root : RootObjects())
            if (!root->dont_destroy_on_load) Destroy(root);
        // Called directly, as the lock above makes Destroy merely queue. The old scene has to be
        // gone before the new one is built, or lookups made by waking components would still go
        // through its leftovers.
        RemoveDestroyed();
        if (s.source && !s.source->LoadSceneByPath(path)) Log::Error("LoadScene: cannot load " + path);
        RemoveDestroyed();
        CheckStructure("after a scene load");
    }
    s.loading = false;
}

// Names the scene and opens its batch; the source builds the objects and closes it with
// EndSceneBuild. The name is the part after the last slash, so "Scenes/Level_4" becomes "Level_4".
// The handle is new even when the same path is loaded again.
void Engine::BeginSceneBuild(const std::string& path, int build_index) {
    auto& s = S();
    s.active_scene.path = path;
    size_t slash = path.find_last_of('/');
    s.active_scene.name = slash == std::string::npos ? path : path.substr(slash + 1);
    s.active_scene.build_index = build_index;
    s.active_scene.handle = s.next_scene_handle++;
    // Time left over from the old scene must not give the new one a fixed step it has not earned.
    s.fixed_accumulator = 0.0;
    Trace::Write({{"event", "scene_load"}, {"scene", s.active_scene.name}, {"path", path}, {"build_index", build_index}});
    BeginBatch();
}

void Engine::EndSceneBuild() { EndBatch(); }

void Engine::BeginBatch() { S().batch_depth++; }

// Batches nest, and only the outermost end wakes anything: a template instantiated while a scene
// is built wakes together with the scene.
void Engine::EndBatch() {
    auto& s = S();
    SLIDEHAUL_ASSERT(s.batch_depth > 0 && "EndBatch without BeginBatch");
    if (s.batch_depth <= 0) return;
    if (--s.batch_depth > 0) return;
    TraversalLock lock;
    std::vector<Component*> batch;
    // Taken out of the shared list first, because an Awake may instantiate a template, which opens
    // and ends a batch of its own. The removal pass cleans s.batch but not this local copy, so the
    // lock above must hold until both loops are done.
    batch.swap(s.batch);
    for (Component* c : batch) c->in_batch = false;
    // Every Awake of the batch before any OnEnable, so references found in
    // Awake are set up before anything reacts to being enabled.
    for (Component* c : batch) {
        if (c->destroyed || c->awoken || !c->game_object->ActiveInHierarchy()) continue;
        c->awoken = true;
        TraceStep("Awake", c);
        c->Awake();
    }
    for (Component* c : batch)
        if (!c->destroyed && c->awoken && c->enabled && c->game_object->ActiveInHierarchy()) EnableComponent(c);
}

// ---------------------------------------------------------------- Frame

void Engine::RunPendingStarts() {
    // Runs until the queue is dry: a Start that creates or enables a component gets that one
    // started in the same call. The two vectors swap places, so their memory is reused.
    auto& s = S();
    while (!s.pending_start.empty()) {
        s.starting.swap(s.pending_start);
        for (size_t i = 0; i < s.starting.size(); ++i) {
            Component* c = s.starting[i];
            // A component disabled before its turn drops out of the queue here. As started is
            // still false, EnableComponent queues it again the next time it is enabled.
            if (c->started || c->destroyed || !c->enable_called) continue;
            c->started = true;
            TraceStep("Start", c);
            c->Start();
        }
        s.starting.clear();
    }
}

// Runs one frame: starts, fixed steps, pointer events, more starts, Update, LateUpdate, then
// removal. The lock lasts to the end of the function, so nothing the callbacks destroy is freed in
// the middle of a list.
void Engine::Step(float dt) {
    auto& s = S();
    SLIDEHAUL_ASSERT(!s.in_frame && "Step called from inside a frame");
    SLIDEHAUL_ASSERT(s.batch_depth == 0 && "Step inside BeginBatch/EndBatch");
    TraversalLock lock;
    s.in_frame = true;
    // Comes before the clock moves, so the hook still sees the previous frame's times.
    if (s.frame_begin_hook) s.frame_begin_hook();
    Time::unscaled_delta_time = dt;
    // A time scale of 0 adds nothing to the accumulator, but Update and LateUpdate still run, with
    // a delta of 0.
    Time::delta_time = dt * Time::time_scale;
    Time::unscaled_time += dt;
    Time::time += Time::delta_time;

    RunPendingStarts();

    s.fixed_accumulator += Time::delta_time;
    int fixed_steps = 0;
    const double fixed = Time::fixed_delta_time;
    // The small tolerance takes a step that rounding left just short of due. With a fixed step of
    // 0.02 and a frame of 0.05 from zero, two steps run and 0.01 stays for the next frame. The
    // second test stops a fixed step of zero from looping forever.
    while (s.fixed_accumulator + 1e-7 >= fixed && fixed > 0) {
        s.fixed_accumulator -= fixed;
        if (++fixed_steps > MAX_FIXED_STEPS_PER_FRAME) {
            s.fixed_accumulator = 0.0;  // too far behind: drop time rather than spiral
            break;
        }
        Time::in_fixed_step = true;
        // Indexes over the size taken first: what the steps attach waits for its Start.
        size_t n = s.fixed_updates.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = s.fixed_updates[i];
            // Started and enabled are asked at the moment of the call, since an earlier component
            // in the same pass may have switched this one off or destroyed it.
            if (c->started && c->enable_called && !c->destroyed) c->FixedUpdate(Time::fixed_delta_time);
        }
        for (size_t i = 0; i < s.systems.size(); ++i) s.systems[i]->FixedStep(Time::fixed_delta_time);
        // Moves on after the step, so FixedUpdate and the systems read the time at which the step
        // begins.
        Time::fixed_time += fixed;
        Time::in_fixed_step = false;
    }

    if (s.pointer_dispatch) s.pointer_dispatch();
    // What the fixed steps and the pointer handlers created gets its Start here, in time for this
    // frame's Update.
    RunPendingStarts();

    // Components attached during the pass land behind this count and are first updated next frame.
    size_t n = s.updates.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.updates[i];
        if (c->started && c->enable_called && !c->destroyed) c->Update(Time::delta_time);
    }
    for (size_t i = 0; i < s.systems.size(); ++i) s.systems[i]->AfterUpdate(Time::delta_time);
    // The list may have grown during Update, but newcomers have not had their Start yet, so the
    // test in the loop passes them over.
    n = s.late_updates.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.late_updates[i];
        if (c->started && c->enable_called && !c->destroyed) c->LateUpdate(Time::delta_time);
    }
    for (size_t i = 0; i < s.systems.size(); ++i) s.systems[i]->AfterLateUpdate(Time::delta_time);

    // Frees this frame's dead although the lock is still held, which is fine here because the
    // loops are over. A waiting load is not started by this call, as the depth is not yet zero.
    RemoveDestroyed();
    Time::frame_count++;
    s.in_frame = false;
    // Releasing the lock runs a load asked for during the frame.
}

void Engine::EndComponent(Component* c) {
    // A component that was never woken has nothing to undo and gets no OnDestroy. The flag keeps
    // it to one call when both the component and its object were queued.
    if (!c->awoken || c->destroy_called) return;
    c->destroy_called = true;
    TraceStep("OnDestroy", c);
    c->OnDestroy();
}

// Works in rounds. Each takes the queues as they stand, runs OnDisable and OnDestroy, takes the
// dead out of every list, tells the listeners and frees the memory last. The order matters:
// callbacks and listeners still get whole objects, and no list keeps a pointer to freed memory.
// The removing flag turns away calls made from inside the pass.
void Engine::RemoveDestroyed() {
    auto& s = S();
    if (!s.any_destroyed || s.removing) return;
    s.removing = true;
    // Counts as a walk: what OnDisable and OnDestroy destroy joins the queues
    // (the loop runs until they are dry) instead of being freed under us.
    s.traversal_depth++;
    while (!s.destroy_queue.empty() || !s.component_destroy_queue.empty()) {
        std::vector<Component*> dead_components;
        // Swapped out, so a Destroy made by the callbacks fills a fresh queue and gets the next
        // round.
        dead_components.swap(s.component_destroy_queue);
        for (Component* c : dead_components) {
            DisableComponent(c);
            EndComponent(c);
        }
        std::vector<GameObject*> dead_roots;
        dead_roots.swap(s.destroy_queue);
        std::vector<GameObject*> dead;
        for (GameObject* root : dead_roots) {
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                // Marks this round's objects apart from those merely destroyed, which may be
                // waiting for the next round and must not be freed at the end of this one.
                g->removed = true;
                dead.push_back(g);
                for (Transform* child : g->transform.Children()) stack.push_back(child->game_object);
            }
        }
        // Indexes: a destroyed object takes no new components, but the
        // callbacks may still reach the vectors through lookups.
        for (GameObject* g : dead)
            for (size_t i = 0; i < g->components.size(); ++i) DisableComponent(g->components[i].get());
        // A separate loop, so every component of the dead trees has had its OnDisable before the
        // first OnDestroy runs.
        for (GameObject* g : dead)
            for (size_t i = 0; i < g->components.size(); ++i) EndComponent(g->components[i].get());
        auto gone = [](Component* c) { return c->destroyed; };
        // The test is on destroyed, so components marked by this round's callbacks leave these
        // lists early. That does no harm, as the step loops skip them anyway.
        std::erase_if(s.behaviours, gone);
        std::erase_if(s.fixed_updates, gone);
        std::erase_if(s.updates, gone);
        std::erase_if(s.late_updates, gone);
        // Only the classes that lost a component are swept, which keeps a small removal cheap when
        // many classes exist. Ids 4, 2, 4 become 2, 4, so no list is swept twice.
        s.touched_types.clear();
        for (Component* c : dead_components)
            if (c->registered) s.touched_types.push_back(c->DynamicTypeId());
        for (GameObject* g : dead)
            for (auto& c : g->components)
                if (c->registered) s.touched_types.push_back(c->DynamicTypeId());
        std::sort(s.touched_types.begin(), s.touched_types.end());
        s.touched_types.erase(std::unique(s.touched_types.begin(), s.touched_types.end()), s.touched_types.end());
        for (int type : s.touched_types) std::erase_if(s.by_type[static_cast<size_t>(type)], gone);
        std::erase_if(s.pending_start, [](Component* c) { return c->destroyed; });
        // A batch can be open here: building takes no lock, so a Destroy during it may free at
        // once, and EndBatch would then touch freed components.
        std::erase_if(s.batch, [](Component* c) { return c->destroyed; });
        for (GameObject* g : dead)
            for (size_t i = 0; i < s.removed_listeners.size(); ++i) s.removed_listeners[i].second(g);
        for (GameObject* g : dead) {
            // A parent that stays must lose its pointer to the child before the child is freed
            // below.
            Transform* parent = g->transform.parent;
            if (parent && !parent->game_object->destroyed) std::erase(parent->children, &g->transform);
        }
        // Components removed on their own leave their objects.
        for (Component* c : dead_components) {
            GameObject* g = c->game_object;
            // The owner holds the component through a unique_ptr, so this erase is what frees it.
            // On a destroyed owner it is left to go with the object.
            if (g && !g->destroyed) std::erase_if(g->components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Only this round's: objects destroyed by its callbacks get their own round.
        std::erase_if(s.objects, [](const std::unique_ptr<GameObject>& o) { return o->removed; });
    }
    s.any_destroyed = false;
    // Counted by hand and not with a TraversalLock, whose release would call this function again.
    s.traversal_depth--;
    s.removing = false;
    CheckStructure("after the removal pass");
    // Serves callers that hold no lock, such as a Destroy between frames whose OnDestroy asks for
    // a scene. With a lock held, its release starts the load instead.
    if (s.traversal_depth == 0 && s.has_pending_load && !s.loading) PerformLoad();
}

// Systems are called in the order they were added, and adding one twice has no effect. The engine
// keeps a bare pointer, so a system must be removed before it goes away.
void Engine::AddSystem(EngineSystem* system) {
    auto& s = S();
    if (std::find(s.systems.begin(), s.systems.end(), system) == s.systems.end()) s.systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(S().systems, system); }

// The handle comes from a counter that is not reset, so an old handle cannot hit a newer listener.
// The listener gets each object before it is freed and must not keep the pointer.
int Engine::AddRemovedListener(std::function<void(GameObject*)> listener) {
    auto& s = S();
    s.removed_listeners.emplace_back(s.next_listener, std::move(listener));
    return s.next_listener++;
}

void Engine::RemoveRemovedListener(int handle) {
    std::erase_if(S().removed_listeners, [handle](auto& l) { return l.first == handle; });
}

void Engine::SetFrameBeginHook(std::function<void()> hook) { S().frame_begin_hook = std::move(hook); }
void Engine::SetPointerDispatch(std::function<void()> dispatch) { S().pointer_dispatch = std::move(dispatch); }

void Engine::DispatchPointerDown(GameObject* object) {
    if (!object || object->destroyed || !object->ActiveInHierarchy()) return;
    TraversalLock lock;
    // The count is taken first, so a component attached by a handler does not get the press that
    // created it.
    size_t n = object->components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = object->components[i].get();
        if (c->enable_called && !c->destroyed) c->OnPointerDown();
    }
}

void Engine::DispatchPointerUp(GameObject* object) {
    // Unlike the press, the release does not ask whether the object is active; each component's
    // enable_called decides whether it hears of it.
    if (!object || object->destroyed) return;
    TraversalLock lock;
    size_t n = object->components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = object->components[i].get();
        if (c->enable_called && !c->destroyed) c->OnPointerUp();
    }
}

// Empties the world, kept roots included. Systems, hooks, listeners and the scene source stay
// installed, and the serial counters run on.
void Engine::Reset() {
    auto& s = S();
    SLIDEHAUL_ASSERT(s.traversal_depth == 0 && "Reset from inside an engine walk");
    s.has_pending_load = false;
    // Raised by hand so that the destroys below only queue. All roots then go in one removal
    // round, with every OnDisable ahead of the first OnDestroy.
    s.traversal_depth++;
    for (GameObject* root : RootObjects()) Destroy(root);
    s.traversal_depth--;
    RemoveDestroyed();
    s.has_pending_load = false;  // asked for by OnDestroy: nothing is loaded after a reset
    s.objects.clear();
    s.behaviours.clear();
    s.fixed_updates.clear();
    s.updates.clear();
    s.late_updates.clear();
    // The lists are emptied but the table keeps its size, because type ids and the query answers
    // noted in query_swept stay valid after a reset.
    for (auto& list : s.by_type) list.clear();
    s.pending_start.clear();
    s.batch.clear();
    s.batch_depth = 0;
    s.fixed_accumulator = 0.0;
    s.active_scene = {};
}

int Engine::FrameCount() { return Time::frame_count; }

// Goes up when an object is created, a component is attached or either is destroyed. A caller that
// remembers the number can tell whether a cached lookup may be out of date. The later freeing does
// not count again.
std::uint64_t Engine::StructureVersion() { return S().structure_version; }
// Checks the links between objects, transforms, components and the engine's lists, and returns the
// first problem found, or an empty text when all agree. It changes nothing.
std::string Engine::Validate() {
    auto& s = S();
    // Once the removal pass has run, nothing destroyed may be left anywhere.
    const bool settled = s.destroy_queue.empty() && s.component_destroy_queue.empty() && !s.removing;
    std::unordered_set<const GameObject*> live;
    for (auto& o : s.objects) {
        if (!live.insert(o.get()).second) return "object " + o->Path() + " listed twice";
        if (settled && o->destroyed) return "destroyed object " + o->Path() + " still listed";
    }
    std::unordered_map<const Component*, int> registered;
    // Counted and not just collected, so a component registered twice is caught as well as one
    // that is missing.
    for (Component* c : s.behaviours) registered[c]++;
    size_t owned = 0;
    for (auto& o : s.objects) {
        const Transform& t = o->transform;
        if (t.game_object != o.get()) return "transform of " + o->Path() + " names another object";
        if (t.parent) {
            if (!live.count(t.parent->game_object)) return "parent of " + o->Path() + " is not a live object";
            if (std::count(t.parent->children.begin(), t.parent->children.end(), &t) != 1)
                return o->Path() + " is not listed once among its parent's children";
        }
        for (Transform* child : t.children) {
            if (!live.count(child->game_object)) return "child of " + o->Path() + " is not a live object";
            if (child->parent != &t) return "child " + child->game_object->Path() + " has another parent";
        }
        for (auto& c : o->components) {
            if (c->game_object != o.get()) return "component " + c->TypeName() + " of " + o->Path() + " names another owner";
            if (settled && c->destroyed && !o->destroyed) return "destroyed component " + c->TypeName() + " still on " + o->Path();
            auto it = registered.find(c.get());
            if (it == registered.end() || it->second != 1)
                return "component " + c->TypeName() + " of " + o->Path() + " registered " +
                       std::to_string(it == registered.end() ? 0 : it->second) + " times";
            ++owned;
        }
    }
    // Each owned component was found registered exactly once, so equal totals rule out strays: 10
    // owned against 11 registered means one entry has no live owner.
    if (owned != s.behaviours.size()) return "a registered behaviour belongs to no live object";
    struct StepList {
        const char* name;
        const std::vector<Component*>& list;
        std::uint8_t bit;
    };
    for (const StepList& step : {StepList{"FixedUpdate", s.fixed_updates, STEP_FIXED_UPDATE}, StepList{"Update", s.updates, STEP_UPDATE},
                                 StepList{"LateUpdate", s.late_updates, STEP_LATE_UPDATE}}) {
        size_t expected = 0;
        for (Component* c : s.behaviours) expected += (c->step_callbacks & step.bit) != 0;
        // The right size, the right members and strictly rising serials together prove the list
        // exact: a duplicate would break the rising order, and a missing component the size.
        if (step.list.size() != expected) return std::string(step.name) + " list does not hold every component with the step";
        for (size_t i = 0; i < step.list.size(); ++i) {
            if (!registered.count(step.list[i]) || !(step.list[i]->step_callbacks & step.bit))
                return std::string(step.name) + " list holds a component it should not";
            if (i > 0 && step.list[i - 1]->serial >= step.list[i]->serial) return std::string(step.name) + " list is out of attach order";
        }
    }
    size_t typed = 0;
    for (size_t type = 0; type < s.by_type.size(); ++type) {
        const auto& list = s.by_type[type];
        typed += list.size();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!registered.count(list[i]) || list[i]->DynamicTypeId() != static_cast<int>(type))
                return "a component is kept under another class or belongs to no live object";
            // The order must be strict, so this also catches a component listed twice in its
            // class.
            if (i > 0 && !FindOrderLess(list[i - 1], list[i])) return "components of one class are out of find order";
        }
    }
    // Every entry was found registered under its own class and without repeats, so an equal total
    // means none is left out.
    if (typed != s.behaviours.size()) return "components by class do not hold every live component once";
    for (Component* c : s.pending_start)
        if (!registered.count(c)) return "a component waiting for Start belongs to no live object";
    for (Component* c : s.batch)
        if (!registered.count(c)) return "a component waiting in the awake batch belongs to no live object";
    return {};
}

}  // namespace platform
