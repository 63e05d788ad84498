/*
 * Assembles the game's screens from ordered part lists and a table that pairs each list with its
 * screen name. The start-up screen is put together by hand from two objects, while a playing
 * screen runs its list through one build context. Later parts use what earlier ones left in that
 * context, so reordering a list can change what gets wired.
 */
#include "game/app/screens.h"

#include "engine/core/screen.h"
#include "game/app/app_parts.h"
#include "game/app/game_app.h"
#include "game/app/init.h"
#include "game/balls/out_of_balls_part.h"
#include "game/bingo/bingo_part.h"
#include "game/board/board_part.h"
#include "game/chests/chests_part.h"
#include "game/debug/debug_part.h"
#include "game/fitting/fitting_parts.h"
#include "game/fruits/fruits_part.h"
#include "game/hud/hud_parts.h"
#include "game/island/island_parts.h"
#include "game/parts/screen_names.h"
#include "game/powerups/powerups_part.h"
#include "game/services/push_notifications.h"
#include "game/services/services_part.h"
#include "game/settings/settings_parts.h"
#include "game/shop/shop_part.h"
#include "game/tutorial/tutorial_part.h"

namespace game {

// BoardPart stays ahead of OutOfBallsPart, which hooks its popup to `built.board.game` only if
// that is already set; a null there is skipped without a log line.
const std::vector<parts::ScreenPart>& BoardScreenParts() {
    static const std::vector<parts::ScreenPart> parts = {
        hud::MainPart(),
        services::ServicesPart(),
        WorldPart("board_world"),
        hud::CountersPart(),
        InterfacePart("board_interface"),
        fitting::BoardFittingPart(),
        board::BoardPart(),
        bingo::BingoPart(),
        powerups::PowerUpsPart(),
        balls::OutOfBallsPart(),
        fruits::FruitsPart(),
        shop::ShopPart(),
        chests::ChestsPart(),
        settings::SettingsPart(),
        settings::RulesPart(),
        settings::RatingPart(),
        settings::ConsentPart(),
        tutorial::TutoTumbloPart(),
        debug::DebugPart(),
        LoadingPart(),
    };
    return parts;
}

// There is no BoardPart here, so a part used on both screens, such as OutOfBallsPart, has to cope
// without a board.
const std::vector<parts::ScreenPart>& IslandScreenParts() {
    static const std::vector<parts::ScreenPart> parts = {
        hud::MainPart(),
        services::ServicesPart(),
        WorldPart("island_world"),
        hud::CountersPart(),
        island::SitesPart(),
        InterfacePart("island_interface"),
        fitting::IslandFittingPart(),
        island::BuildPopupPart(),
        island::TimerPopupPart(),
        island::MapPopupPart(),
        island::X2Part(),
        tutorial::TutoIslandPart(),
        balls::OutOfBallsPart(),
        fruits::FruitsPart(),
        debug::DebugPart(),
        LoadingPart(),
    };
    return parts;
}

const std::vector<PlayingScreen>& PlayingScreens() {
    // The rows keep pointers to the lists, which stay valid because both lists are function-local
    // statics.
    static const std::vector<PlayingScreen> screens = {{kBoardScreen, &BoardScreenParts()},
                                                       {kIslandScreen, &IslandScreenParts()}};
    return screens;
}

void BuildInitScreen(engine::Screen& screen, GameApp& app) {
    auto& notifications = screen.CreateObject("PushNotifications").AddComponent<PushNotifications>();
    // The wake-up step runs as Init is added; the planner is first needed by the start step.
    auto& init =
        screen.CreateObject("Init").AddComponent<Init>(app.services().services(), app.gameData(), app.playerData());
    // Init::Start skips the scheduling when this reference is empty, so without this line no
    // notifications would be scheduled, and nothing would report it.
    init.pushNotifications = &notifications;
}

engine::Result<> BuildPlayingScreen(engine::Screen& screen, GameApp& app, const std::vector<parts::ScreenPart>& parts) {
    // Lives only for this call: a callback that runs later must not hold a reference to it.
    parts::PartContext context(screen, app.shared());
    return parts::BuildParts(parts, context);
}

} // namespace game
