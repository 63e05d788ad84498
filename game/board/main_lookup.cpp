/*
 * Finds the Main for a board object by climbing its parents first, and scans the screen's objects
 * only when that fails.
 */
#include "game/board/main_lookup.h"

#include "engine/core/screen.h"
#include "game/app/main.h"

namespace game::board {

Main* FindMain(const engine::DisplayObject& object) {
    if (Main* above = object.GetComponentInParent<Main>()) {
        return above;
    }
    Main* found = nullptr;
    object.screen().ForEachObject([&found](engine::DisplayObject& candidate) {
        // Keeps the first match; with none, the caller gets null.
        if (found == nullptr) {
            found = candidate.GetComponent<Main>();
        }
    });
    return found;
}

} // namespace game::board
