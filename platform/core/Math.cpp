/*
 * Does the longer rotation, matrix and smoothing work behind the inline value types. The rotation
 * routines take quaternions to be of unit length, and those that blend or build one normalize the
 * result to keep it so. They lean on each other: RotateTowards measures with Angle and steps with
 * Slerp, Slerp hands close rotations to Lerp, and LookAt starts from TRS. Apart from the velocity
 * that SmoothDamp updates for its caller, no state is kept between calls.
 */
#include "platform/core/Math.h"

namespace platform {

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    float sinx = 2.0f * (w * x - y * z);
    sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
    float ex, ey, ez;
    // With pitch near 90 degrees up or down, yaw and roll turn about the same axis and can't be
    // told apart, so roll is set to zero and yaw carries the whole turn.
    if (std::fabs(sinx) > 0.9999f) {
        ex = std::copysign(PI / 2.0f, sinx);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinx);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    // Brings an angle into [0, 360): -90 becomes 270. Values within 0.0005 of a full turn become
    // 0, so a rounding error such as -0.0001 doesn't read as 359.9999.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    return {wrap(ex * RAD2DEG), wrap(ey * RAD2DEG), wrap(ez * RAD2DEG)};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the weights below would divide by
    // it; a straight blend is close enough there.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    // theta is half the rotation angle between a and b. For rotations 90 degrees apart and t =
    // 0.5, both weights are sin(22.5) / sin(45), about 0.541.
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-10f) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    // When up is parallel to forward their cross product vanishes, so another sideways axis is
    // needed. Looking straight up, Forward x f gives (-1, 0, 0); if f itself lies along Z, Right
    // is used.
    if (r.SqrLength() < 1e-10f) r = Vec3::Cross(Vec3::Forward(), f).SqrLength() > 1e-10f ? Vec3::Cross(Vec3::Forward(), f) : Vec3::Right();
    r = r.Normalized();
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root for a component that is well away from zero, so that s, four
    // times that component, is a sound divisor for the others. Identity has trace 3, giving s = 4
    // and w = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::fabs(Dot(a, b));
    // The dot product is the cosine of half the angle, hence the doubling. Angles below about 0.16
    // degrees count as zero, which lets RotateTowards land exactly on its target.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * RAD2DEG;
}

Quat Quat::RotateTowards(Quat from, Quat to, float max_degrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is one third. A negative limit is clamped by
    // Slerp and leaves the rotation at from.
    return Slerp(from, to, std::min(1.0f, max_degrees / angle));
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    // The first three columns are the scaled axes after rotation, so a point is scaled, then
    // rotated, then moved.
    Vec3 cx = q * Vec3{s.x, 0, 0};
    Vec3 cy = q * Vec3{0, s.y, 0};
    Vec3 cz = q * Vec3{0, 0, s.z};
    r.m[0] = cx.x; r.m[1] = cx.y; r.m[2] = cx.z; r.m[3] = 0;
    r.m[4] = cy.x; r.m[5] = cy.y; r.m[6] = cy.z; r.m[7] = 0;
    r.m[8] = cz.x; r.m[9] = cz.y; r.m[10] = cz.z; r.m[11] = 0;
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
    return r;
}

// Maps view space (camera looking along +Z) to GL clip space.
Mat4 Mat4::Perspective(float fov_y_degrees, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fov_y_degrees * DEG2RAD * 0.5f);
    // A new Mat4 is the identity; its leftover 1 in the corner would otherwise be added to w.
    for (float& v : r.m) v = 0;
    r.At(0, 0) = t / aspect;
    r.At(1, 1) = t;
    // With w set to view depth, these two entries map n to -1 and f to 1 after the divide. For n =
    // 1 and f = 3 they are 2 and -3: depth 1 gives -1 / 1, depth 3 gives 3 / 3.
    r.At(2, 2) = (f + n) / (f - n);
    r.At(2, 3) = -2.0f * f * n / (f - n);
    r.At(3, 2) = 1.0f;
    return r;
}

// View matrix of a camera at eye with the given rotation (forward +Z).
Mat4 Mat4::LookAt(Vec3 eye, Quat rotation) {
    Quat inv = rotation.Inverse();
    Mat4 r = TRS({}, inv, Vec3::One());
    // The view undoes the camera's move before its rotation, so the negated eye position must
    // itself be rotated.
    Vec3 t = inv * (-eye);
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Mat4 Mat4::Affine(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 3; ++row) {
            float s = a.At(row, 0) * b.At(0, c);
            s += a.At(row, 1) * b.At(1, c);
            s += a.At(row, 2) * b.At(2, c);
            // Column 3 of b ends in 1 and its other columns in 0, so a's translation enters only
            // here.
            if (c == 3) s += a.At(row, 3);
            r.At(row, c) = s;
        }
        r.At(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return r;
}

Mat4 Mat4::ScaledColumns(Vec3 s) const {
    Mat4 r = *this;
    const float f[3] = {s.x, s.y, s.z};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 4; ++row) r.At(row, c) = At(row, c) * f[c];
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A w near zero has no usable quotient, so the point is returned undivided.
    if (std::fabs(w) > 1e-12f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

namespace Mathf {

// Moves current towards target like a critically damped spring. The caller must keep velocity
// between calls, as it carries the motion from one step to the next.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt, float max_speed) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original_to = target;
    float max_change = max_speed * smooth_time;
    // Limiting the distance the spring sees limits its speed; target is then moved to match the
    // shortened distance.
    change = Clamp(change, -max_change, max_change);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the real target, or when it started there and did not rise above
    // it. The result snaps to the target and velocity becomes zero.
    if ((original_to - current > 0.0f) == (output > original_to)) {
        output = original_to;
        velocity = dt > 0 ? (output - original_to) / dt : 0.0f;
    }
    return output;
}

// Signed shortest turn, within [-180, 180]. From 350 to 10 the remainder is -340, which becomes
// 20.
float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

}  // namespace Mathf
}  // namespace platform
