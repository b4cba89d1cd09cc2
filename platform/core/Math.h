// Small value types of the engine: vectors, quaternions, colours, rays and
// the scalar helpers game code steps its timers and motions with. Angles
// given to or read from Euler helpers are in degrees (Y-up, left-handed in
// the sense that +Z is forward and +X is right, rotation order Z, X, Y).
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of each component; use a distance check where rounding matters.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector of length 1e-5 or less yields zero instead of a division by almost nothing, so the
    // result isn't always of unit length.
    Vec2 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing, but the limit must be squared too: 1e-10 here
    // stands for a length of 1e-5.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec3{}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result. Cross(Up, Forward) is Right,
    // which is the order LookRotation uses to build its axes.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not clamped, unlike in Mathf::Lerp: 1.5 goes half the distance beyond b.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float max_delta) {
        Vec3 d = target - current;
        float l = d.Length();
        // Returning target itself avoids overshoot and makes an equality test for arrival work.
        // The second check keeps the division below from a zero length when max_delta is negative.
        if (l <= max_delta || l < 1e-6f) return target;
        return current + d / l * max_delta;
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// A rotation as a quaternion with w as its scalar part, identity by default. Rotating vectors and
// Inverse are correct only at unit length, so normalize after arithmetic on the components.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    // The axis may have any length that isn't near zero. The quaternion holds half the angle: 90
    // degrees about Up gives (0, 0.707, 0, 0.707).
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.Normalized();
        float h = degrees * DEG2RAD * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation order Z, then X, then Y (degrees).
    static Quat Euler(Vec3 degrees) {
        // The rightmost factor acts on a vector first, so Z stands last. EulerAngles depends on
        // this same order.
        return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) * AngleAxis(degrees.z, Vec3::Forward());
    }
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    Vec3 EulerAngles() const;

    // a * b rotates by b first and then by a; swapping them generally gives another rotation.
    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same result as q * v * inverse(q) with two cross products. For 90 degrees about Up
    // and v = Forward, t is (1.414, 0, 0), and the sum (0, 0, 1) + (1, 0, 0) + (0, 0, -1) is
    // Right.
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // This is the conjugate, which equals the inverse only for a unit quaternion.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        // A quaternion too short to normalize becomes identity, so the result is still a valid
        // rotation.
        return l > 1e-8f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    // For unit quaternions this is the cosine of half the angle between them. A negative value
    // means one should be negated before blending.
    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static float Angle(Quat a, Quat b);
    static Quat RotateTowards(Quat from, Quat to, float max_degrees);
};

// Opaque white by default; the three-argument constructor also leaves alpha at 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Blends alpha along with the colour and doesn't clamp t, so values outside [0, 1]
    // extrapolate.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

struct Ray {
    Vec3 origin;
    Vec3 direction;
    // distance counts in lengths of direction, so it is a true distance only when direction has
    // unit length.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Column-major 4x4 matrix, as the GL back end expects.
struct Mat4 {
    // Starts as the identity. Each group of four is one column, which puts the translation in
    // m[12] to m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane);
    static Mat4 LookAt(Vec3 eye, Quat rotation);
    Mat4 operator*(const Mat4& o) const;
    // a * b for two matrices whose bottom rows are 0 0 0 1 (rotations, scales
    // and moves): the product's entries as operator* sums them, the bottom row
    // left out of the sums.
    static Mat4 Affine(const Mat4& a, const Mat4& b);
    // This matrix times a scale along x, y and z: its first three columns scaled.
    Mat4 ScaledColumns(Vec3 s) const;
    Vec3 MultiplyPoint(Vec3 p) const;     // with perspective divide
    // Leaves out the translation column and w, as suits directions and offsets, which have no
    // position.
    Vec3 MultiplyVector(Vec3 v) const;
    // Maps row and column to column-major storage: At(0, 3), the x translation, is m[12]. Indices
    // are not checked.
    float At(int row, int col) const { return m[col * 4 + row]; }
    float& At(int row, int col) { return m[col * 4 + row]; }
};

namespace Mathf {
// Expects lo <= hi; if they are reversed the result is hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works on a falling range: InverseLerp(10, 0, 2.5) is 0.75. Equal ends give 0 instead of
// dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float max_delta) {
    // Lands exactly on target when it is within reach, so repeated steps don't swing around it.
    if (std::fabs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// The tolerance is relative for magnitudes above 1 and a flat 1e-6 below: at 1000 it is about
// 0.001.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f); }
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt, float max_speed = 1e30f);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace Mathf

}  // namespace platform
