#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {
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
}

void UiSystem::Install() {
    RegisterUiTypes();
    Input::SetUiHitTest([](Vec2 p, bool down) { return HitTest(p.x, p.y, down); });
    static int listener = 0;
    if (!listener)
        listener = Engine::AddRemovedListener([](GameObject* g) {
            if (pressed && pressed->game_object == g) pressed = nullptr;
        });
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() {
    std::vector<Canvas*> canvases = Engine::FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sorting_order < b->sorting_order; });
    return canvases;
}

void UiSystem::ElementsInDrawOrder(Canvas* canvas, std::vector<UiElement*>& out) {
    std::vector<UiElement*> all;
    canvas->game_object->GetComponentsInChildren<UiElement>(all);
    for (UiElement* e : all)
        if (e->Visible() && e->GetCanvas() == canvas) out.push_back(e);
}

bool UiSystem::HitTest(float x, float y, bool down) {
    Vec2 p{x, y};
    if (!down) {
        if (!pressed) return false;
        UiElement* e = pressed;
        pressed = nullptr;
        e->PointerUp(e->Visible() && e->Rect().Contains(p));
        return true;
    }
    auto canvases = CanvasesInDrawOrder();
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
