#include "app/Commands.h"

#include "platform/audio/ClipSynth.h"

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenOverlay.h"

namespace app {

void RegisterRenderTypes() {
    platform::MeshRenderer::RegisterType();
    platform::Light::RegisterType();
    platform::ParticleSystem::RegisterType();
    platform::LineRenderer::RegisterType();
    platform::Environment::RegisterType();
    platform::ScreenOverlay::RegisterType();
    // The sound clips are synthesised, not loaded: registered with the types
    // so headless runs and the sim know their names and lengths too.
    platform::ClipSynth::RegisterAll();
}

}  // namespace app
