/*
 * Draws each frame's duration as a bar in a scrolling graph and averages frames into a frame-rate
 * label. The monitor placed in a scene only sets up: its Start builds a lasting canvas, copies its
 * settings to a second monitor there and destroys itself. That second one, marked by created, does
 * the per-frame work. It fills two textures in turn while their images slide left under a mask, so
 * msCount, current and the image offsets must advance together, once per frame.
 */
#include "analytics/PerformanceMonitor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"

namespace {

constexpr platform::Color BAR_COLOR = {0.1f, 0.9f, 0.2f, 1.0f};
// Above the game's own screens.
constexpr int SORTING_ORDER = 1000;

platform::GameObject* Child(const char* name, platform::GameObject* parent) {
    return platform::Engine::CreateObject(name, &parent->transform);
}

}  // namespace

void PerformanceMonitor::RegisterType() {
    platform::TypeBuilder<PerformanceMonitor>("PerformanceMonitor")
        .Field("maxDeltaTime", &PerformanceMonitor::maxDeltaTime)
        .Field("fpsUpdateRate", &PerformanceMonitor::fpsUpdateRate)
        .Field("maxMsCount", &PerformanceMonitor::maxMsCount)
        .Field("backgroundColor", &PerformanceMonitor::backgroundColor);
}

const char* PerformanceMonitor::TextureName(int index) {
    return index == 0 ? "_performance_graph_0" : "_performance_graph_1";
}

namespace {

size_t MonitorCount() {
    std::vector<PerformanceMonitor*> monitors;
    platform::Engine::FindObjectsOfType(monitors, true);
    return monitors.size();
}

}  // namespace

void PerformanceMonitor::Awake() {
    // Counted before any of a scene's monitors starts and removes itself.
    if (!created) alone = MonitorCount() <= 1;
}

void PerformanceMonitor::Start() {
    // The working monitor gets a Start as well; without this return it would go on to destroy
    // itself.
    if (created) return;
    // Again at the start: one added after this one was set up counts too.
    alone = alone && MonitorCount() <= 1;
    // The canvas outlives scene loads, so a monitor in a scene loaded later finds it and adds no
    // second one.
    const bool overlay_exists = platform::Engine::Find(CANVAS_NAME, true) != nullptr;
    if (alone && !overlay_exists) {
        platform::GameObject* canvas_object = platform::Engine::CreateObject(CANVAS_NAME);
        platform::Engine::DontDestroyOnLoad(canvas_object);
        canvas_object->AddComponent<platform::Canvas>()->sorting_order = SORTING_ORDER;
        auto* monitor = canvas_object->AddComponent<PerformanceMonitor>();
        monitor->maxDeltaTime = maxDeltaTime;
        monitor->fpsUpdateRate = fpsUpdateRate;
        // At least one column, and set before BuildOverlay, which takes the texture and mask
        // widths from it.
        monitor->maxMsCount = std::max(1, maxMsCount);
        monitor->backgroundColor = backgroundColor;
        monitor->created = true;
        monitor->BuildOverlay();
    }
    platform::Engine::Destroy(this);
}

void PerformanceMonitor::BuildOverlay() {
    mask = Child("Mask", game_object);
    auto* mask_rect = mask->AddComponent<platform::Mask>();
    mask_rect->anchor = mask_rect->pivot = {0.0f, 0.0f};
    mask_rect->size = {static_cast<float>(maxMsCount), static_cast<float>(TEXTURE_HEIGHT)};
    for (int i = 0; i < 2; ++i) {
        textures[i] = platform::Texture::Create(TextureName(i), maxMsCount, TEXTURE_HEIGHT, backgroundColor);
        textures[i]->linear_filter = false;
        textures[i]->repeat = false;
        auto* image = Child("RawImage", mask)->AddComponent<platform::Image>();
        image->sprite = TextureName(i);
        image->anchor = image->pivot = {0.0f, 0.0f};
        image->size = mask_rect->size;
        // The texture drawn first enters from the right; the other is on show.
        image->offset = {i == 0 ? static_cast<float>(maxMsCount) : 0.0f, 0.0f};
        images[i] = image;
    }
    label = Child("Text", game_object)->AddComponent<platform::Label>();
    label->anchor = label->pivot = {0.5f, 1.0f};
    label->offset = {0.0f, -20.0f};
    label->size = {600.0f, 90.0f};
    // Reference pixels: the canvas scales them with the screen.
    label->font_size = 64.0f;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    label->outline = true;
    std::snprintf(label_text, sizeof label_text, "%.1f fps", 0.0);
    label->text = label_text;
}

