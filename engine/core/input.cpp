/*
 * Moves the input queued between frames into the state the getters read, so key and button answers
 * hold until the next BeginFrame.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::BeginFrame() {
    events_ = std::move(queuedEvents_);
    queuedEvents_.clear();
    keys_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    overControl_ = false;
    position_ = queuedPosition_;
    for (const auto& event : events_) {
        pressedThisFrame_ = pressedThisFrame_ || event.down;
        releasedThisFrame_ = releasedThisFrame_ || !event.down;
        // The last event wins: a press and its release in one frame set both flags but leave this
        // false.
        held_ = event.down;
    }
}

} // namespace engine
