#pragma once

#include "game/parts/screen_part.h"

namespace game::settings {

/// The settings popup (content/ui/settings_popup.json), opened from the gear at the top of the board
/// (content/ui/settings_button.json).
parts::ScreenPart SettingsPart();
/// The rules popup (content/ui/rules_popup.json), opened by the controls beside the draw ball and the card
/// (content/ui/rules_buttons.json) and from the settings. After the settings, so that it stands over them.
parts::ScreenPart RulesPart();
/// The consent popup (content/ui/gdpr_popup.json). After Main, whose start frees the screen, and before the board
/// tutorial, whose start locks it for its step: the popup's own start holds the screen only while it shows, so
/// neither undoes the other.
parts::ScreenPart ConsentPart();
/// The invitation to rate the game and the store's popup (content/ui/rating_popups.json), which the first bingo
/// celebration of a player brings.
parts::ScreenPart RatingPart();

} // namespace game::settings
