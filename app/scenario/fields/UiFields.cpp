// Readable fields of the screen UI.
#include "app/scenario/ScenarioFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace app::scenario {
namespace {

// Registers readers for labels, buttons and images, using member pointers except for the colour,
// which is first turned into a list.
SLIDEHAUL_SCENARIO_FIELDS(UiFields) {
    ScenarioFields::Add("Label", "text", &platform::Label::text);
    ScenarioFields::Add("Button", "interactable", &platform::Button::interactable);
    ScenarioFields::Add("Image", "sprite", &platform::Image::sprite);
    ScenarioFields::Add("Image", "fill_amount", &platform::Image::fill_amount);
    // The order is red, green, blue, alpha, so a colour of 1, 0, 0, 0.5 reads as [1, 0, 0, 0.5].
    ScenarioFields::Add("Image", "color", [](const platform::Component& c) {
        platform::Color k = static_cast<const platform::Image&>(c).color;
        return nlohmann::json::array({k.r, k.g, k.b, k.a});
    });
}

}  // namespace
}  // namespace app::scenario
