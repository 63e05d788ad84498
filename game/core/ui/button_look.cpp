/*
 * Sets whether a button can be pressed and tints the image on its object to match; without an
 * image only the flag changes.
 */
#include "game/ui/button_look.h"

#include "engine/ui/graphic.h"

namespace game::ui {
namespace {

constexpr engine::Color kOffTint{0.55f, 0.55f, 0.6f, 1.0f};

} // namespace

void SetInteractable(engine::ui::Button& button, bool interactable) {
    button.interactable = interactable;
    if (auto* picture = button.object().GetComponent<engine::ui::Image>()) {
        picture->color = interactable ? engine::Color::White() : kOffTint;
    }
}

} // namespace game::ui
