/*
 * Shows the player's fruits in a popup: opening moves it in, refreshes its slots and makes the
 * game inactive, and closing reverses the move and makes the game active again.
 */
#include "game/fruits/fruits_popup.h"

#include <string>

#include "engine/core/engine.h"
#include "game/hud/screen_main.h"

namespace game::fruits {

void FruitsPopup::Start() {
    ui::HidePopup(object(), fruitsMenuCanvasGroup.get());
}

void FruitsPopup::FruitsOpen() {
    ui::MovePopup(engine().tweens(), object(), fruitsMenuCanvasGroup.get(), places, true);
    const std::vector<Data::Fruit>& fruits = playerData.Fruits();
    // Stops at the shorter list: with 5 fruits and 3 slots the first 3 are shown, and with 2
    // fruits the third slot keeps what it had.
    for (size_t i = 0; i < fruits.size() && i < popupFruits.size(); ++i) {
        if (engine::ui::Label* number = popupFruits[i].numberText.get()) {
            number->text = std::to_string(fruits[i].number);
        }
        if (engine::ui::Image* image = popupFruits[i].imageHolder.get()) {
            image->sprite = fruits[i].sprite;
        }
    }
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(true);
    }
}

void FruitsPopup::FruitsClose() {
    ui::MovePopup(engine().tweens(), object(), fruitsMenuCanvasGroup.get(), places, false);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->GameInnactive(false);
    }
}

} // namespace game::fruits
