// The Bullet world behind the physics components. Internal to this folder:
// only its .cpp files include this header (it pulls in Bullet).
//
// Index
//   Records      what the world keeps per body, collider and joint
//   Structure    adding and removing components; rebuilding shapes
//   Sync         settings and moved transforms into Bullet before a step
//   Step         simulate, write poses back
//   Contacts     touching pairs, enter/exit events, delivery
//   Queries      ray casts
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshData.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace physics_detail {

struct BodyRecord;

// Set as the user pointer of every Bullet collision object.
struct Owner {
    BodyRecord* body = nullptr;           // the body this object moves with
    struct ColliderRecord* collider = nullptr;  // the collider, when the object holds one shape
    bool trigger = false;
    int layer = 0;
};

// One hit as Bullet reports it, before it is matched to its collider.
struct RawRayHit {
    const btCollisionObject* object;
    float fraction;
    btVector3 normal;
    int shape_part;
    int triangle;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint64_t id = 0;
    BodyRecord* body = nullptr;           // null: static scenery
    bool assigned = false;                // owner resolved and shape in the world
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> inner_shape;   // scaled meshes wrap this one
    std::unique_ptr<btTriangleIndexVertexArray> mesh_interface;
    std::shared_ptr<const MeshData> mesh;            // kept alive while Bullet reads it
    bool mesh_as_hull = false;
    // Own collision object: static colliders and triggers.
    std::unique_ptr<btCollisionObject> object;
    Owner owner;
    int child_index = -1;                 // in the body's compound
    // What the shape was built from, to notice changes.
    int kind = 0;
    float params[4] = {0, 0, 0, 0};
    const void* source = nullptr;
    Vec3 center;
    Vec3 scale;
    bool trigger = false;
    float friction = 0, bounciness = 0;
    Vec3 last_position;
    Quat last_rotation;
    // World versions of the collider's transform when its scale and, for
    // scenery, its pose were last compared: the same version, nothing moved.
    std::uint64_t scale_version = 0;
    std::uint64_t pose_version = 0;
    Vec3 local_position;                  // relative to the body, for compound children
    Quat local_rotation;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty_shape;
    std::vector<ColliderRecord*> shapes;   // solid colliders making up the body
    std::vector<ColliderRecord*> triggers; // trigger colliders carried by the body
    Owner owner;
    bool in_world = false;
    bool shape_dirty = true;
    bool moved_by_call = false;           // MovePosition/MoveRotation this step
    // Settings as last applied to Bullet.
    float mass = -1, drag = -1, angular_drag = -1;
    bool kinematic = false, gravity = true;
    int constraints = -1;
    int layer = 0;
    // Pose as last written to (or read from) the transform.
    Vec3 last_position;
    Quat last_rotation;
    Vec3 last_scale;
    Vec3 velocity_before;                 // at the start of the current step
    Vec3 angular_velocity_before;
};

struct JointRecord {
    CharacterJoint* joint = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyRecord* body_a = nullptr;
    BodyRecord* body_b = nullptr;
    btTransform rest_frame_a;             // frame A before the twist-centre shift
    btTransform frame_b;
};

// Slots of live physics components. A slot's generation moves on when its
// component is freed, so handles handed out before never match again.
class HandleTable {
public:
    enum Kind { COLLIDER, BODY };
    PhysicsHandle Add(Component* item, Kind kind);
    void Remove(PhysicsHandle handle);
    Component* Get(PhysicsHandle handle, Kind kind) const {
        if (handle.generation == 0 || handle.index >= slots.size()) return nullptr;
        const Slot& s = slots[handle.index];
        return s.generation == handle.generation && s.kind == kind ? s.item : nullptr;
    }

private:
    struct Slot {
        Component* item = nullptr;
        std::uint32_t generation = 1;
        Kind kind = COLLIDER;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free_slots;
};

// Pairs hold live colliders only: a collider leaving the world ends its
// pairs first (EndPairsOf).
struct TouchingPair {
    std::uint64_t id_a = 0, id_b = 0;     // id_a < id_b
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    float distance = 0;
    Vec3 point;
    Vec3 normal_on_b;                     // points from b toward a
};

// Where one contact point sorts among the step's points.
struct ContactKey {
    std::uint64_t id_a = 0, id_b = 0;
    float distance = 0;
    std::uint32_t point = 0;              // index into the step's points
};

// Events outlive the step that made them, and a handler may free either
// collider before its turn: they name the colliders by handle.
struct ContactEvent {
    enum Kind { TRIGGER_ENTER, TRIGGER_EXIT, COLLISION_ENTER, COLLISION_EXIT };
    Kind kind;
    PhysicsHandle a;
    PhysicsHandle b;
    Vec3 point;
    Vec3 normal_on_b;
    Vec3 relative_velocity;               // a's minus b's at the point, before the step
};

}  // namespace physics_detail

class PhysicsWorld : public EngineSystem {
public:
    static PhysicsWorld& Get();
    static bool Exists();
    Collider* ColliderOf(PhysicsHandle h) const { return static_cast<Collider*>(handles.Get(h, physics_detail::HandleTable::COLLIDER)); }
    Rigidbody* BodyOf(PhysicsHandle h) const { return static_cast<Rigidbody*>(handles.Get(h, physics_detail::HandleTable::BODY)); }

    void FixedStep(float dt) override;
    void Simulate(float dt);
    void Reset();

    // Components report their lifecycle.
    void ColliderCreated(Collider* c);
    void ColliderDestroyed(Collider* c);
    void BodyCreated(Rigidbody* b);
    void BodyDestroyed(Rigidbody* b);
    void JointCreated(CharacterJoint* j);
    void JointDestroyed(CharacterJoint* j);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void AddJoint(CharacterJoint* j);
    void RemoveJoint(CharacterJoint* j);

    // Settings and transforms into Bullet; done before each step and query.
    void Sync();

    btRigidBody* BulletBody(const Rigidbody* b) const;
    Vec3 JointAngles(const CharacterJoint* j) const;
    bool JointInWorld(const CharacterJoint* j) const;
    Rigidbody* OwnerBody(const Collider* c) const;

    void RaycastAll(const Ray& ray, float max_distance, int layer_mask, bool hit_triggers, std::vector<RaycastHit>& out);
    // The nearest hit, through the world's own lists: allocates nothing once they have grown.
    bool Raycast(const Ray& ray, float max_distance, int layer_mask, bool hit_triggers, RaycastHit& hit);

    void SetGravity(Vec3 g);
    Vec3 Gravity() const { return gravity; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersIgnore(int a, int b) const;

    ~PhysicsWorld() override;

private:
    PhysicsWorld();
    void CreateBulletWorld();
    void DestroyBulletWorld();

    void ResolveStructure();
    Rigidbody* FindOwner(const Collider* c) const;
    void AssignCollider(physics_detail::ColliderRecord* r);
    void UnassignCollider(physics_detail::ColliderRecord* r);
    void BuildShape(physics_detail::ColliderRecord* r, Vec3 scale, bool as_hull);
    void RebuildBody(physics_detail::BodyRecord* b);
    void AddBodyToWorld(physics_detail::BodyRecord* b);
    void RemoveBodyFromWorld(physics_detail::BodyRecord* b);
    void ApplySettings(physics_detail::BodyRecord* b);
    void SyncBodyPose(physics_detail::BodyRecord* b);
    void SyncColliderPose(physics_detail::ColliderRecord* r);
    bool ColliderChanged(physics_detail::ColliderRecord* r) const;
    void CreateJoint(physics_detail::JointRecord* j);
    void DestroyJoint(physics_detail::JointRecord* j);
    void DestroyJointsOf(physics_detail::BodyRecord* b);

    void WriteBack();
    void GatherContacts();
    void EndPairsOf(const Collider* c);
    Vec3 VelocityBefore(const Collider* c, Vec3 point) const;
    void Deliver();

    physics_detail::ColliderRecord* FindRecord(const Collider* c) const;
    physics_detail::BodyRecord* FindRecord(const Rigidbody* b) const;
    physics_detail::JointRecord* FindRecord(const CharacterJoint* j) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    // In registration order, which fixes the order of every pass.
    std::vector<std::unique_ptr<physics_detail::BodyRecord>> bodies;
    std::vector<std::unique_ptr<physics_detail::ColliderRecord>> colliders;
    std::vector<std::unique_ptr<physics_detail::JointRecord>> joints;
    std::vector<std::pair<int, physics_detail::BodyRecord*>> write_order;
    // The same, ordered by depth (a counting sort: stable, linear, no allocation once grown).
    std::vector<std::pair<int, physics_detail::BodyRecord*>> write_sorted;
    std::vector<size_t> depth_starts;
    std::vector<physics_detail::TouchingPair> touching;
    std::vector<physics_detail::TouchingPair> contact_points;  // every point of the step
    std::vector<physics_detail::ContactKey> contact_keys;
    std::vector<physics_detail::TouchingPair> scratch_pairs;   // the deepest point of each pair
    std::vector<physics_detail::RawRayHit> raw_hits;   // ray casts gather here
    std::vector<RaycastHit> closest_hits;              // and Raycast sorts here
    std::vector<const Collider*> seen_colliders;       // a ray cast's colliders hit so far
    std::vector<physics_detail::ContactEvent> events;
    std::vector<physics_detail::ContactEvent> delivering;
    std::vector<physics_detail::TouchingPair> next_touching;  // swap buffer for touching
    physics_detail::HandleTable handles;
    std::vector<CharacterJoint*> all_joints;  // enabled or not, to let go of freed bodies
    std::uint64_t next_id = 1;
    bool structure_dirty = false;
    bool joints_pending = false;
    bool stepping = false;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t layer_ignore[32] = {};
};

}  // namespace platform
