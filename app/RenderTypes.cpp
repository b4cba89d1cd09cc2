#include "app/Commands.h"

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace app {

void RegisterRenderTypes() {
    platform::MeshRenderer::RegisterType();
    platform::Light::RegisterType();
    platform::ParticleSystem::RegisterType();
    platform::LineRenderer::RegisterType();
    platform::Environment::RegisterType();
}

}  // namespace app
