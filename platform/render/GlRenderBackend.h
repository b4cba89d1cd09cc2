// Draws RenderFrames with OpenGL 3.3 core or OpenGL ES 3.0 (through libepoxy)
// on the context current when it is created. GL stays out of this header.
#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace platform {

class GlRenderBackend : public RenderBackend {
public:
    // Null (with the reason in error) when the shaders do not build.
    static std::unique_ptr<GlRenderBackend> Create(bool gles, std::string* error);
    // Compiles and links every program on the current context.
    static bool CompileShaders(bool gles, std::string* error);
    ~GlRenderBackend() override;

    void Execute(const RenderFrame& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    const char* Name() const override { return "gl"; }
    bool IsGles() const;
    // The camera passes that draw to the screen draw at this share of its
    // width and height (0.1 to 1) and are stretched to it; the UI is drawn
    // at the full size after them.
    void SetSceneScale(float scale);
    float SceneScale() const;

    struct Impl;

private:
    GlRenderBackend();
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
