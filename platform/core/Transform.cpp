/*
 * Walks the parent chain to turn local pose values into world ones and back, and edits the tree
 * that chain runs through. Position, rotation and scale are worked out afresh on each call, while
 * LocalToWorld keeps its matrix and tests it against the local values and the parent's version.
 * Those versions come from one counter shared by all transforms, so a rebuilt parent is noticed by
 * its children the next time they are asked.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace platform {

void Transform::SetParent(Transform* new_parent, bool world_position_stays) {
    SLIDEHAUL_ASSERT(new_parent != this);
    SLIDEHAUL_ASSERT(game_object != nullptr);
    // A live object under one on its way out would be left with a freed parent.
    SLIDEHAUL_ASSERT(!new_parent || !new_parent->game_object->destroyed || game_object->destroyed);
    // Setting the same parent again ends here, so sibling order stays and OnParentChanged is not
    // called.
    if (new_parent == this || new_parent == parent) return;
    if (new_parent && new_parent->game_object->destroyed && !game_object->destroyed) return;
    if (new_parent && new_parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose is read before the tree changes; afterwards the same calls would go through
    // the new parent.
    Vec3 wp = Position();
    Quat wr = Rotation();
    Vec3 ws = LossyScale();
    if (parent) std::erase(parent->children, this);
    parent = new_parent;
    if (parent) parent->children.push_back(this);
    if (world_position_stays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // Divides per axis: world scale 6 under a parent of scale 2 gives local 3. An axis where
        // the parent's scale is 0 takes the world scale as it is.
        local_scale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    if (game_object) game_object->OnParentChanged();
}

// Goes down one name per pass and takes the first child that matches, so a later sibling of the
// same name is not reached. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : at->children)
            if (c->game_object && c->game_object->name == head) {
                next = c;
                break;
            }
        at = next;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::SiblingIndex() const {
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

// The walk begins at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == ancestor) return true;
    return false;
}

Vec3 Transform::Position() const { return parent ? parent->TransformPoint(local_position) : local_position; }

void Transform::SetPosition(Vec3 world) { local_position = parent ? parent->InverseTransformPoint(world) : world; }

Quat Transform::Rotation() const { return parent ? (parent->Rotation() * local_rotation).Normalized() : local_rotation; }

void Transform::SetRotation(Quat world) { local_rotation = parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized(); }

Vec3 Transform::LossyScale() const { return parent ? Vec3::Scale(parent->LossyScale(), local_scale) : local_scale; }

Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 r = local_rotation * Vec3::Scale(p, local_scale) + local_position;
    return parent ? parent->TransformPoint(r) : r;
}

// Undoes TransformPoint from the root down: position, then rotation, then scale. With position 1,
// scale 2 and no rotation, 5 becomes 4 and then 2. An axis of zero scale gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    Vec3 r = local_rotation.Inverse() * (p - local_position);
    return {local_scale.x != 0 ? r.x / local_scale.x : 0, local_scale.y != 0 ? r.y / local_scale.y : 0,
            local_scale.z != 0 ? r.z / local_scale.z : 0};
}

namespace {
std::uint64_t last_world_version = 0;
std::uint32_t unchanging_scope = 0;   // 0: none open
std::uint32_t last_unchanging_scope = 0;

template <class V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace

Transform::UnchangingScope::UnchangingScope() {
    SLIDEHAUL_ASSERT(unchanging_scope == 0 && "unchanging scopes do not nest");
    // Skips 0 when the counter wraps, since 0 means that no scope is open.
    if (++last_unchanging_scope == 0) ++last_unchanging_scope;
    unchanging_scope = last_unchanging_scope;
}

Transform::UnchangingScope::~UnchangingScope() { unchanging_scope = 0; }

bool Transform::UnchangingScope::Open() { return unchanging_scope != 0; }

const Mat4& Transform::LocalToWorld() const {
    // Outside a scope this test fails, so each call checks the whole chain above.
    if (unchanging_scope != 0 && world.checked_in == unchanging_scope) return world.matrix;
    world.checked_in = unchanging_scope;
    // The parent is brought up to date first; its version, read next, would otherwise be stale and
    // a change higher up would be missed.
    const Mat4* parent_matrix = parent ? &parent->LocalToWorld() : nullptr;
    const std::uint64_t parent_version = parent ? parent->world.version : 0;
    // Bits, not values: a NaN is the same NaN, and -0 against 0 only costs a remake.
    const bool same_local = world.version != 0 && SameBits(world.position, local_position) && SameBits(world.rotation, local_rotation) &&
                            SameBits(world.scale, local_scale);
    if (same_local && world.parent == parent && world.parent_version == parent_version) return world.matrix;
    // A part carried by a moving object keeps its local matrix; only the product is new.
    if (!same_local) {
        world.local = Mat4::TRS(local_position, local_rotation, local_scale);
        world.position = local_position;
        world.rotation = local_rotation;
        world.scale = local_scale;
    }
    world.matrix = parent_matrix ? Mat4::Affine(*parent_matrix, world.local) : world.local;
    world.parent = parent;
    world.parent_version = parent_version;
    // A new number makes each child's stored parent_version differ, which forces its product to be
    // made again.
    world.version = ++last_world_version;
    return world.matrix;
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - Position();
    // Compares squared length, so a target within about 0.000001 units leaves the rotation alone.
    if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

}  // namespace platform
