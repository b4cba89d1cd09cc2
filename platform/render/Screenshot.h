// PNG files of what was drawn (stb_image_write).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class RenderBackend;

class Screenshot {
public:
    // RGBA rows from the top; alpha is written opaque.
    static bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string* error);
    // Reads the screen from the back end and writes it.
    static bool Capture(RenderBackend& backend, const std::string& path, std::string* error);
};

}  // namespace platform
