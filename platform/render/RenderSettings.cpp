/*
 * Copies the ambient and fog values of an enabled component into static settings that the Renderer
 * reads again for each camera pass. The last Apply wins, and disabling a component restores
 * nothing.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

// Repeats the in-class initial values by hand; change both together.
void RenderSettings::Reset() {
    ambient = {0.55f, 0.6f, 0.7f, 1.0f};
    fog = false;
    fog_color = {0.75f, 0.88f, 0.98f, 1.0f};
    fog_start = 30.0f;
    fog_end = 90.0f;
}

void Environment::RegisterType() {
    TypeBuilder<Environment>("Environment")
        .Field("ambient", &Environment::ambient)
        .Field("fog", &Environment::fog)
        .Field("fog_color", &Environment::fog_color)
        .Field("fog_start", &Environment::fog_start)
        .Field("fog_end", &Environment::fog_end)
        .Operation("Apply", &Environment::Apply);
}

void Environment::Apply() {
    RenderSettings::ambient = ambient;
    RenderSettings::fog = fog;
    RenderSettings::fog_color = fog_color;
    RenderSettings::fog_start = fog_start;
    RenderSettings::fog_end = fog_end;
}

}  // namespace platform
