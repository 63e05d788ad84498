#pragma once

#include <string>

#include "engine/core/display_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

// Controllers set what their bound objects show; a bound object may be gone (its screen going), and then nothing
// happens.
namespace game::ui {

inline void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::string& sprite) {
    if (engine::ui::Image* shown = image.get()) {
        shown->sprite = sprite;
    }
}

inline void SetText(const engine::Ref<engine::ui::Label>& label, std::string text) {
    if (engine::ui::Label* shown = label.get()) {
        shown->text = std::move(text);
    }
}

inline void SetShown(const engine::ObjectHandle& object, bool shown) {
    if (engine::DisplayObject* target = object.get()) {
        target->SetActive(shown);
    }
}

} // namespace game::ui
