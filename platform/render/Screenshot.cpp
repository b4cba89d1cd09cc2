#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/render/RenderBackend.h"

namespace platform {

bool Screenshot::WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    std::vector<uint8_t> opaque = rgba;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Screenshot::Capture(RenderBackend& backend, const std::string& path, std::string* error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend.ReadPixels(rgba, w, h)) {
        if (error) *error = std::string("the ") + backend.Name() + " renderer has no pixels to read";
        return false;
    }
    return WritePng(path, rgba, w, h, error);
}

}  // namespace platform