void PerformanceMonitor::Update(float) {
    if (!created) return;
    const float unscaled_dt = platform::Time::unscaled_delta_time;
    UpdateLabel(unscaled_dt);
    DrawColumn(unscaled_dt);
    Scroll();
    HandleToggle();
}

void PerformanceMonitor::UpdateLabel(float unscaled_dt) {
    ++frameCount;
    deltaTime += unscaled_dt;
    const float interval = 1.0f / fpsUpdateRate;
    // With the default rate of 1 and frames of 0.25 s, four frames reach exactly 1.0 s and do not
    // pass; the fifth makes 1.25 s, and 5 / 1.25 shows 4.0 fps.
    if (deltaTime <= interval) return;
    fps = static_cast<float>(frameCount) / deltaTime;
    // Each update averages only the frames since the last one; the time that
    // came with them goes with them, so a slow frame is not counted twice.
    frameCount = 0;
    deltaTime = 0.0f;
    std::snprintf(label_text, sizeof label_text, "%.1f fps", static_cast<double>(fps));
    // Assigning into the label's own buffer: no allocation once it has grown.
    label->text.assign(label_text);
}

int PerformanceMonitor::BarRows(float frame_time) const {
    // Negated comparisons, so that NaN also gives 0 rows and a zero maxDeltaTime is not divided
    // by.
    if (!(frame_time > 0.0f) || !(maxDeltaTime > 0.0f)) return 0;
    // With maxDeltaTime at 0.1, a 0.02 s frame gives 0.02 * 600 / 0.1 = 120 rows. The cap is
    // applied while the value is still a double, so a huge one cannot overflow the int.
    const double rows = std::round(static_cast<double>(frame_time) * TEXTURE_HEIGHT / maxDeltaTime);
    return static_cast<int>(std::min(rows, static_cast<double>(TEXTURE_HEIGHT)));
}

void PerformanceMonitor::DrawColumn(float unscaled_dt) {
    platform::Texture* texture = textures[current];
    if (!texture) return;
    const int rows = BarRows(unscaled_dt);
    // The whole column is rewritten, background included, because the texture still holds the bars
    // of its previous pass.
    for (int y = 0; y < TEXTURE_HEIGHT; ++y) texture->SetPixel(msCount, y, y < rows ? BAR_COLOR : backgroundColor);
    texture->Apply();
    if (++msCount >= maxMsCount) {
        msCount = 0;
        current = 1 - current;
    }
}

// At width 300, image 0 starts at 300 and stands at 299 after the first frame, so its column 0
// shows at the right edge; column 1 lands there one frame later, at offset 298. Columns still to
// be redrawn lie beyond the mask.
void PerformanceMonitor::Scroll() {
    const float width = static_cast<float>(maxMsCount);
    for (platform::Image* image : images) {
        if (!image) continue;
        image->offset.x -= 1.0f;
        // At -300 an image has left the mask and jumps to 300, just as DrawColumn turns to its
        // texture again.
        if (image->offset.x <= -width) image->offset.x += 2.0f * width;
    }
}

void PerformanceMonitor::HandleToggle() {
    if (!mask || !platform::Input::PointerWentDown()) return;
    const platform::Vec2 p = platform::Input::PointerPosition();
    const float width = static_cast<float>(platform::Input::ScreenWidth());
    const float height = static_cast<float>(platform::Input::ScreenHeight());
    // Pointer y grows upward: on a 1080 x 1920 screen the corner is x up to 129.6 and y from
    // 1795.2. Only the mask is switched, so drawing and scrolling go on while the graph is hidden.
    if (p.x <= width * TOGGLE_WIDTH_SHARE && p.y >= height * (1.0f - TOGGLE_HEIGHT_SHARE)) mask->SetActive(!mask->ActiveSelf());
}

bool PerformanceMonitor::GraphShown() const { return mask && mask->ActiveSelf(); }

void PerformanceMonitor::OnDestroy() {
    if (!created) return;
    for (int i = 0; i < 2; ++i) {
        if (textures[i]) platform::Texture::Remove(TextureName(i));
        textures[i] = nullptr;
    }
}
