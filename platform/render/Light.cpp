/*
 * Keeps the enabled lights in one list, oldest first, and offers the front one as the main light.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

void Light::RegisterType() {
    TypeBuilder<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadow_strength", &Light::shadow_strength)
        .Field("shadow_distance", &Light::shadow_distance);
}

Light* Light::Main() { return Lights().empty() ? nullptr : Lights().front(); }
void Light::OnEnable() { Lights().push_back(this); }
// With lights A and B enabled in that order, switching A off and on again leaves B as Main, since
// A rejoins at the back.
void Light::OnDisable() { std::erase(Lights(), this); }
Vec3 Light::Direction() const { return transform()->Forward().Normalized(); }

}  // namespace platform
