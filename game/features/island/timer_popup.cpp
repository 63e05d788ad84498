/*
 * Shows how long one building's reward still takes. TimerPopupOpen picks the building and fills
 * the texts and icon, Update refreshes the countdown while the popup is visible, and
 * TimerPopupClose stops that; index and popupVisible carry the state between them.
 */
#include "game/island/timer_popup.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "game/hud/screen_main.h"
#include "game/island/build.h"
#include "game/island/site_state.h"
#include "game/ui/popup_motion.h"
#include "game/ui/shown.h"

namespace game::island {
namespace {

std::string TwoDigits(int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

} // namespace

// 93784 seconds is 1 day, 2 hours, 3 minutes and 4 seconds and reads "01 days 02:03:04"; below
// 86400 the day part is left out.
std::string TimerPopup::TimeLeftText(float seconds) {
    // Halves to even, as the countdown's text always rounded; a damaged timer (NaN, beyond any day count) reads 0.
    const double rounded = std::nearbyint(static_cast<double>(seconds));
    const int64_t s = std::isfinite(rounded) && std::fabs(rounded) < 1e15 ? static_cast<int64_t>(rounded) : 0;
    const int64_t days = s / 86400;
    int64_t rest = s % 86400;
    const int64_t hours = rest / 3600;
    rest %= 3600;
    const int64_t minutes = rest / 60;
    // Under one second shows 0 even where rounding gives 1: 0.7 rounds to 1 but reads 00:00:00.
    const int64_t secs = seconds < 1 ? 0 : rest % 60;
    const std::string clock = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
    return s >= 86400 ? TwoDigits(days) + " days " + clock : clock;
}

void TimerPopup::Start() {
    motion().Hide(object());
}

void TimerPopup::Update() {
    if (popupVisible) {
        TimerUpdate(index);
    }
}

void TimerPopup::TimerPopupOpen(int32_t _index) {
    if (build == nullptr || _index < 0 || static_cast<size_t>(_index) >= build->buildings.size()) {
        return;
    }
    const Building& site = build->buildings[static_cast<size_t>(_index)];
    popupVisible = true;
    index = _index;
    // The popup opens from the button of the chosen building, so this changes with the index.
    openPosition = site.buildingButtonObject;
    if (const std::string* sprite =
            RewardIcons{build->softCurrencySprite, build->hardCurrencySprite, build->ballSprite}.Of(site.rewardType)) {
        ui::SetSprite(rewardImage, *sprite);
    }
    if (engine::ui::Label* first = firstText.get()) {
        first->text = "Your " + std::to_string(site.rewardValue);
    }
    // Run before the opening, so the popup does not appear with the previous building's time.
    TimerUpdate(_index);
    motion().OpenAndHold(object(), main);
}

// The index is ignored, since one popup serves all sites.
void TimerPopup::TimerPopupClose(int32_t /*_index*/) {
    popupVisible = false;
    motion().CloseAndRelease(object(), main);
}

void TimerPopup::TimerUpdate(int32_t _index) {
    if (engine::ui::Label* second = secondText.get()) {
        second->text = TimeLeftText(Timer(playerData, _index));
    }
}

} // namespace game::island
