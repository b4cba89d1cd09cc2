// Turns the screen UI into triangles of a RenderFrame: canvases by sorting
// order, images (sprites of the atlas or named textures, colour, fill
// amount), labels (text baked at the pixel size it is drawn at), buttons
// (shown pressed while held), toggles and input fields. Texts are laid out
// once and kept until their text, size or width changes, so a steady frame
// allocates nothing.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/UiElement.h"

namespace platform {

class Canvas;

class UiDrawer {
public:
    void Build(RenderFrame& frame);
    void AddOverlays(RenderFrame& frame);
    // Texture ids of render targets that hold only a clear colour of no
    // alpha this frame (null: none): images and overlays showing one would
    // change no pixel and are left out.
    void SetSeeThroughTargets(const std::vector<int>* targets) { see_through = targets; }
    // Forgets the laid-out texts (their scene is going).
    void ClearTextCache() { texts.clear(); }

private:
    // A text as last laid out for one element.
    struct TextLayout {
        std::string text;                 // what it was laid out from
        int asked_pixel_size = 0;
        float width = -1;
        bool shrink_to_fit = false;
        int pixel_size = 0;               // drawn at (smaller when shrunk to fit)
        std::vector<GlyphQuad> glyphs;    // every line's, one after another
        std::vector<size_t> line_ends;    // end of each line in glyphs
        std::vector<float> line_widths;
    };
    void DrawCanvases(RenderFrame& frame);
    void DrawImageRect(RenderFrame& f, ScreenRect r, const std::string& sprite_name, Color c, float fill, int method);
    void DrawText(RenderFrame& f, const UiElement* owner, ScreenRect r, const std::string& text, float font_size_ref, Color color,
                  int alignment, bool outline, bool shrink_to_fit);
    const TextLayout& LayOut(const UiElement* owner, Font& font, const std::string& text, int pixel_size, float width,
                             bool shrink_to_fit);
    // Breaks `text` into lines no wider than max_width (a word longer than
    // that stands alone) into `wrap`, whose buffers are kept.
    void WrapLines(Font& font, const std::string& text, int pixel_size, float max_width);

    std::vector<Canvas*> canvases;
    std::vector<UiElement*> elements;
    std::vector<class ScreenOverlay*> overlays;
    const std::vector<int>* see_through = nullptr;
    std::unordered_map<const UiElement*, TextLayout> texts;
    struct Wrap {
        std::vector<std::string> lines;   // the first `count` are this text's
        size_t count = 0;
        std::string line, candidate;
    } wrap;
    std::string warned_sprite;   // the last missing sprite reported
};

}  // namespace platform
