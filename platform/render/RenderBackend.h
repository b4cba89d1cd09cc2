// Executes a RenderFrame. The null back end draws nothing and counts; the GL
// back end draws through OpenGL 3.3 core or GLES 3.0.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace platform {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Execute(const RenderFrame& frame) = 0;
    // The screen as last drawn, RGBA rows from the top; false when nothing can be read.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual const char* Name() const = 0;
    int last_draw_calls = 0;
    int total_draw_calls = 0;
    int frames = 0;
};

class NullRenderBackend : public RenderBackend {
public:
    void Execute(const RenderFrame& frame) override;
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    const char* Name() const override { return "null"; }
};

}  // namespace platform
