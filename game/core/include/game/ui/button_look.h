#pragma once

#include "engine/ui/button.h"

namespace game::ui {

/// Turns a popup's button on or off, and greys its picture while it is off: a button that cannot be tapped must not
/// look as if it could.
void SetInteractable(engine::ui::Button& button, bool interactable);

} // namespace game::ui
