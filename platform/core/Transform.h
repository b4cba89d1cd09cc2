// Position, rotation and scale of one object, local to its parent, with the
// parent/children tree of the scene. World values are derived on request;
// the world matrix is kept and made again only when the local values of this
// transform or of one above it changed, or its parent did.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

class Transform {
public:
    GameObject* game_object = nullptr;
    Vec3 local_position;
    Quat local_rotation;
    Vec3 local_scale = Vec3::One();

    Transform* Parent() const { return parent; }
    // Keeps the world pose when world_position_stays, else keeps the local values.
    void SetParent(Transform* new_parent, bool world_position_stays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children[index]; }
    const std::vector<Transform*>& Children() const { return children; }
    // Finds a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    bool IsChildOf(const Transform* ancestor) const;

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LocalEulerAngles() const { return local_rotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { local_rotation = Quat::Euler(degrees); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
    // Valid until this transform or one above it changes.
    const Mat4& LocalToWorld() const;

    // While one is alive no transform changes (the renderer gathering a
    // frame): each world matrix is checked against its sources once, not
    // once for every transform below it.
    class UnchangingScope {
    public:
        UnchangingScope();
        ~UnchangingScope();
        UnchangingScope(const UnchangingScope&) = delete;
        UnchangingScope& operator=(const UnchangingScope&) = delete;
        // Whether one is alive now (they do not nest).
        static bool Open();
    };
    // Changes whenever LocalToWorld() gives a new matrix; unique across transforms.
    std::uint64_t WorldVersion() const {
        LocalToWorld();
        return world.version;
    }

    void Translate(Vec3 world_delta) { SetPosition(Position() + world_delta); }
    void Rotate(Vec3 euler_degrees_local) { local_rotation = (local_rotation * Quat::Euler(euler_degrees_local)).Normalized(); }
    void LookAt(Vec3 world_target, Vec3 up = Vec3::Up());

private:
    friend class GameObject;
    friend class Engine;
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    // The world matrix and what it was made from. The local values are
    // public fields that game code sets directly, so a change is seen by
    // comparing them with the copies here, not by a flag their setters raise.
    struct WorldCache {
        Mat4 matrix;
        Mat4 local;                    // made from the local values below
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        const Transform* parent = nullptr;
        std::uint64_t parent_version = 0;
        std::uint64_t version = 0;   // 0: not made yet
        std::uint32_t checked_in = 0;  // the UnchangingScope it was last checked in
    };
    mutable WorldCache world;
};

}  // namespace platform
