#pragma once

#include <cstdint>
#include <string>

#include "engine/core/display_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/data/player_data.h"
#include "game/ui/popup_motion.h"

namespace game {
class ScreenMain;
}

namespace game::island {

class Build;

/// The small popup of a site's timer button: what the next reward pays and the time left until it, counted down
/// while it is open. It grows out of the tapped button.
class TimerPopup : public engine::Behaviour {
public:
    explicit TimerPopup(Data::PlayerData& playerData) : playerData(playerData) {}

    Data::PlayerData& playerData;

    // Set by the screen builder.
    engine::Ref<ScreenMain> main;
    Build* build = nullptr;
    engine::Ref<engine::ui::OpacityGroup> timerPopupCanvasGroup;
    /// Where the popup grows from; replaced at each opening by the site's timer button.
    engine::ObjectHandle openPosition;
    engine::ObjectHandle finalPosition;
    engine::Ref<engine::ui::Label> firstText;
    engine::Ref<engine::ui::Image> rewardImage;
    engine::Ref<engine::ui::Label> secondText;
    bool popupVisible = false;
    int32_t index = 0;

    void Start() override;
    void Update() override;

    void TimerPopupOpen(int32_t _index);
    void TimerPopupClose(int32_t _index);
    /// Writes the time left of site `_index`.
    void TimerUpdate(int32_t _index);

    /// "01:02:05", or "01 days 01:01:01" from a day on: `seconds` rounded half to even, the seconds shown as 00
    /// below one second.
    static std::string TimeLeftText(float seconds);

private:
    ui::PopupMotion motion() const { return {timerPopupCanvasGroup, openPosition, finalPosition}; }
};

} // namespace game::island
