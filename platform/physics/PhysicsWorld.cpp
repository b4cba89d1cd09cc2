/*
 * Keeps a Bullet world in step with the game's collider, rigid body and joint components, steps
 * it, and turns the results into transforms, contact messages and ray hits. Adding a component
 * just makes a record and raises a dirty flag; Sync later compares records with components,
 * rebuilds what differs and pushes poses into Bullet. Simulate runs Sync, the Bullet step,
 * WriteBack, GatherContacts and Deliver in that order, each working on what the one before left.
 * Bullet objects point back to an Owner inside a record, which is how contacts and ray hits find
 * their collider, so a record must outlive its Bullet object. Contacts are compared with those of
 * the last step, and events name colliders by handle because a handler may free them. Outside a
 * step a ray cast runs Sync as well.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::ContactEvent;
using physics_detail::HandleTable;
using physics_detail::JointRecord;
using physics_detail::Owner;
using physics_detail::TouchingPair;

namespace {

// A pair starts touching at this distance (negative is penetration) and
// keeps touching while Bullet keeps any contact point for it, so a body at
// rest does not flicker in and out of contact.
constexpr float ENTER_DISTANCE = 0.001f;
// The default distance of 1e30 is cut to this, since its square would overflow a float. Hit
// fractions are scaled by the cut length, so distances stay right.
constexpr float MAX_RAY_LENGTH = 1e6f;
// Floor for shape sizes, so that a zero size or a zero scale gives a tiny shape instead of a
// degenerate one.
constexpr float MIN_EXTENT = 1e-4f;
// Bullet reads mass 0 as "cannot be moved", so a dynamic body with zero or negative mass is given
// this instead.
constexpr float MIN_MASS = 1e-7f;

PhysicsWorld* instance = nullptr;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet multiplies friction and restitution of the two objects; the game's
// content expects the average.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction 0.6 against 0.2 gives 0.4, where the product would give 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Per-second drag as game content sets it, turned into Bullet's damping
// (the fraction of velocity lost per second at the fixed step).
btScalar DragToDamping(float drag, float dt) {
    if (drag <= 0.0f) return 0;
    // Bullet scales velocity by (1 - damping)^dt in a step, so this choice makes the factor for
    // one step 1 / (1 + drag * dt). With drag 1 and dt 0.02, keep is 1.02^-50 = 0.372, the damping
    // is 0.628, and a step keeps 1 / 1.02 = 98% of the velocity.
    double keep = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

// A layer outside 0 to 31 is in no mask, not even ALL_LAYERS; the range test also keeps the shift
// defined. With the default mask ~(1 << 2), layer 2 gives bit 0 and layer 3 gives bit 1.
bool LayerIn(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }

// Pose of a collider's shape in the world: its object's pose moved by the
// scaled centre.
void ShapeWorldPose(const Collider* c, Vec3& position, Quat& rotation) {
    // The centre is scaled axis by axis before it is turned: centre (1, 0, 0) on an object scaled
    // by 2 lies 2 units along the object's own x axis.
    const Transform& t = c->game_object->transform;
    rotation = t.Rotation();
    position = t.Position() + rotation * Vec3::Scale(t.LossyScale(), c->center);
}

// Decides which broadphase pairs may form. A refused pair gets no manifold, so it has neither
// contact response nor events. Once installed it replaces Bullet's test of group and mask bits,
// which is why objects here are added with the widest filter values.
class LayerFilter : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const Owner*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* o1 = static_cast<const Owner*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!o0 || !o1) return false;
        if (o0->body && o0->body == o1->body) return false;   // a body's own trigger
        if (!o0->body && !o1->body) return false;             // scenery never moves into scenery
        if (o0->trigger && o1->trigger) return false;
        return !world->LayersIgnore(o0->layer, o1->layer);
    }

private:
    // Not owned; the world owns this filter and frees it after the Bullet world that calls it.
    const PhysicsWorld* world;
};

// Gathers into the world's own list, so a ray cast allocates nothing once it has grown.
class AllHitsCallback : public btCollisionWorld::RayResultCallback {
public:
    // Clearing here means that a new cast discards the raw hits of the cast before it.
    explicit AllHitsCallback(std::vector<physics_detail::RawRayHit>& into) : hits(into) { hits.clear(); }
    bool hit_triggers = false;
    std::vector<physics_detail::RawRayHit>& hits;

    // The layer mask is left to RaycastAll: a body has one owner layer, while the colliders in its
    // compound may sit on objects with other layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const Owner*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        if (!o) return false;
        return hit_triggers || !o->trigger;
    }
    // For a convex child of a compound Bullet reports shape part -1 and puts the child's index in
    // the triangle field; a mesh triangle comes with a part of 0 or more. RaycastAll tells the two
    // apart by that sign, so both values are kept as they come.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        physics_detail::RawRayHit h;
        h.object = r.m_collisionObject;
        h.fraction = r.m_hitFraction;
        h.normal = normal_in_world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.shape_part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
        h.triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back(h);
        // The fraction stays at its initial 1, so the ray keeps its full length; returning the
        // hit's own fraction would make Bullet drop what lies behind it.
        return m_closestHitFraction;  // keep every hit
    }
};

void DeliverTo(GameObject* g, const std::function<void(Component*)>& call) {
    if (!g || g->IsDestroyed() || !g->ActiveInHierarchy()) return;
    // Indexes: a handler may add components.
    for (size_t i = 0; i < g->Components().size(); ++i) {
        // Asked just before the call, so a component that an earlier handler disabled gets no
        // message.
        Component* c = g->Components()[i].get();
        if (c->IsActiveAndEnabled()) call(c);
    }
}

}  // namespace

// ---------------------------------------------------------------- Lifetime

PhysicsWorld& PhysicsWorld::Get() {
    // Never freed: components may outlive static destruction order at exit.
    if (!instance) instance = new PhysicsWorld();
    return *instance;
}

// Lets a caller ask without creating the world, which Get would do.
bool PhysicsWorld::Exists() { return instance != nullptr; }

PhysicsWorld::PhysicsWorld() {
    // These two are Bullet globals, so they apply to any Bullet world in the process.
    gCalculateCombinedFrictionCallback = AverageFriction;
    gCalculateCombinedRestitutionCallback = AverageRestitution;
    CreateBulletWorld();
    // Room for a busy map's contacts and hits from the start: a frame with
    // more touching pairs than any before it would otherwise grow a list.
    constexpr size_t CONTACT_CAPACITY = 1024;
    for (auto* list : {&touching, &scratch_pairs, &next_touching, &contact_points}) list->reserve(CONTACT_CAPACITY);
    contact_keys.reserve(CONTACT_CAPACITY);
    for (auto* list : {&events, &delivering}) list->reserve(CONTACT_CAPACITY);
    raw_hits.reserve(64);
    closest_hits.reserve(64);
    seen_colliders.reserve(64);
    // Comes last, when the Bullet world and the lists are ready for a step.
    Engine::AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Unhooked first, so the engine holds no pointer to a world that is being taken apart.
    Engine::RemoveSystem(this);
    DestroyBulletWorld();
}

// Bullet's parts refer to each other by plain pointers and own nothing of each other, so they are
// built in the order of need and DestroyBulletWorld lets them go starting from the world.
void PhysicsWorld::CreateBulletWorld() {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
    // The gravity member outlives the Bullet world, so a value set earlier holds after a Reset.
    world->setGravity(ToBt(gravity));
    // Static scenery is updated by hand when it moves.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<LayerFilter>(this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
}

void PhysicsWorld::DestroyBulletWorld() {
    // Constraints go first because they refer to bodies, then the colliders' shapes and objects,
    // then the bodies themselves.
    for (auto& j : joints) DestroyJoint(j.get());
    for (auto& r : colliders) UnassignCollider(r.get());
    for (auto& b : bodies) {
        RemoveBodyFromWorld(b.get());
        // The components live on, so their record pointers are cleared before the records are
        // freed. AddBody and its siblings return early on a non-null pointer, and a Reset would
        // otherwise add nothing.
        if (b->rigidbody) b->rigidbody->record.ptr = nullptr;
    }
    for (auto& r : colliders)
        if (r->collider) r->collider->record.ptr = nullptr;
    for (auto& j : joints)
        if (j->joint) j->joint->record.ptr = nullptr;
    bodies.clear();
    colliders.clear();
    joints.clear();
    touching.clear();
    events.clear();
    // The world goes before the others: its destructor still uses the broadphase and the
    // dispatcher to drop the proxies of its objects.
    world.reset();
    filter.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
}

void PhysicsWorld::Reset() {
    // Components keep their places in the world, in their original order,
    // in a fresh Bullet world (which restarts Bullet's own counters).
    std::vector<Rigidbody*> b;
    std::vector<Collider*> c;
    std::vector<CharacterJoint*> j;
    // The component pointers are copied out because DestroyBulletWorld frees the records that hold
    // them.
    for (auto& r : bodies) b.push_back(r->rigidbody);
    for (auto& r : colliders) c.push_back(r->collider);
    for (auto& r : joints) j.push_back(r->joint);
    DestroyBulletWorld();
    CreateBulletWorld();
    // Ids restart with bodies first, then colliders, then joints: three bodies and two colliders
    // get 1 to 3 and 4 to 5. Colliders keep their order among themselves, which is what the
    // sorting of contacts and ray hits uses.
    next_id = 1;
    for (Rigidbody* x : b) AddBody(x);
    for (Collider* x : c) AddCollider(x);
    for (CharacterJoint* x : j) AddJoint(x);
}

// ---------------------------------------------------------------- Structure

PhysicsHandle HandleTable::Add(Component* item, Kind kind) {
    SLIDEHAUL_ASSERT(item != nullptr);
    std::uint32_t index;
    if (!free_slots.empty()) {
        // The slot freed last is used first; its generation was moved on when it was freed, so the
        // new handle differs from the old one.
        index = free_slots.back();
        free_slots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].item = item;
    slots[index].kind = kind;
    return {index, slots[index].generation};
}

void HandleTable::Remove(PhysicsHandle h) {
    bool live = h.generation != 0 && h.index < slots.size() && slots[h.index].generation == h.generation;
    SLIDEHAUL_ASSERT(live && "removing a stale physics handle");
    // If the assert lets execution go on, a stale handle changes nothing. Pushing its slot a
    // second time would later give the slot to two components at once.
    if (!live) return;
    Slot& s = slots[h.index];
    s.item = nullptr;
    // A slot at generation 3 moves to 4, so an old handle with generation 3 no longer matches; the
    // wrap past the largest value skips 0.
    if (++s.generation == 0) s.generation = 1;  // 0 names nothing
    free_slots.push_back(h.index);
}

// A handle lasts from creation to destruction of the component, while a record exists just between
// the Add and Remove calls.
void PhysicsWorld::ColliderCreated(Collider* c) { c->handle = handles.Add(c, HandleTable::COLLIDER); }
void PhysicsWorld::BodyCreated(Rigidbody* b) { b->handle = handles.Add(b, HandleTable::BODY); }
// This list also holds joints that have no record, so that BodyDestroyed can clear their pointers
// too.
void PhysicsWorld::JointCreated(CharacterJoint* j) { all_joints.push_back(j); }

void PhysicsWorld::ColliderDestroyed(Collider* c) {
    // Must come before the handle is removed: EndPairsOf copies the handle into exit events, and
    // the record goes while the component can still be named.
    RemoveCollider(c);
    handles.Remove(c->handle);
}

void PhysicsWorld::BodyDestroyed(Rigidbody* b) {
    RemoveBody(b);
    // Joints keep a plain pointer for content to set; none outlives its body.
    for (CharacterJoint* j : all_joints)
        if (j->connected_body == b) {
            j->connected_body = nullptr;
            // Tells a joint whose body was freed from one that never had a body. The latter is
            // tied to the world; CreateJoint leaves the former without a constraint.
            j->connected_body_lost = true;
        }
    handles.Remove(b->handle);
}

void PhysicsWorld::JointDestroyed(CharacterJoint* j) {
    if (j->record.ptr) RemoveJoint(j);
    std::erase(all_joints, j);
}

// The record is found through a pointer in the component, without a search; null means that the
// component is not in the world.
ColliderRecord* PhysicsWorld::FindRecord(const Collider* c) const { return c->record.ptr; }
BodyRecord* PhysicsWorld::FindRecord(const Rigidbody* b) const { return b->record.ptr; }
JointRecord* PhysicsWorld::FindRecord(const CharacterJoint* j) const { return j->record.ptr; }

// Makes no Bullet object yet. The dirty flag has ResolveStructure find the body above the collider
// and build the shape at the next Sync, so the order in which an object's components are added
// does not matter. A second call does nothing.
void PhysicsWorld::AddCollider(Collider* c) {
    if (c->record.ptr) return;
    auto r = std::make_unique<ColliderRecord>();
    r->collider = c;
    // Bodies, colliders and joints share one counter. The copy in the component is what contact
    // pairs and ray hits are sorted by.
    r->id = c->id = next_id++;
    c->record.ptr = r.get();
    colliders.push_back(std::move(r));
    structure_dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ColliderRecord* r = c->record.ptr;
    if (!r) return;
    // Must run while the collider still exists: the touching list holds plain pointers, and
    // GatherContacts would read the handle through them for the exit.
    EndPairsOf(c);
    UnassignCollider(r);
    c->record.ptr = nullptr;
    std::erase_if(colliders, [r](const std::unique_ptr<ColliderRecord>& p) { return p.get() == r; });
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->record.ptr) return;
    auto r = std::make_unique<BodyRecord>();
    r->rigidbody = b;
    r->id = next_id++;
    // Records sit behind unique_ptr, so this address, and that of the owner given to Bullet, stays
    // put when the bodies vector grows.
    r->owner.body = r.get();
    b->record.ptr = r.get();
    bodies.push_back(std::move(r));
    // Also has existing colliders looked at again: those below the new body stop being scenery and
    // join it.
    structure_dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    BodyRecord* r = b->record.ptr;
    if (!r) return;
    // Destroys the constraints but keeps the joint records, so a joint can be made again when its
    // body returns.
    DestroyJointsOf(r);
    // Its colliders become scenery or join a body further up.
    std::vector<ColliderRecord*> owned = r->shapes;
    owned.insert(owned.end(), r->triggers.begin(), r->triggers.end());
    // The loop walks a copy because UnassignCollider erases from the body's own two lists.
    for (ColliderRecord* c : owned) UnassignCollider(c);
    RemoveBodyFromWorld(r);
    if (r->body) {
        // Hand the motion back so a body enabled again carries on from here.
        b->pending_velocity = FromBt(r->body->getLinearVelocity());
        b->pending_angular_velocity = FromBt(r->body->getAngularVelocity());
    }
    b->record.ptr = nullptr;
    std::erase_if(bodies, [r](const std::unique_ptr<BodyRecord>& p) { return p.get() == r; });
    // The next Sync finds a new owner for the colliders released above, or makes them scenery.
    structure_dirty = true;
}

void PhysicsWorld::AddJoint(CharacterJoint* j) {
    if (j->record.ptr) return;
    auto r = std::make_unique<JointRecord>();
    r->joint = j;
    r->id = next_id++;
    j->record.ptr = r.get();
    joints.push_back(std::move(r));
    // The constraint is made late in Sync, once both bodies are built and placed.
    structure_dirty = true;
}

void PhysicsWorld::RemoveJoint(CharacterJoint* j) {
    JointRecord* r = j->record.ptr;
    if (!r) return;
    DestroyJoint(r);
    j->record.ptr = nullptr;
    std::erase_if(joints, [r](const std::unique_ptr<JointRecord>& p) { return p.get() == r; });
}

// Nearest body going up, starting at the collider's own object. A disabled body, or one without a
// record, is passed over, so the collider may belong to a body further up.
Rigidbody* PhysicsWorld::FindOwner(const Collider* c) const {
    for (const Transform* t = &c->game_object->transform; t; t = t->Parent())
        for (auto& comp : t->game_object->Components()) {
            auto* b = dynamic_cast<Rigidbody*>(comp.get());
            if (b && b->record.ptr && b->IsActiveAndEnabled()) return b;
        }
    return nullptr;
}

Rigidbody* PhysicsWorld::OwnerBody(const Collider* c) const {
    // An assigned record holds the answer, null for scenery included. Before the next Sync has
    // assigned the collider, the hierarchy is searched instead.
    if (c->record.ptr && c->record.ptr->assigned) return c->record.ptr->body ? c->record.ptr->body->rigidbody : nullptr;
    return FindOwner(c);
}

void PhysicsWorld::ResolveStructure() {
    if (!structure_dirty) return;
    // Lowered before the work, because UnassignCollider raises it again when it takes a collider
    // off a body. The following Sync then makes one more pass, which finds nothing to change.
    structure_dirty = false;
    for (auto& r : colliders) {
        Rigidbody* owner = FindOwner(r->collider);
        BodyRecord* want = owner ? owner->record.ptr : nullptr;
        if (r->assigned && r->body == want) continue;
        UnassignCollider(r.get());
        // Set before AssignCollider, which chooses between a body part, a trigger riding on a body
        // and scenery by this pointer.
        r->body = want;
        AssignCollider(r.get());
    }
    // Runs after the colliders are settled, so a body that gained several shapes is rebuilt once.
    for (auto& b : bodies)
        if (b->shape_dirty || !b->in_world) RebuildBody(b.get());
    // Gives joints without a constraint another try, since a missing body may be there now.
    joints_pending = true;
}

void PhysicsWorld::BuildShape(ColliderRecord* r, Vec3 scale, bool as_hull) {
    Collider* c = r->collider;
    // Freed from the outside in: the shape reads the inner tree, the tree reads the interface, and
    // the interface reads the mesh arrays. Callers must have taken the shape out of the Bullet
    // world before.
    r->shape.reset();
    r->inner_shape.reset();
    r->mesh_interface.reset();
    r->mesh.reset();
    r->mesh_as_hull = as_hull;
    Vec3 s = Abs(scale);
    float p[4];
    c->ShapeParams(p);
    switch (c->ShapeKind()) {
        case BoxCollider::KIND: {
            // The first three parameters are full edge lengths: an edge of 2 at scale 3 gives a
            // half extent of 3, and an edge of 0 gives 0.00005.
            Vec3 half{std::max(p[0] * s.x, MIN_EXTENT) * 0.5f, std::max(p[1] * s.y, MIN_EXTENT) * 0.5f, std::max(p[2] * s.z, MIN_EXTENT) * 0.5f};
            r->shape = std::make_unique<btBoxShape>(ToBt(half));
            break;
        }
        case SphereCollider::KIND:
            // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 at scale (1,
            // 2, 1) becomes 1.
            r->shape = std::make_unique<btSphereShape>(std::max(p[0] * std::max({s.x, s.y, s.z}), MIN_EXTENT));
            break;
        case CapsuleCollider::KIND: {
            int dir = std::clamp(static_cast<int>(p[2]), 0, 2);
            float along = dir == 0 ? s.x : dir == 1 ? s.y : s.z;
            float across = dir == 0 ? std::max(s.y, s.z) : dir == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            float radius = std::max(p[0] * across, MIN_EXTENT);
            // The height parameter includes both caps, while Bullet wants the distance between the
            // cap centres. Height 2 with radius 0.5 leaves 1; height 1 with radius 0.5 leaves 0,
            // which is a sphere.
            float cylinder = std::max(p[1] * along - 2.0f * radius, 0.0f);
            if (dir == 0) r->shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (dir == 1) r->shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            else r->shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            break;
        }
        case MeshCollider::KIND: {
            auto* mc = static_cast<MeshCollider*>(c);
            const MeshData* m = mc->mesh.get();
            // The indices are checked one by one because Bullet reads positions through them
            // without a bounds check.
            bool valid = m && !m->positions.empty() && m->indices.size() >= 3 && m->indices.size() % 3 == 0 &&
                         std::all_of(m->indices.begin(), m->indices.end(), [m](std::uint32_t i) { return i < m->positions.size(); });
            if (!valid) {
                Log::Warning("MeshCollider on " + c->game_object->Path() + ": no usable mesh (needs positions and whole triangles)");
                r->shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Keeps the mesh alive with the record: the triangle interface below reads the
            // position and index arrays in place and makes no copy.
            r->mesh = mc->mesh;
            if (as_hull) {
                auto hull = std::make_unique<btConvexHullShape>(&m->positions[0].x, static_cast<int>(m->positions.size()), sizeof(Vec3));
                hull->setLocalScaling(ToBt(s));
                r->shape = std::move(hull);
                break;
            }
            r->mesh_interface = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m->indices.size() / 3), reinterpret_cast<int*>(const_cast<std::uint32_t*>(m->indices.data())),
                static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(m->positions.size()),
                const_cast<btScalar*>(&m->positions[0].x), static_cast<int>(sizeof(Vec3)));
            // At unit scale the tree is the shape itself; any other scale needs a wrapper around
            // it, so the tree is built from unscaled points in both cases.
            auto bvh = std::make_unique<btBvhTriangleMeshShape>(r->mesh_interface.get(), true);
            if (scale == Vec3::One()) {
                r->shape = std::move(bvh);
            } else {
                // Mirrored axes keep their sign so the triangles stay where the mesh is drawn.
                r->shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
                // The scaled shape holds just a pointer to the tree, so the record owns both.
                r->inner_shape = std::move(bvh);
            }
            break;
        }
        default:
            r->shape = std::make_unique<btEmptyShape>();
    }
    r->shape->setUserPointer(r);
    // From here on the values the shape was built from are noted; ColliderChanged compares the
    // component with them to decide on a rebuild.
    r->kind = c->ShapeKind();
    r->scale_version = 0;
    std::copy(p, p + 4, r->params);
    r->source = c->ShapeSource();
    r->center = c->center;
    r->scale = scale;
    r->trigger = c->is_trigger;
    r->friction = c->friction;
    r->bounciness = c->bounciness;
}

// Expects r->body to be set and nothing to be assigned yet. A solid collider on a body just joins
// the body's list, for RebuildBody to use; scenery and triggers get a Bullet object of their own.
void PhysicsWorld::AssignCollider(ColliderRecord* r) {
    Collider* c = r->collider;
    Vec3 scale = c->game_object->transform.LossyScale();
    bool hull = false;
    // Triangle meshes work in Bullet for things that do not move under the solver, so a dynamic
    // body's mesh becomes a convex hull. Scenery, body triggers on a kinematic body and the like
    // keep their triangles unless marked convex.
    if (c->ShapeKind() == MeshCollider::KIND)
        hull = static_cast<MeshCollider*>(c)->convex || (r->body && !r->body->rigidbody->is_kinematic);
    BuildShape(r, scale, hull);
    r->owner = Owner{r->body, r, c->is_trigger, c->game_object->layer};
    r->assigned = true;
    if (r->body && !c->is_trigger) {
        r->body->shapes.push_back(r);
        // Id order makes the compound's child order, and the collider that gives the body its
        // friction, independent of the order of assignment.
        std::sort(r->body->shapes.begin(), r->body->shapes.end(), [](auto* a, auto* b) { return a->id < b->id; });
        r->body->shape_dirty = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(r->shape.get());
    object->setUserPointer(&r->owner);
    object->setFriction(c->friction);
    object->setRestitution(c->bounciness);
    int flags = 0;
    // Contacts are still found for such an object, but the solver does not push anything with
    // them.
    if (c->is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (r->body) {
        // A body's trigger rides along with it.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet skips a pair when both objects are asleep; an awake trigger goes on noticing
        // bodies at rest.
        object->setActivationState(DISABLE_DEACTIVATION);
        r->body->triggers.push_back(r);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Marked asleep, so a sleeping body lying on scenery costs no collision check.
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    Vec3 p;
    Quat q;
    ShapeWorldPose(c, p, q);
    // Set before the object is added, because Bullet computes its broadphase box from the pose at
    // that moment and does not refresh resting scenery afterwards.
    object->setWorldTransform(Pose(p, q));
    r->last_position = c->game_object->transform.Position();
    r->last_rotation = c->game_object->transform.Rotation();
    r->pose_version = 0;
    world->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    r->object = std::move(object);
}

// Takes the collider out of Bullet and frees its shape but keeps the record, ready for another
// AssignCollider. Without an assignment it does nothing.
void PhysicsWorld::UnassignCollider(ColliderRecord* r) {
    if (!r->assigned) return;
    if (r->object) {
        world->removeCollisionObject(r->object.get());
        r->object.reset();
    }
    if (BodyRecord* b = r->body) {
        // The erase finds something just for a solid collider; losing a trigger leaves the body's
        // shape as it was.
        if (std::erase(b->shapes, r)) b->shape_dirty = true;
        std::erase(b->triggers, r);
        if (b->shape_dirty && b->in_world) {
            // The body must not keep pointing at a shape about to be freed.
            RemoveBodyFromWorld(b);
            if (b->body) {
                if (!b->empty_shape) b->empty_shape = std::make_unique<btEmptyShape>();
                // The btRigidBody itself stays, with its velocity, and waits on an empty shape
                // outside the world until RebuildBody gives it a new one.
                b->body->setCollisionShape(b->empty_shape.get());
                b->compound.reset();
            }
        }
        structure_dirty = true;
    }
    r->assigned = false;
    r->body = nullptr;
    r->child_index = -1;
    r->shape.reset();
    r->inner_shape.reset();
    r->mesh_interface.reset();
    r->mesh.reset();
}

// Gives the body a shape made from its current colliders. An existing btRigidBody is kept and just
// changes its shape, so its velocity survives; a new one takes the pose of the transform.
void PhysicsWorld::RebuildBody(BodyRecord* b) {
    Rigidbody* rb = b->rigidbody;
    const Transform& t = rb->game_object->transform;
    Vec3 body_position = t.Position();
    Quat body_rotation = t.Rotation();
    RemoveBodyFromWorld(b);
    for (ColliderRecord* r : b->shapes)
        if (r->kind == MeshCollider::KIND) {
            // Worked out again because the body may have switched between kinematic and dynamic
            // since the mesh was assigned.
            bool hull = static_cast<MeshCollider*>(r->collider)->convex || !rb->is_kinematic;
            if (hull != r->mesh_as_hull) BuildShape(r, r->scale, hull);
        }
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    bool single = b->shapes.size() == 1 && b->shapes[0]->collider->game_object == rb->game_object &&
                  b->shapes[0]->collider->center == Vec3::Zero();
    // A lone centred collider on the body's own object needs no compound. The owner then names it
    // directly, and contacts and ray hits use that instead of a child index.
    b->owner.collider = single ? b->shapes[0] : nullptr;
    if (single) {
        shape = b->shapes[0]->shape.get();
        b->shapes[0]->child_index = -1;
    } else if (!b->shapes.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->shapes.size()));
        Quat inverse = body_rotation.Inverse();
        for (size_t i = 0; i < b->shapes.size(); ++i) {
            ColliderRecord* r = b->shapes[i];
            Vec3 p;
            Quat q;
            ShapeWorldPose(r->collider, p, q);
            // Pose as seen from the body: with an unturned body at (5, 0, 0), a shape at (6, 1, 0)
            // gets (1, 1, 0).
            r->local_position = inverse * (p - body_position);
            r->local_rotation = (inverse * q).Normalized();
            // Child index and position in the shapes list are the same number. GatherContacts and
            // RaycastAll turn Bullet's child index into a collider this way, so the two orders
            // must not drift apart.
            r->child_index = static_cast<int>(i);
            compound->addChildShape(Pose(r->local_position, r->local_rotation), r->shape.get());
        }
        shape = compound.get();
    } else {
        // A body without solid colliders still needs some shape to be simulated and to fall.
        if (!b->empty_shape) b->empty_shape = std::make_unique<btEmptyShape>();
        shape = b->empty_shape.get();
    }
    if (!b->body) {
        // Mass 1 is a placeholder; ApplySettings below puts in the real mass and inertia.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setUserPointer(&b->owner);
        b->body->setWorldTransform(Pose(body_position, body_rotation));
        b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
        // Velocities that game code set before the Bullet body existed, or that RemoveBody saved,
        // take effect here once.
        b->body->setLinearVelocity(ToBt(rb->pending_velocity));
        b->body->setAngularVelocity(ToBt(rb->pending_angular_velocity));
        rb->pending_velocity = rb->pending_angular_velocity = Vec3::Zero();
        rb->velocity_set = rb->angular_velocity_set = false;
        b->last_position = body_position;
        b->last_rotation = body_rotation;
    } else {
        b->body->setCollisionShape(shape);
    }
    // Frees the former compound, so it must follow the call that points the body at its new shape.
    b->compound = std::move(compound);
    if (!b->shapes.empty()) {
        // Bullet has one friction and one restitution for a body, so the solid collider with the
        // lowest id decides.
        b->body->setFriction(b->shapes[0]->friction);
        b->body->setRestitution(b->shapes[0]->bounciness);
    }
    // Must be in place before the body is added, as the layer filter reads it when pairs form.
    b->owner.layer = b->layer = rb->game_object->layer;
    b->shape_dirty = false;
    b->mass = -1;  // mass properties depend on the shape
    ApplySettings(b);
    AddBodyToWorld(b);
}

void PhysicsWorld::AddBodyToWorld(BodyRecord* b) {
    if (b->in_world || !b->body) return;
    world->addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b->in_world = true;
    Rigidbody* rb = b->rigidbody;
    // Forces asked for while the body was outside the world were kept aside; they are applied once
    // and then cleared.
    if (rb->pending_force != Vec3::Zero()) b->body->applyCentralForce(ToBt(rb->pending_force));
    if (rb->pending_torque != Vec3::Zero()) b->body->applyTorque(ToBt(rb->pending_torque));
    rb->pending_force = rb->pending_torque = Vec3::Zero();
}

void PhysicsWorld::RemoveBodyFromWorld(BodyRecord* b) {
    if (!b->in_world) return;
    // The body keeps its velocity and settings while outside, so it can be added again as it was.
    world->removeRigidBody(b->body.get());
    b->in_world = false;
}

// Compares the component with what was last given to Bullet and changes just what differs, so an
// unchanged body costs a few comparisons. The record's values must follow each change, or the body
// would be woken at each Sync.
void PhysicsWorld::ApplySettings(BodyRecord* b) {
    Rigidbody* rb = b->rigidbody;
    btRigidBody* body = b->body.get();
    bool kinematic_changed = rb->is_kinematic != b->kinematic;
    if (kinematic_changed || rb->mass != b->mass) {
        // Bullet reads the static, kinematic and gravity flags when a body is added, so a body
        // that changes kind has to enter again.
        bool readd = kinematic_changed && b->in_world;
        if (readd) RemoveBodyFromWorld(b);
        int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (rb->is_kinematic) {
            // Mass 0 makes Bullet raise the static flag as well; the flags set next leave it out,
            // so this order matters.
            body->setMassProps(0, btVector3(0, 0, 0));
            body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Awake while game code moves it (SyncBodyPose wakes it on each
            // move); left in place it falls asleep like any resting body, so a
            // standing prop costs no collision checks against the scenery and
            // keeps nothing it touches awake.
            body->forceActivationState(ACTIVE_TAG);
            body->setDeactivationTime(0);
        } else {
            btScalar m = std::max(rb->mass, MIN_MASS);
            btVector3 inertia(0, 0, 0);
            // An empty shape cannot work out an inertia, and a zero one would stop the body from
            // turning. A tenth of the mass stands in: mass 2 gives 0.2 on each axis.
            if (body->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
                inertia = btVector3(1, 1, 1) * (m * btScalar(0.1));
            else
                body->getCollisionShape()->calculateLocalInertia(m, inertia);
            body->setCollisionFlags(flags);
            body->setMassProps(m, inertia);
            if (kinematic_changed) {
                // Leaving kinematic control starts from rest (or what game
                // code set since), not from the speed of the last scripted move.
                body->setLinearVelocity(rb->velocity_set ? ToBt(rb->pending_velocity) : btVector3(0, 0, 0));
                body->setAngularVelocity(rb->angular_velocity_set ? ToBt(rb->pending_angular_velocity) : btVector3(0, 0, 0));
                rb->pending_velocity = rb->pending_angular_velocity = Vec3::Zero();
                rb->velocity_set = rb->angular_velocity_set = false;
                body->applyCentralForce(ToBt(rb->pending_force));
                body->applyTorque(ToBt(rb->pending_torque));
                // Cleared here so that AddBodyToWorld, called below for a body entering again,
                // does not apply them a second time.
                rb->pending_force = rb->pending_torque = Vec3::Zero();
                body->forceActivationState(ACTIVE_TAG);
            }
            body->activate(true);
        }
        // Brings the world-space inertia in line with the new mass properties at the body's
        // current rotation.
        body->updateInertiaTensor();
        b->mass = rb->mass;
        b->kinematic = rb->is_kinematic;
        b->gravity = !rb->use_gravity;  // force the gravity pass below
        if (readd) AddBodyToWorld(b);
    }
    if (rb->drag != b->drag || rb->angular_drag != b->angular_drag) {
        // The damping formula divides by the step length, so a zero or negative setting falls back
        // to the built-in step.
        float dt = Time::fixed_delta_time > 0 ? Time::fixed_delta_time : Time::FIXED_DELTA_TIME;
        body->setDamping(DragToDamping(rb->drag, dt), DragToDamping(rb->angular_drag, dt));
        b->drag = rb->drag;
        b->angular_drag = rb->angular_drag;
    }
    if (rb->use_gravity != b->gravity) {
        int flags = body->getFlags();
        if (rb->use_gravity) {
            body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(ToBt(gravity));
        } else {
            // The flag is needed next to the zero gravity: without it Bullet would hand out the
            // world's gravity again when the body is added.
            body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        b->gravity = rb->use_gravity;
        body->activate(true);
    }
    if (rb->constraints != b->constraints) {
        int f = rb->constraints;
        // A factor of 0 removes motion along that axis: with just FREEZE_POSITION_Y set this is
        // (1, 0, 1).
        body->setLinearFactor(btVector3((f & Rigidbody::FREEZE_POSITION_X) ? 0 : 1, (f & Rigidbody::FREEZE_POSITION_Y) ? 0 : 1,
                                        (f & Rigidbody::FREEZE_POSITION_Z) ? 0 : 1));
        body->setAngularFactor(btVector3((f & Rigidbody::FREEZE_ROTATION_X) ? 0 : 1, (f & Rigidbody::FREEZE_ROTATION_Y) ? 0 : 1,
                                         (f & Rigidbody::FREEZE_ROTATION_Z) ? 0 : 1));
        b->constraints = f;
    }
    int layer = rb->game_object->layer;
    if (layer != b->layer) {
        // Pairs pass the layer filter only when they form: enter afresh.
        b->layer = b->owner.layer = layer;
        if (b->in_world) {
            RemoveBodyFromWorld(b);
            AddBodyToWorld(b);
        }
    }
}

// ---------------------------------------------------------------- Sync

bool PhysicsWorld::ColliderChanged(ColliderRecord* r) const {
    const Collider* c = r->collider;
    // Any difference leads to a full rebuild of the collider, friction and bounciness included.
    // The plain fields come first, as they are the cheapest to compare.
    if (c->center != r->center || c->is_trigger != r->trigger || c->friction != r->friction || c->bounciness != r->bounciness) return true;
    float p[4];
    c->ShapeParams(p);
    if (c->ShapeKind() != r->kind || !std::equal(p, p + 4, r->params) || c->ShapeSource() != r->source) return true;
    const Transform& t = c->game_object->transform;
    // A body's colliders move with it nearly every step: their scale is
    // compared outright; scenery's only when its transform changed.
    if (r->body) return t.LossyScale() != r->scale;
    std::uint64_t version = t.WorldVersion();
    if (version == r->scale_version) return false;
    if (t.LossyScale() != r->scale) return true;
    // Noted just when the scale proved equal, so scenery that stands still is settled next time by
    // comparing two numbers.
    r->scale_version = version;
    return false;
}

void PhysicsWorld::SyncBodyPose(BodyRecord* b) {
    Rigidbody* rb = b->rigidbody;
    Transform& t = rb->game_object->transform;
    Vec3 p = t.Position();
    Quat q = t.Rotation();
    // WriteBack leaves the pose it wrote in last_position and last_rotation, so a difference means
    // that something else has moved the object since then.
    bool moved = p != b->last_position || q != b->last_rotation;
    // A requested move wins over the transform, separately for position and rotation, so one may
    // come from a call and the other from the transform.
    Vec3 target_p = rb->has_pending_move ? rb->pending_move_position : p;
    Quat target_q = rb->has_pending_rotation ? rb->pending_move_rotation : q;
    // WriteBack reads this: a kinematic body's transform is written just when a call moved the
    // body.
    b->moved_by_call = rb->has_pending_move || rb->has_pending_rotation;
    rb->has_pending_move = rb->has_pending_rotation = false;
    if (!moved && target_p == p && target_q == q) return;
    btTransform pose = Pose(target_p, target_q.Normalized());
    b->body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the distance between its old interpolation
    // pose and its new pose, so the old one is left alone: 0.1 units in a step of 0.02 s give a
    // speed of 5, which carries over to what it touches. A dynamic body is placed, with no such
    // speed.
    if (!rb->is_kinematic) b->body->setInterpolationWorldTransform(pose);
    b->body->activate(true);
    world->updateSingleAabb(b->body.get());
    // The transform's own pose, not the target: a requested move reaches the transform later, in
    // WriteBack.
    b->last_position = p;
    b->last_rotation = q;
}

void PhysicsWorld::SyncColliderPose(ColliderRecord* r) {
    const Transform& t = r->collider->game_object->transform;
    if (!r->body) {
        std::uint64_t version = t.WorldVersion();
        // For scenery an unchanged version ends the work at once. A trigger that belongs to a body
        // skips both tests and is placed each time.
        if (version == r->pose_version) return;
        r->pose_version = version;
        Vec3 p = t.Position();
        Quat q = t.Rotation();
        if (p == r->last_position && q == r->last_rotation) return;
        r->last_position = p;
        r->last_rotation = q;
    }
    Vec3 p;
    Quat q;
    ShapeWorldPose(r->collider, p, q);
    r->object->setWorldTransform(Pose(p, q));
    world->updateSingleAabb(r->object.get());
}

// Order matters: changed shapes are dropped first, ResolveStructure rebuilds them, bodies take
// settings and poses, joints are made from those poses, and at last separate objects take their
// layer and pose. Called before a step and, outside one, before a ray cast.
void PhysicsWorld::Sync() {
    if (!world) return;
    // Syncing reads transforms and writes none: each one's world version is
    // checked once however many colliders hang below it.
    std::optional<Transform::UnchangingScope> unchanging;
    // Opened just when no such scope is open already, so a caller's own scope is left in charge.
    if (!Transform::UnchangingScope::Open()) unchanging.emplace();
    // Shapes whose parameters, scale or trigger flag changed are rebuilt.
    for (auto& r : colliders)
        if (r->assigned && ColliderChanged(r.get())) {
            UnassignCollider(r.get());
            // Needed for scenery, since UnassignCollider raises the flag just for colliders that
            // belong to a body.
            structure_dirty = true;
        }
    ResolveStructure();
    for (auto& b : bodies) {
        if (!b->in_world) continue;
        // A switch between kinematic and dynamic can turn a mesh from triangles into a hull or
        // back, which needs a rebuild. RebuildBody applies the settings itself, hence the
        // either-or below.
        bool mesh_hull_stale = false;
        if (b->rigidbody->is_kinematic != b->kinematic)
            for (ColliderRecord* r : b->shapes) mesh_hull_stale |= r->kind == MeshCollider::KIND;
        if (mesh_hull_stale)
            RebuildBody(b.get());
        else
            ApplySettings(b.get());
        SyncBodyPose(b.get());
        if (b->compound) {
            // Child colliders moved by game code relative to their body.
            const Transform& t = b->rigidbody->game_object->transform;
            Quat inverse = t.Rotation().Inverse();
            Vec3 origin = t.Position();
            for (ColliderRecord* r : b->shapes) {
                // A collider on the body's own object can shift against it just by its centre or
                // scale, and ColliderChanged has already caught both.
                if (r->collider->game_object == b->rigidbody->game_object) continue;
                Vec3 p;
                Quat q;
                ShapeWorldPose(r->collider, p, q);
                Vec3 lp = inverse * (p - origin);
                Quat lq = (inverse * q).Normalized();
                if (lp == r->local_position && lq == r->local_rotation) continue;
                r->local_position = lp;
                r->local_rotation = lq;
                b->compound->updateChildTransform(r->child_index, Pose(lp, lq), true);
            }
        }
    }
    // Joints take their rest pose from where the bodies are now.
    if (joints_pending) {
        // Lowered before the tries; a joint that still cannot be made waits for the next structure
        // change.
        joints_pending = false;
        for (auto& j : joints)
            if (!j->constraint) CreateJoint(j.get());
    }
    for (auto& r : colliders) {
        if (!r->assigned || !r->object) continue;
        int layer = r->collider->game_object->layer;
        if (layer != r->owner.layer) {
            r->owner.layer = layer;
            // The layer filter is asked when a pair forms, so the object leaves the broadphase and
            // enters it again.
            world->removeCollisionObject(r->object.get());
            world->addCollisionObject(r->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        SyncColliderPose(r.get());
    }
}

// ---------------------------------------------------------------- Step

void PhysicsWorld::FixedStep(float dt) { Simulate(dt); }

void PhysicsWorld::Simulate(float dt) {
    if (!world || dt <= 0) return;
    // While this is set a ray cast skips its own Sync, which would change the world in the middle
    // of the step.
    stepping = true;
    Sync();
    for (auto& b : bodies)
        if (b->in_world) {
            // Saved for relative_velocity, as the solver changes the velocities during the step.
            b->velocity_before = FromBt(b->body->getLinearVelocity());
            b->angular_velocity_before = FromBt(b->body->getAngularVelocity());
            // A body that does not turn gets no gyroscopic impulse (it comes
            // out as exactly zero): the solver is spared working it out.
            // Damping, the only change before the solver, keeps zero at zero.
            int flags = b->body->getFlags();
            b->body->setFlags(b->angular_velocity_before == Vec3::Zero() ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                                                                          : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        }
    // With 0 substeps Bullet makes one step of exactly dt, with no splitting into fixed parts and
    // no interpolation.
    world->stepSimulation(dt, 0, dt);
    WriteBack();
    GatherContacts();
    // Lowered before Deliver, so a ray cast from a handler sees the changes that handlers have
    // made. Transforms are already written by then.
    stepping = false;
    Deliver();
}

void PhysicsWorld::WriteBack() {
    // Parents before children: a body's write moves the bodies below it, and
    // each of those then writes its own pose over that. Children moved only
    // because a body above them moved are not taken for moves by game code.
    write_order.clear();
    int deepest = 0;
    for (auto& b : bodies) {
        if (!b->in_world) continue;
        int depth = 0;
        for (const Transform* t = b->rigidbody->game_object->transform.Parent(); t; t = t->Parent()) ++depth;
        deepest = std::max(deepest, depth);
        write_order.emplace_back(depth, b.get());
    }
    // Without nested bodies the list order will do and the sort is skipped.
    if (deepest > 0) {
        // Counting sort by depth, which keeps equal depths in their order. Depths 1, 0, 2, 0 give
        // the starts 0, 2, 3 for depths 0, 1, 2, so the two roots go to places 0 and 1, depth 1 to
        // place 2 and depth 2 to place 3.
        depth_starts.assign(static_cast<size_t>(deepest) + 2, 0);
        for (const auto& entry : write_order) ++depth_starts[static_cast<size_t>(entry.first) + 1];
        for (size_t d = 1; d < depth_starts.size(); ++d) depth_starts[d] += depth_starts[d - 1];
        write_sorted.resize(write_order.size());
        for (const auto& entry : write_order) write_sorted[depth_starts[static_cast<size_t>(entry.first)]++] = entry;
        write_order.swap(write_sorted);
    }
    for (auto& [depth, b] : write_order) {
        Rigidbody* rb = b->rigidbody;
        Transform& t = rb->game_object->transform;
        // A kinematic body is where its transform says, unless moved by
        // call; a dynamic one where Bullet has it, asleep or not.
        bool write = rb->is_kinematic ? b->moved_by_call : (b->body->isActive() || depth > 0);
        b->moved_by_call = false;
        if (write) {
            const btTransform& pose = b->body->getWorldTransform();
            Vec3 p = FromBt(pose.getOrigin());
            Quat q = FromBt(pose.getRotation());
            if (p != t.Position()) t.SetPosition(p);
            if (q != t.Rotation()) t.SetRotation(q);
        }
        if (!write) continue;  // a kinematic body carried by its parent follows at the next step
        // Read back from the transform instead of taken from p: under a parent the trip through
        // local coordinates can alter the last bits, and SyncBodyPose would see that as a move by
        // game code.
        b->last_position = t.Position();
        b->last_rotation = t.Rotation();
        // Triggers are separate Bullet objects, so the step does not carry them along with the
        // body.
        for (ColliderRecord* r : b->triggers) SyncColliderPose(r);
    }
}

// ---------------------------------------------------------------- Contacts

void PhysicsWorld::GatherContacts() {
    contact_points.clear();
    // A lone collider is named by the owner. In a compound the index is the child's place in
    // shapes; an index outside the list falls back to the first shape.
    auto collider_of = [](const Owner* o, int index) -> Collider* {
        if (o->collider) return o->collider->collider;
        if (!o->body || o->body->shapes.empty()) return nullptr;
        if (index >= 0 && index < static_cast<int>(o->body->shapes.size())) return o->body->shapes[index]->collider;
        return o->body->shapes[0]->collider;
    };
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        // A manifold exists while two bounding boxes overlap; without points the colliders do not
        // touch.
        if (points == 0) continue;
        auto* o0 = static_cast<const Owner*>(m->getBody0()->getUserPointer());
        auto* o1 = static_cast<const Owner*>(m->getBody1()->getUserPointer());
        if (!o0 || !o1) continue;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* c0 = collider_of(o0, pt.m_index0);
            Collider* c1 = collider_of(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            TouchingPair pair;
            // The lower id becomes a, so a pair has the same key whichever way round Bullet lists
            // it.
            bool swap = c1->id < c0->id;
            pair.a = swap ? c1 : c0;
            pair.b = swap ? c0 : c1;
            pair.id_a = pair.a->id;
            pair.id_b = pair.b->id;
            pair.trigger = o0->trigger || o1->trigger;
            pair.distance = pt.getDistance();
            // Bullet's normal points from body 1 toward body 0.
            btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            // Points from b toward a after the swap, which Deliver relies on when it turns the
            // normal for each receiver.
            pair.normal_on_b = FromBt(normal);
            pair.point = FromBt(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            contact_points.push_back(pair);
        }
    }
    // Deepest point of each pair, pairs in id order. The sort moves small
    // keys, not the points; it compares the same fields, so equal keys end
    // up in the order a sort of the points themselves would give.
    contact_keys.clear();
    for (std::uint32_t k = 0; k < contact_points.size(); ++k) {
        const TouchingPair& p = contact_points[k];
        contact_keys.push_back({p.id_a, p.id_b, p.distance, k});
    }
    std::sort(contact_keys.begin(), contact_keys.end(), [](const physics_detail::ContactKey& x, const physics_detail::ContactKey& y) {
        if (x.id_a != y.id_a) return x.id_a < y.id_a;
        if (x.id_b != y.id_b) return x.id_b < y.id_b;
        return x.distance < y.distance;
    });
    scratch_pairs.clear();
    // The first key of each run is the deepest point: distances -0.02 and 0.001 for one pair leave
    // just the -0.02.
    for (size_t k = 0; k < contact_keys.size(); ++k)
        if (k == 0 || contact_keys[k].id_a != contact_keys[k - 1].id_a || contact_keys[k].id_b != contact_keys[k - 1].id_b)
            scratch_pairs.push_back(contact_points[contact_keys[k].point]);

    std::vector<TouchingPair>& next = next_touching;
    next.clear();
    // Walks two lists in id order side by side. With (1,2) and (3,4) touching before and (3,4) and
    // (5,6) found now, (1,2) exits, (3,4) stays without a message and (5,6) enters. Both lists
    // must be sorted, which building next in this order guarantees for the following step.
    size_t i = 0, j = 0;
    auto less = [](const TouchingPair& x, const TouchingPair& y) { return x.id_a != y.id_a ? x.id_a < y.id_a : x.id_b < y.id_b; };
    while (i < touching.size() || j < scratch_pairs.size()) {
        if (j == scratch_pairs.size() || (i < touching.size() && less(touching[i], scratch_pairs[j]))) {
            const TouchingPair& old = touching[i++];
            // The pair has no contact any more, so the exit carries the last known point and
            // normal and a zero velocity.
            events.push_back({old.trigger ? ContactEvent::TRIGGER_EXIT : ContactEvent::COLLISION_EXIT, old.a->handle, old.b->handle, old.point,
                              old.normal_on_b, Vec3{}});
        } else if (i == touching.size() || less(scratch_pairs[j], touching[i])) {
            const TouchingPair& now = scratch_pairs[j++];
            // Not stored either, so a pair 0.005 apart is tried again as new at the next step.
            if (now.distance > ENTER_DISTANCE) continue;
            // Speeds from before the step: the solver has already stopped the bodies.
            Vec3 rel = now.trigger ? Vec3::Zero() : VelocityBefore(now.a, now.point) - VelocityBefore(now.b, now.point);
            events.push_back({now.trigger ? ContactEvent::TRIGGER_ENTER : ContactEvent::COLLISION_ENTER, now.a->handle, now.b->handle, now.point,
                              now.normal_on_b, rel});
            next.push_back(now);
        } else {
            // Takes the newest point but skips the distance test, so a pair that has entered may
            // open slightly without an exit.
            next.push_back(scratch_pairs[j++]);
            ++i;
        }
    }
    touching.swap(next);
}

Vec3 PhysicsWorld::VelocityBefore(const Collider* c, Vec3 point) const {
    const ColliderRecord* r = c->record.ptr;
    if (!r || !r->body || !r->body->in_world) return Vec3::Zero();
    const BodyRecord* b = r->body;
    Vec3 arm = point - FromBt(b->body->getCenterOfMassPosition());
    // Speed of the body at the contact point: turning at (0, 0, 2) with an arm of (1, 0, 0) adds
    // (0, 2, 0). Scenery returned zero above.
    return b->velocity_before + Vec3::Cross(b->angular_velocity_before, arm);
}

void PhysicsWorld::EndPairsOf(const Collider* c) {
    for (const TouchingPair& p : touching)
        if (p.a == c || p.b == c)
            events.push_back({p.trigger ? ContactEvent::TRIGGER_EXIT : ContactEvent::COLLISION_EXIT, p.a->handle, p.b->handle, p.point,
                              p.normal_on_b, Vec3{}});
    // Dropped after the exits are queued, so GatherContacts does not send a second exit for the
    // same pair.
    std::erase_if(touching, [c](const TouchingPair& p) { return p.a == c || p.b == c; });
}

void PhysicsWorld::Deliver() {
    if (events.empty()) return;
    delivering.clear();
    // A handler that disables a collider adds exits to events while this loop runs. The swap keeps
    // the walked list unchanged, and those exits wait for the next Deliver.
    delivering.swap(events);
    // Handlers may destroy objects; stepped from plain code (no frame), the
    // lock keeps them until every message is out.
    Engine::TraversalLock lock;
    for (const ContactEvent& e : delivering) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = ColliderOf(side == 0 ? e.a : e.b);
            Collider* other = ColliderOf(side == 0 ? e.b : e.a);
            // Either collider may have been freed by an earlier handler.
            if (!self || !other || !self->game_object || !other->game_object) break;
            // Searched in the hierarchy because a collider that left the world after the contact
            // may have no record to ask.
            Rigidbody* self_body = FindOwner(self);
            Rigidbody* other_body = FindOwner(other);
            GameObject* receivers[2] = {self->game_object, nullptr};
            // A second receiver just for a collider on a child; otherwise the object would get the
            // message twice.
            if (self_body && self_body->game_object != self->game_object) receivers[1] = self_body->game_object;
            std::function<void(Component*)> call;
            Collision collision;
            if (e.kind == ContactEvent::COLLISION_ENTER || e.kind == ContactEvent::COLLISION_EXIT) {
                collision.other = other_body ? other_body->game_object : other->game_object;
                collision.other_collider = other;
                collision.point = e.point;
                // Side 0 is a, and the stored normal points toward a, so the other side gets the
                // opposite. The velocity below turns the same way: a ball falling at 5 sees (0,
                // -5, 0), the ground sees (0, 5, 0).
                collision.normal = side == 0 ? e.normal_on_b : -e.normal_on_b;
                collision.relative_velocity = side == 0 ? e.relative_velocity : -e.relative_velocity;
            }
            switch (e.kind) {
                case ContactEvent::TRIGGER_ENTER: call = [other](Component* c) { c->OnTriggerEnter(other); }; break;
                case ContactEvent::TRIGGER_EXIT: call = [other](Component* c) { c->OnTriggerExit(other); }; break;
                case ContactEvent::COLLISION_ENTER: call = [&collision](Component* c) { c->OnCollisionEnter(collision); }; break;
                case ContactEvent::COLLISION_EXIT: call = [&collision](Component* c) { c->OnCollisionExit(collision); }; break;
            }
            for (GameObject* g : receivers) DeliverTo(g, call);
        }
    }
    delivering.clear();
}

// ---------------------------------------------------------------- Joints

void PhysicsWorld::CreateJoint(JointRecord* j) {
    CharacterJoint* cj = j->joint;
    Rigidbody* own = cj->game_object->GetComponent<Rigidbody>();
    // An early return leaves the record without a constraint, and the joint is tried again after
    // the next structure change.
    if (!own || !own->record.ptr || !own->record.ptr->in_world) return;
    BodyRecord* a = own->record.ptr;
    BodyRecord* b = nullptr;
    if (!cj->connected_body && cj->connected_body_lost) return;
    if (cj->connected_body) {
        cj->connected_body_lost = false;
        SLIDEHAUL_ASSERT(BodyOf(cj->connected_body->handle) == cj->connected_body && "joint holds a freed body");
        if (!cj->connected_body->record.ptr || !cj->connected_body->record.ptr->in_world) return;
        b = cj->connected_body->record.ptr;
        // A constraint needs two different bodies, so a joint from a body to itself is not made.
        if (b == a) return;
    }
    Vec3 x = cj->axis.Normalized();
    if (x == Vec3::Zero()) x = Vec3::Right();
    // Removes the part of the swing axis that runs along x, so the frame is square: axis (1, 0, 0)
    // with swing axis (1, 1, 0) leaves y as (0, 1, 0).
    Vec3 y = cj->swing_axis - x * Vec3::Dot(cj->swing_axis, x);
    y = y.Normalized();
    if (y == Vec3::Zero()) y = std::fabs(x.y) < 0.9f ? Vec3::Cross(Vec3::Forward(), x).Normalized() : Vec3::Cross(x, Vec3::Right()).Normalized();
    Vec3 z = Vec3::Cross(x, y);
    // Bullet takes the values row by row, so x, y and z end up as the columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    // Bullet's bodies have no scale, so the anchor is given in scaled units.
    Vec3 anchor = Vec3::Scale(cj->anchor, cj->game_object->transform.LossyScale());
    btTransform rest_a(basis, ToBt(anchor));
    btTransform world_frame = a->body->getWorldTransform() * rest_a;
    btRigidBody& body_b = b ? *b->body : btTypedConstraint::getFixedBody();
    // Both frames describe the same place in the world at this moment, so the current pose counts
    // as zero for all joint angles. Without a second body the frame is the world frame itself.
    btTransform frame_b = b ? b->body->getWorldTransform().inverse() * world_frame : world_frame;

    // Bullet's twist range is symmetric; an uneven one turns frame A to its middle.
    float low = cj->low_twist_limit.limit, high = cj->high_twist_limit.limit;
    if (high < low) std::swap(low, high);
    // Limits of -20 and 70 degrees give a middle of 25 and a span of 45. Turning frame A back by
    // 25 makes Bullet's range of -45 to 45 mean -20 to 70 from the rest pose.
    float twist_centre = 0.5f * (low + high) * DEG2RAD;
    float twist_span = 0.5f * (high - low) * DEG2RAD;
    btTransform shifted_a = rest_a * btTransform(btQuaternion(btVector3(1, 0, 0), -twist_centre));

    auto c = std::make_unique<btConeTwistConstraint>(*a->body, body_b, shifted_a, frame_b);
    float swing1 = std::fabs(cj->swing1_limit.limit) * DEG2RAD;
    float swing2 = std::fabs(cj->swing2_limit.limit) * DEG2RAD;
    // Bullet: span 1 turns about the frame's z axis, span 2 about its y axis.
    float spring = cj->twist_limit_spring.spring > 0 ? cj->twist_limit_spring.spring : cj->swing_limit_spring.spring;
    float damper = cj->twist_limit_spring.spring > 0 ? cj->twist_limit_spring.damper : cj->swing_limit_spring.damper;
    if (spring > 0) {
        // A spring-damper limit as error reduction and constraint force mixing.
        float h = Time::fixed_delta_time > 0 ? Time::fixed_delta_time : Time::FIXED_DELTA_TIME;
        // With h 0.02, spring 100 and damper 3, h * spring is 2, so erp is 2 / 5 = 0.4 and cfm is
        // 1 / 5 = 0.2. A stiffer spring raises erp and lowers cfm.
        float erp = h * spring / (h * spring + std::max(damper, 0.0f));
        float cfm = 1.0f / (h * spring + std::max(damper, 0.0f));
        c->setLimit(swing2, swing1, twist_span, 1.0f, erp, 1.0f);
        // Axes 3 to 5 are the angular ones; the anchor point itself is not softened.
        for (int axis = 3; axis < 6; ++axis) c->setParam(BT_CONSTRAINT_CFM, cfm, axis);
    } else {
        c->setLimit(swing2, swing1, twist_span, 1.0f, 0.3f, 1.0f);
    }
    // The second argument switches off collision between the two linked bodies.
    world->addConstraint(c.get(), true);
    a->body->activate(true);
    if (b) b->body->activate(true);
    j->constraint = std::move(c);
    j->body_a = a;
    j->body_b = b;
    // The frame without the twist shift is kept, so that JointAngles measures from the rest pose.
    j->rest_frame_a = rest_a;
    j->frame_b = frame_b;
}

void PhysicsWorld::DestroyJoint(JointRecord* j) {
    if (!j->constraint) return;
    world->removeConstraint(j->constraint.get());
    // A sleeping body would hang in place after losing its joint, so both are woken.
    if (j->body_a && j->body_a->body) j->body_a->body->activate(true);
    if (j->body_b && j->body_b->body) j->body_b->body->activate(true);
    j->constraint.reset();
    j->body_a = j->body_b = nullptr;
    // The record stays, and the next Sync tries to make the constraint again unless the joint is
    // removed first.
    structure_dirty = true;
}

void PhysicsWorld::DestroyJointsOf(BodyRecord* b) {
    for (auto& j : joints)
        if (j->constraint && (j->body_a == b || j->body_b == b)) DestroyJoint(j.get());
}

bool PhysicsWorld::JointInWorld(const CharacterJoint* j) const { return j->record.ptr && j->record.ptr->constraint; }

Vec3 PhysicsWorld::JointAngles(const CharacterJoint* cj) const {
    const JointRecord* j = cj->record.ptr;
    if (!j || !j->constraint) return {};
    // Both joint frames in world space. They coincide at the rest pose, where the angles come out
    // as zero.
    btTransform wa = j->body_a->body->getWorldTransform() * j->rest_frame_a;
    btTransform wb = (j->body_b ? j->body_b->body->getWorldTransform() : btTransform::getIdentity()) * j->frame_b;
    // Frame A's rotation relative to frame B, split into twist about x and swing.
    btQuaternion rel = wb.getRotation().inverse() * wa.getRotation();
    // A quaternion and its negative are the same rotation; the one with positive w keeps the
    // angles between -180 and 180 degrees.
    if (rel.w() < 0) rel = -rel;
    float twist = 2.0f * std::atan2(static_cast<float>(rel.x()), static_cast<float>(rel.w()));
    btQuaternion twist_q(btVector3(1, 0, 0), twist);
    // Taking the twist off leaves a rotation with no x part, so y and z can be read as swing. A
    // pure twist of 90 degrees has x and w of 0.707, gives twist 90 and leaves zero swing.
    btQuaternion swing = rel * twist_q.inverse();
    if (swing.w() < 0) swing = -swing;
    float swing_y = 2.0f * std::atan2(static_cast<float>(swing.y()), static_cast<float>(swing.w()));
    float swing_z = 2.0f * std::atan2(static_cast<float>(swing.z()), static_cast<float>(swing.w()));
    return {twist * RAD2DEG, swing_y * RAD2DEG, swing_z * RAD2DEG};
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody* b) const {
    BodyRecord* r = b->record.ptr;
    return r && r->in_world ? r->body.get() : nullptr;
}

// ---------------------------------------------------------------- Queries

bool PhysicsWorld::Raycast(const Ray& ray, float max_distance, int layer_mask, bool hit_triggers, RaycastHit& hit) {
    // Runs the full query into a list kept by the world and takes its first entry, so layers and
    // triggers are treated alike in both forms. On a miss hit is left as it was.
    RaycastAll(ray, max_distance, layer_mask, hit_triggers, closest_hits);
    if (closest_hits.empty()) return false;
    hit = closest_hits.front();
    return true;
}

void PhysicsWorld::RaycastAll(const Ray& ray, float max_distance, int layer_mask, bool hit_triggers, std::vector<RaycastHit>& out) {
    out.clear();
    // Written with a negation so that a NaN distance is refused along with zero and negative ones.
    if (!world || !(max_distance > 0)) return;
    Vec3 dir = ray.direction.Normalized();
    if (dir == Vec3::Zero()) return;
    // During a step the world is used as it stands. Otherwise moves made by game code since the
    // last step are brought in first, so the ray meets objects where they are now.
    if (!stepping) {
        Sync();
        world->updateAabbs();  // poses written after the last step
    }
    float length = std::min(max_distance, MAX_RAY_LENGTH);
    btVector3 from = ToBt(ray.origin);
    btVector3 to = ToBt(ray.origin + dir * length);
    AllHitsCallback cb(raw_hits);
    cb.hit_triggers = hit_triggers;
    world->rayTest(from, to, cb);
    for (const physics_detail::RawRayHit& h : raw_hits) {
        auto* o = static_cast<const Owner*>(h.object->getUserPointer());
        ColliderRecord* r = o->collider;
        int triangle = -1;
        if (r) {
            if (h.shape_part >= 0) triangle = h.triangle;
        } else if (o->body && !o->body->shapes.empty()) {
            const auto& shapes = o->body->shapes;
            // Part -1 with an index inside the list is a convex child of the compound, in the
            // order that RebuildBody gave it.
            if (h.shape_part < 0 && h.triangle >= 0 && h.triangle < static_cast<int>(shapes.size())) {
                r = shapes[h.triangle];
            } else {
                // A triangle of a mesh inside a compound: the body's first mesh.
                for (ColliderRecord* s : shapes)
                    if (s->kind == MeshCollider::KIND && !s->mesh_as_hull) {
                        r = s;
                        break;
                    }
                if (!r) r = shapes[0];
                triangle = h.triangle;
            }
        }
        if (!r) continue;
        Collider* c = r->collider;
        // Tested here because the collider inside the body is known just now, and its own layer
        // may differ from the body's.
        if (!LayerIn(layer_mask, c->game_object->layer)) continue;
        if (c->is_trigger && !hit_triggers) continue;
        RaycastHit hit;
        hit.collider = c;
        hit.game_object = c->game_object;
        hit.rigidbody = r->body ? r->body->rigidbody : nullptr;
        // A fraction of 0.25 on a ray of length 40 is 10 units.
        hit.distance = h.fraction * length;
        hit.point = ray.origin + dir * hit.distance;
        Vec3 n = FromBt(h.normal).Normalized();
        // Turned to face the ray's origin, so a triangle struck from behind gives a usable normal.
        hit.normal = Vec3::Dot(n, dir) > 0 ? -n : n;
        if (r->kind == MeshCollider::KIND && !r->mesh_as_hull && r->mesh && triangle >= 0 &&
            static_cast<size_t>(triangle) * 3 + 2 < r->mesh->indices.size()) {
            hit.triangle_index = triangle;
            const MeshData& m = *r->mesh;
            // Needs one texture coordinate for each position, because both are read with the same
            // index.
            if (m.uvs.size() == m.positions.size()) {
                std::uint32_t i0 = m.indices[triangle * 3], i1 = m.indices[triangle * 3 + 1], i2 = m.indices[triangle * 3 + 2];
                // Undoes the object's pose and scale and then the centre, which gives the point in
                // the mesh's own coordinates, where the positions are.
                Vec3 local = c->game_object->transform.InverseTransformPoint(hit.point) - c->center;
                Vec3 e0 = m.positions[i1] - m.positions[i0], e1 = m.positions[i2] - m.positions[i0], d = local - m.positions[i0];
                float d00 = Vec3::Dot(e0, e0), d01 = Vec3::Dot(e0, e1), d11 = Vec3::Dot(e1, e1);
                float d20 = Vec3::Dot(d, e0), d21 = Vec3::Dot(d, e1);
                // Weights of the point in the triangle. For corners (0,0), (1,0), (0,1) and the
                // point (0.25, 0.5), v is 0.25, w is 0.5 and u the remaining 0.25. A triangle
                // without area gives 0 here, and the texture coordinate keeps its default.
                float denom = d00 * d11 - d01 * d01;
                if (std::fabs(denom) > 1e-20f) {
                    float v = (d11 * d20 - d01 * d21) / denom;
                    float w = (d00 * d21 - d01 * d20) / denom;
                    float u = 1.0f - v - w;
                    hit.texture_coord = m.uvs[i0] * u + m.uvs[i1] * v + m.uvs[i2] * w;
                }
            }
        }
        out.push_back(hit);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        // Equal distances are settled by id, so the result does not depend on the order in which
        // Bullet visits objects.
        return x.collider->id < y.collider->id;
    });
    // One hit per collider, the nearest.
    std::vector<const Collider*>& seen = seen_colliders;
    seen.clear();
    // Works because the list is sorted: the first hit seen for a collider is its nearest. The seen
    // list is captured by reference, so copies of the predicate share it.
    std::erase_if(out, [&seen](const RaycastHit& h) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) return true;
        seen.push_back(h.collider);
        return false;
    });
}

// ---------------------------------------------------------------- Settings

void PhysicsWorld::SetGravity(Vec3 g) {
    gravity = g;
    if (world) world->setGravity(ToBt(g));
    for (auto& b : bodies)
        if (b->body) b->body->activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        // Stored both ways, so either order of the layers gives the same answer: for 3 and 5,
        // entry 3 gets bit 5 and entry 5 gets bit 3.
        layer_ignore[a] |= 1u << b;
        layer_ignore[b] |= 1u << a;
    } else {
        layer_ignore[a] &= ~(1u << b);
        layer_ignore[b] &= ~(1u << a);
    }
    // Pairs pass the layer filter only when they form: objects of the two
    // layers re-enter the broadphase.
    if (!world) return;
    // Leaving and entering the world makes Bullet form the pairs anew, and the filter then judges
    // them by the rule just set.
    for (auto& body : bodies)
        if (body->in_world && (body->layer == a || body->layer == b)) {
            RemoveBodyFromWorld(body.get());
            AddBodyToWorld(body.get());
        }
    for (auto& r : colliders)
        if (r->object && (r->owner.layer == a || r->owner.layer == b)) {
            world->removeCollisionObject(r->object.get());
            world->addCollisionObject(r->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
}

bool PhysicsWorld::LayersIgnore(int a, int b) const {
    // A layer outside 0 to 31 has no rule, so it ignores nothing; the test also keeps the array
    // index and the shift in range.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layer_ignore[a] >> b) & 1u;
}

}  // namespace platform
