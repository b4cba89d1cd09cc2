// Developer overlay: a frame-time graph that scrolls one column per frame
// and a frame-rate label at the top of the screen. The component a scene
// carries builds the overlay once ("PerformanceMonitorCanvas", kept across
// scene loads), puts the working monitor on it and removes itself. A tap in
// the top-left corner shows or hides the graph.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Image;
class Label;
class Texture;
}  // namespace platform

class PerformanceMonitor : public platform::Component {
public:
    static constexpr const char* CANVAS_NAME = "PerformanceMonitorCanvas";
    static constexpr int TEXTURE_HEIGHT = 600;
    // The corner that toggles the graph: the left 12 % of the width, the top 6.5 % of the height.
    static constexpr float TOGGLE_WIDTH_SHARE = 0.12f;
    static constexpr float TOGGLE_HEIGHT_SHARE = 0.065f;

    float maxDeltaTime = 0.1f;    // the frame time that fills the graph's height
    float fpsUpdateRate = 1.0f;   // label updates per second
    int32_t maxMsCount = 300;     // graph columns per texture
    int32_t msCount = 0;          // the column drawn next
    float fps = 0.0f;
    float deltaTime = 0.0f;       // unscaled time gathered for the label
    int32_t frameCount = 0;       // frames gathered for the label
    platform::Color backgroundColor = {0.0f, 0.0f, 0.0f, 0.2f};
    bool created = false;

    static void RegisterType();
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Rows filled for a frame time: never more than the texture holds, so a
    // frame longer than maxDeltaTime fills the column and no more.
    int BarRows(float frame_time) const;
    bool GraphShown() const;
    // The texture drawn into now (0 or 1) and its name.
    int CurrentTexture() const { return current; }
    static const char* TextureName(int index);
    platform::Label* FpsLabel() const { return label; }
    platform::Image* GraphImage(int index) const { return images[index]; }

private:
    void BuildOverlay();
    void UpdateLabel(float unscaled_dt);
    void DrawColumn(float unscaled_dt);
    void Scroll();
    void HandleToggle();

    platform::Texture* textures[2] = {nullptr, nullptr};
    platform::Image* images[2] = {nullptr, nullptr};
    platform::GameObject* mask = nullptr;
    platform::Label* label = nullptr;
    int current = 0;
    bool alone = true;   // the only monitor when this one was set up
    char label_text[32] = {};
};
