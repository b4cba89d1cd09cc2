/*
 * Runs once at start: it adds picture requests to the main camera and makes sure the buffer behind
 * this object's camera exists at screen size.
 */
#include "world/ImageFXProcessor.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Texture.h"

namespace world {

void ImageFXProcessor::Start() {
    using platform::Camera;
    // The flags are or-ed in, so modes already requested stay on.
    if (Camera* main = Camera::Main()) main->depth_texture_mode |= Camera::DEPTH | Camera::DEPTH_NORMALS | Camera::MOTION_VECTORS;
    topCamera = game_object->GetComponent<Camera>();
    if (render_texture.empty()) return;
    render_texture = topCamera ? topCamera->target_texture : std::string();
    if (render_texture.empty()) return;
    const platform::Texture* buffer = platform::Texture::Find(render_texture);
    // A buffer that is already a render target of the right size is kept as it is.
    if (!buffer || !buffer->render_target || buffer->width != platform::Screen::width || buffer->height != platform::Screen::height)
        platform::Texture::CreateRenderTarget(render_texture, platform::Screen::width, platform::Screen::height);
}

}  // namespace world
