// Camera set-up for image effects: asks the main camera for its depth,
// depth-and-normals and motion-vector pictures and, when the scene names a
// picture buffer, takes the buffer this object's camera draws into instead
// and sizes it to the screen.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Camera;
}

namespace world {

class ImageFXProcessor : public platform::Component {
public:
    platform::Camera* topCamera = nullptr;
    std::string render_texture;   // picture buffer name; empty: none

    void Start() override;
};

}  // namespace world
