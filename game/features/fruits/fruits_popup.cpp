/*
 * Shows the player's fruits in a popup that starts hidden and is opened and closed through its
 * motion. Slots are refreshed at each opening, so counts changed while it was closed appear the
 * next time.
 */
#include "game/fruits/fruits_popup.h"

#include <string>

#include "engine/core/engine.h"
#include "game/hud/screen_main.h"

namespace game::fruits {

void FruitsPopup::Start() {
    motion().Hide(object());
}

void FruitsPopup::FruitsOpen() {
    motion().OpenAndHold(object(), main);
    const std::vector<Data::Fruit>& fruits = playerData.Fruits();
    // Stops at the shorter list, so extra fruits are not shown and extra slots keep their
    // contents.
    for (size_t i = 0; i < fruits.size() && i < popupFruits.size(); ++i) {
        if (engine::ui::Label* number = popupFruits[i].numberText.get()) {
            number->text = std::to_string(fruits[i].number);
        }
        if (engine::ui::Image* image = popupFruits[i].imageHolder.get()) {
            image->sprite = fruits[i].sprite;
        }
    }
}

void FruitsPopup::FruitsClose() {
    motion().CloseAndRelease(object(), main);
}

} // namespace game::fruits
