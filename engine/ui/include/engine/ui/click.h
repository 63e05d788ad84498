#pragma once

#include <string_view>

#include "engine/core/screen.h"

namespace engine::ui {

enum class ClickResult { Clicked, NotFound, NotInteractable };

/// "clicked", "none" or "not interactable".
std::string_view ToString(ClickResult result);

/// Taps the button on the object with that name (or path "A/B") as a finger would: enter, press, click, leave.
/// Among several objects of that name, the first interactable button on an active object in view (not faded out nor
/// scaled to nothing); with none in view, the first interactable one on an active object. Nothing happens when there
/// is no such button (NotFound) or none of them can be tapped (NotInteractable).
ClickResult Click(const Screen& screen, std::string_view nameOrPath);

} // namespace engine::ui
