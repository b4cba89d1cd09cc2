// The scene graph and the frame loop. One engine per process, reached through
// static calls the way game code expects (Engine::Find..., Engine::Destroy).
//
// Index
//   Objects       CreateObject, Destroy, DontDestroyOnLoad, Instantiate
//   Lookup        FindObjectOfType, FindObjectsOfType, FindWithTag, Find
//   Scenes        LoadScene (deferred to the end of the frame), build order
//   Frame         Step: starts, fixed steps, pointer, Update, systems, LateUpdate, removal
//   Systems       per-step hooks of physics, animation, rendering, audio
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

// A part of the engine layer that runs at fixed points of each frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}       // after components' FixedUpdate
    virtual void AfterUpdate(float /*dt*/) {}     // after Update (animation controllers)
    virtual void AfterLateUpdate(float /*dt*/) {} // after LateUpdate (rendering)
    virtual void BeforeSceneUnload() {}
};

// Loads a scene by build index or path into the engine (the content layer).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool LoadSceneByPath(const std::string& path) = 0;
    virtual std::string PathOfBuildIndex(int build_index) const = 0;
    virtual int BuildIndexOfPath(const std::string& path) const = 0;
    // Creates a copy of an authored template; null (and one logged error) when it cannot.
    virtual GameObject* InstantiateTemplate(const std::string& path, Transform* parent) = 0;
};

struct SceneInfo {
    std::string path;   // e.g. "Scenes/Puzzle_levels/Level_001"
    std::string name;   // last path element, e.g. "Level_001"
    int build_index = -1;
    int handle = 0;
};

class Engine {
public:
    static GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Marks the object and its children (or the one component) destroyed at
    // once: lookups skip it, it gets no more steps and takes no new
    // components. The removal pass delivers OnDisable and OnDestroy (once
    // each) and frees it. That pass never runs while the engine is walking
    // objects and calling their code (a frame, a scene build, an activation,
    // a dispatch): it runs when the outermost such walk ends, that is at the
    // end of the frame, or at once when Destroy is called from plain code
    // between frames. A pointer to a destroyed object stays valid until then.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* object);

    static GameObject* Instantiate(const std::string& template_path, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& template_path, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Copies a live object and its children; references between copied components are remapped.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

    // The first (in the order of Objects(), then of each object's
    // components) live component of type T on an active object, or on any
    // object with include_inactive.
    template <class T>
    static T* FindObjectOfType(bool include_inactive = false) {
        if constexpr (std::is_base_of_v<Component, T> && StaticFromComponent<T>) {
            Component* first = nullptr;
            for (int type : TypesOfQuery(TypeIds::QueryIdOf<std::remove_cv_t<T>>()))
                for (Component* c : ComponentsOfType(type))
                    if (IsFound(c, include_inactive)) {
                        if (!first || FindOrderLess(c, first)) first = c;
                        break;
                    }
            return static_cast<T*>(first);
        } else {
            for (auto& o : Objects()) {
                if (o->destroyed || (!include_inactive && !o->ActiveInHierarchy())) continue;
                if (auto* c = o->GetComponent<T>()) return c;
            }
            return nullptr;
        }
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool include_inactive = false) {
        std::vector<T*> out;
        FindObjectsOfType(out, include_inactive);
        return out;
    }
    // Appends to out, so a caller stepping every frame can reuse its buffer.
    // The engine keeps its components by class, so this visits only the
    // classes that are a T.
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out, bool include_inactive = false) {
        if constexpr (std::is_base_of_v<Component, T> && StaticFromComponent<T>) {
            const std::vector<int>& types = TypesOfQuery(TypeIds::QueryIdOf<std::remove_cv_t<T>>());
            const size_t first = out.size();
            for (int type : types)
                for (Component* c : ComponentsOfType(type))
                    if (IsFound(c, include_inactive)) out.push_back(static_cast<T*>(c));
            if (types.size() > 1)
                std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                          [](const T* a, const T* b) { return FindOrderLess(a, b); });
        } else {
            for (auto& o : Objects()) {
                if (o->destroyed || (!include_inactive && !o->ActiveInHierarchy())) continue;
                for (auto& c : o->components)
                    if (!c->destroyed)
                        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
        }
    }
    static GameObject* Find(const std::string& name_or_path, bool include_inactive = false);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static const std::vector<std::unique_ptr<GameObject>>& Objects();
    static std::vector<GameObject*> RootObjects();

