#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/screen.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "game/app/main.h"
#include "game/content/content_reader.h"

namespace game {

class GameApp;

/// What both playing screens share: camera, interface canvas with its safe area and counters, `Main`, the analytics
/// manager, the rewarded-ad controller and the loading overlay.
struct PlayingScreen {
    engine::ui::Camera* camera = nullptr;
    engine::DisplayObject* canvas = nullptr;
    engine::DisplayObject* safeArea = nullptr;
    Main* main = nullptr;
};

/// Builds the shared frame from the screen's section of the screens content ("board" or "island"): the camera, then
/// the counters and the screen's own interface nodes in the safe area. The loading overlay comes last, on top.
PlayingScreen BuildPlayingScreen(engine::Screen& screen, GameApp& app, const std::string& section,
                                 content::ContentReader& reader);
/// Puts the loading overlay on top of everything built so far, binds the screen-change buttons to it, and logs a
/// fault the reader met while the screen was built.
void FinishPlayingScreen(engine::Screen& screen, GameApp& app, const PlayingScreen& frame,
                         content::ContentReader& reader);

} // namespace game
