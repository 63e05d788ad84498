/*
 * Carries out the debug panel's actions on the player's data, and polls the keyboard for a content
 * reload (F5) and a screenshot (Space). The panel's methods run when an operation calls them,
 * while the two tools check for their key in Update.
 */
#include "game/debug/debug_popup.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/screenshot_requests.h"
#include "game/data/reward_kinds.h"
#include "game/hud/screen_main.h"
#include "game/parts/screen_names.h"

namespace game::debug {

void DebugPopup::Add(Data::RewardType kind, float amount) {
    playerData.ChangeCurrencyValue(kind, amount);
    if (ScreenMain* screenMain = main.get()) {
        screenMain->UpdateIndicators(kind, 0);
    }
}

void DebugPopup::Reset() {
    playerData.ClearPlayerData();
    engine::Engine& game = engine();
    // The delayed call captures the engine and not the popup, so it touches nothing of this object
    // when it runs.
    game.tweens().DelayedCall(kResetSeconds, [&game] { game.LoadScreen(kInitScreen); });
}

void ContentReloader::Update() {
    // An empty reload function turns the key off.
    if (!reload || !engine().input().GetKeyDown(engine::Key::F5)) {
        return;
    }
    const engine::Result<> reloaded = reload();
    if (engine::ui::Label* line = errorText.get(); line != nullptr && !reloaded) {
        line->text = reloaded.fault().line;
        // The line stands on a panel of its own, hidden until a reload fails.
        if (engine::DisplayObject* panel = line->object().parent()) {
            panel->SetActive(true);
        }
    }
}

std::string ScreenCaptureTool::FileName(int32_t number) {
    char name[40];
    // Numbers are padded to three digits, so 7 gives TQ_Screenshot_007.png. The longest int takes
    // 11 characters, which makes 30 bytes with the terminator and fits the buffer.
    std::snprintf(name, sizeof name, "TQ_Screenshot_%03d.png", static_cast<int>(number));
    return name;
}

void ScreenCaptureTool::Update() {
    if (!engine().input().GetKeyDown(engine::Key::Space)) {
        return;
    }
    screen().System<engine::ui::ScreenshotRequests>().Request((folder / FileName(screenNumber)).string());
    ++screenNumber;
}

} // namespace game::debug
