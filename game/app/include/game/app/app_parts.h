#pragma once

#include <string>

#include "game/parts/screen_part.h"

namespace game {

/// The screen's world from a layout of content/ui: its camera "Main Camera" and its world pictures.
parts::ScreenPart WorldPart(const std::string& layoutName);
/// The screen's own interface bars from a layout of content/ui, in the safe-area panel.
parts::ScreenPart InterfacePart(const std::string& layoutName);
/// The loading overlay of content/ui/loading.json on top of everything built before it, and the operation
/// "LoadingActivate" that changes screens through it.
parts::ScreenPart LoadingPart();

} // namespace game
