// Hit-testing of screen UI: the front-most interactable element under the
// pointer takes the press (so it does not reach the board behind it) and is
// told of the release. Also the drawing order of canvases.
#pragma once

#include <vector>

namespace platform {

class UiElement;
class Canvas;

class UiSystem {
public:
    // Registers the UI types and the hit test with the input layer.
    static void Install();
    static bool HitTest(float x, float y, bool down);
    // Canvases from back to front (into out, cleared first), with their
    // visible elements in tree order (appended to out).
    static void CanvasesInDrawOrder(std::vector<Canvas*>& out);
    static void ElementsInDrawOrder(Canvas* canvas, std::vector<UiElement*>& out);
};

void RegisterUiTypes();

}  // namespace platform