    // Scenes. Loads replace every object not kept with DontDestroyOnLoad and
    // happen, like removals, when the outermost engine walk ends: at the end
    // of the current frame, or at once from plain code between frames.
    static void SetSceneSource(SceneSource* source);
    static SceneSource* GetSceneSource();
    static void LoadScene(int build_index);
    static void LoadScene(const std::string& path);
    static bool HasPendingLoad();
    static const SceneInfo& ActiveScene();
    // Called by the scene source while it builds a scene: objects it creates
    // until EndSceneBuild are the scene's; their Awake runs all together.
    static void BeginSceneBuild(const std::string& path, int build_index);
    static void EndSceneBuild();
    // For templates: objects created between these calls awake together at the end.
    static void BeginBatch();
    static void EndBatch();

    // One displayed frame of dt seconds (before time scale).
    static void Step(float dt);
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);
    // Runs at the start of each frame, before anything else (input sources).
    static void SetFrameBeginHook(std::function<void()> hook);
    // Receives the press on an object; set by the input layer.
    static void SetPointerDispatch(std::function<void()> dispatch);

    // Called for each object just before it is freed, so holders of plain
    // pointers (input, physics) can let go of it.
    static int AddRemovedListener(std::function<void(GameObject*)> listener);
    static void RemoveRemovedListener(int handle);

    // Removes everything, including kept objects (tests, shutdown).
    static void Reset();
    static int FrameCount();
    // Grows whenever an object or a component is created or destroyed: a
    // frame that leaves it unchanged kept the scene's structure as it was.
    static std::uint64_t StructureVersion();

    // Held by engine code while it walks objects and calls their components
    // (the engine's own passes, physics contacts, UI and input dispatch):
    // removals and scene loads wait until the outermost lock is released.
    class TraversalLock {
    public:
        TraversalLock();
        ~TraversalLock();
        TraversalLock(const TraversalLock&) = delete;
        TraversalLock& operator=(const TraversalLock&) = delete;
    };

    // Checks the engine's structure: parent and child links agree, every
    // live component is registered once, nothing destroyed is reachable
    // once the removal pass is done. Empty when sound, else the first
    // problem. Debug builds run it after every removal pass and scene load.
    static std::string Validate();

    // Sends OnEnable/Awake to components added while the object is active.
    static void ComponentAttached(Component* component);
    static void DispatchPointerDown(GameObject* object);
    static void DispatchPointerUp(GameObject* object);

private:
    friend class GameObject;
    friend class Component;
    // Live components by dynamic type id (TypeIds), each list in find order.
    static const std::vector<Component*>& ComponentsOfType(int dynamic_type);
    // The dynamic types that are of the query type, every live one decided.
    static const std::vector<int>& TypesOfQuery(int query);
    static bool FindOrderLess(const Component* a, const Component* b) {
        if (a->game_object->serial != b->game_object->serial) return a->game_object->serial < b->game_object->serial;
        return a->serial < b->serial;
    }
    static bool IsFound(const Component* c, bool include_inactive) {
        return !c->destroyed && !c->game_object->destroyed && (include_inactive || c->game_object->ActiveInHierarchy());
    }
    static void Register(Component* c);
    static void AwakeObjectTree(GameObject* object);
    // OnDisable to every component of an object going inactive and of its active children.
    static void DisableObjectTree(GameObject* object);
    static void EnableComponent(Component* c);
    static void DisableComponent(Component* c);
    static void RunPendingStarts();
    static void EndComponent(Component* c);
    static void RemoveDestroyed();
    static void PerformLoad();
};

}  // namespace platform
