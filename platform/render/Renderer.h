// The drawing system of the engine: after LateUpdate it gathers what the
// enabled cameras see (mesh renderers by layer and culling mask, particles,
// lines, shadows), the screen overlays and the screen UI into a RenderFrame
// and hands it to a back end. Mesh renderers that share a mesh, sub-mesh and
// material textures become one instanced draw call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiDrawer.h"

namespace platform {

class Camera;
namespace render_detail {
struct DrawKey;
}

struct RenderStats {
    int draw_calls = 0;
    int triangles = 0;          // of the camera passes
    int shadow_triangles = 0;   // of the shadow maps' depth draws
    int instances = 0;          // of the camera passes
};

class Renderer : public EngineSystem {
public:
    static inline Renderer* instance = nullptr;
    static constexpr Color SKY_BLUE = {0.53f, 0.81f, 0.98f, 1.0f};
    // The regions of a mesh in sight are drawn in runs: two runs with fewer
    // triangles than this between them are drawn as one (a draw costs more
    // than these few triangles), and past MAX_REGION_RUNS runs per sub-mesh
    // (per mesh in the shadow map) the runs nearest each other are joined.
    static constexpr uint32_t REGION_GAP_DRAWN_THROUGH = 1024;
    static constexpr size_t MAX_REGION_RUNS = 12;

    // Draws with the back end (not owned); installs itself into the engine.
    explicit Renderer(RenderBackend* backend);
    ~Renderer() override;

    void AfterLateUpdate(float dt) override;
    void BeforeSceneUnload() override;
    // Builds the frame of the current scene without drawing it.
    void BuildFrame(RenderFrame& frame);
    // Builds and executes one frame.
    void Render();

    RenderBackend* Backend() const { return backend; }
    const RenderFrame& LastFrame() const { return frame; }
    const RenderStats& LastStats() const { return stats; }
    bool draw_ui = true;

private:
    void BuildCameraPass(RenderFrame& out, Camera* camera);
    // Sorts the opaque batch keys, reusing the last frame's order when the keys are the same.
    void SortKeysOf(const Camera* camera, std::vector<render_detail::DrawKey>& keys);
    RenderBackend* backend;
    RenderFrame frame;
    RenderStats stats;
    UiDrawer ui;
    std::vector<Camera*> cameras;   // reused each frame
    struct Scratch;
    std::unique_ptr<Scratch> scratch;
};

}  // namespace platform
