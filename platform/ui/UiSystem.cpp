/*
 * Routes screen presses to UI elements and lists canvases and elements in drawing order. Install
 * ties HitTest to the input layer; a press walks the drawing order backwards, so the front-most
 * element is asked first. The element that takes a press is remembered in pressed, and the next
 * release goes to it wherever the pointer is by then.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/StableSort.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RowLayout.h"
#include "platform/ui/ScreenCoverMark.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {
// Element holding the current press, not owned; null between presses. The listener in Install
// clears it when its object is removed.
UiElement* pressed = nullptr;
}

void RegisterUiTypes() {
    Canvas::RegisterType();
    UiElement::RegisterType();
    Label::RegisterType();
    Image::RegisterType();
    Button::RegisterType();
    Toggle::RegisterType();
    InputField::RegisterType();
    ScrollView::RegisterType();
    GridLayout::RegisterType();
    Mask::RegisterType();
    ScreenCoverMark::RegisterType();
    RowLayout::RegisterType();
}

void UiSystem::Install() {
    RegisterUiTypes();
    Input::SetUiHitTest([](Vec2 p, bool down) { return HitTest(p.x, p.y, down); });
    // Kept across calls so that a second Install does not add another listener.
    static int listener = 0;
    if (!listener)
        listener = Engine::AddRemovedListener([](GameObject* g) {
            if (pressed && pressed->game_object == g) pressed = nullptr;
        });
}

void UiSystem::CanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    Engine::FindObjectsOfType(out);
    StableSortInPlace(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sorting_order < b->sorting_order; });
}

void UiSystem::ElementsInDrawOrder(Canvas* canvas, std::vector<UiElement*>& out) {
    size_t first = out.size();
    canvas->game_object->GetComponentsInChildren<UiElement>(out);
    // Entries before first were in out already and stay untouched; elements answering to another
    // canvas are left to that one.
    out.erase(std::remove_if(out.begin() + static_cast<long>(first), out.end(),
                             [canvas](UiElement* e) { return !e->Visible() || e->GetCanvas() != canvas; }),
              out.end());
}

bool UiSystem::HitTest(float x, float y, bool down) {
    Vec2 p{x, y};
    if (!down) {
        if (!pressed) return false;
        UiElement* e = pressed;
        // Cleared before PointerUp, so whatever a click sets off finds no press still held.
        pressed = nullptr;
        // An element hidden during the press still gets its release, but as outside, so a Toggle
        // does not flip.
        e->PointerUp(e->Visible() && e->Rect().Contains(p));
        return true;
    }
    static std::vector<Canvas*> canvases;
    CanvasesInDrawOrder(canvases);
    std::vector<UiElement*> elements;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        elements.clear();
        ElementsInDrawOrder(*it, elements);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (!(*e)->raycast_target || !(*e)->Rect().Contains(p)) continue;
            if (!(*e)->Interactable()) return true;  // a panel in front blocks what is behind it
            pressed = *e;
            pressed->PointerDown();
            return true;
        }
    }
    return false;
}

}  // namespace platform
