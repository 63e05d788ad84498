// libFuzzer target for the JSON inputs: the settings, the tuning data, the new player's file, the board, bingo,
// power-ups, shop, chests, buildings and sounds content, a screen layout, and the input of `tumblo-save write`. Any
// bytes must give a value or one short line naming the input, never a crash, a hang or a runaway allocation; and
// whatever the save tool reads must write out and read back the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/bingo/bingo_content.h"
#include "game/board/board_content.h"
#include "game/chests/chests_content.h"
#include "game/content/settings_content.h"
#include "game/data/game_data.h"
#include "game/data/player_data.h"
#include "game/data/player_data_to_save.h"
#include "game/island/buildings_content.h"
#include "game/layout/layout_reader.h"
#include "game/powerups/powerups_content.h"
#include "game/shop/shop_content.h"
#include "game/sound/sound_content.h"

namespace {

// A fault is one line that starts with the input's name; it quotes at most a short part of the input.
template <typename T> void CheckFault(const engine::Result<T>& loaded, std::string_view shownName) {
    const std::string& fault = loaded.fault().line;
    if (!loaded.ok() && (!fault.starts_with(std::string(shownName) + ": ") || fault.find('\n') != std::string::npos ||
                         fault.size() > 512)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    CheckFault(game::content::ParseSettings(text, "content/settings.json"), "content/settings.json");
    Data::GameData gameData;
    CheckFault(gameData.ParseTuning(text), "content/gamedata.json");
    Data::PlayerData playerData;
    CheckFault(playerData.ParseNewPlayer(text), "content/newplayer.json");
    CheckFault(game::board::ParseBoardContent(text), "content/board.json");
    CheckFault(game::bingo::ParseBingoContent(text), "content/bingo.json");
    CheckFault(game::powerups::ParsePowerUpsContent(text), "content/powerups.json");
    CheckFault(game::shop::ParseShopContent(text), "content/shop.json");
    CheckFault(game::chests::ParseChestsContent(text), "content/chests.json");
    CheckFault(game::island::ParseBuildingsContent(text), "content/buildings.json");
    CheckFault(game::sound::ParseSoundContent(text, TUMBLO_CONTENT_DIR), "content/sounds.json");
    static const game::layout::BehaviourCatalogue behaviours;
    CheckFault(game::layout::ParseLayout(text, "hud", TUMBLO_CONTENT_DIR, behaviours), "content/ui/hud.json");

    const Data::PlayerDataToSave base;
    const auto snapshot = Data::PlayerDataToSave::ParseJson(text, "standard input", base);
    CheckFault(snapshot, "standard input");
    if (snapshot) {
        const auto again = Data::PlayerDataToSave::ParseJson(snapshot->ToJson().dump(), "standard input", base);
        if (!again || !(*again == *snapshot)) {
            std::abort();
        }
    }
    return 0;
}
