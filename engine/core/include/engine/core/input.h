#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key { Space, Escape, F5, Other };

/// What the player did this frame. Positions are screen pixels from the top-left.
class Input {
public:
    struct PointerEvent {
        Vec2 position;
        bool down = false;
    };

    bool GetMouseButtonDown() const { return pressedThisFrame_; }
    bool GetMouseButtonUp() const { return releasedThisFrame_; }
    bool GetMouseButton() const { return held_; }
    Vec2 mousePosition() const { return position_; }
    bool GetKeyDown(Key key) const;
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }

    /// Set by the interface event system when this frame's press landed on a control.
    bool pointerOverControl() const { return overControl_; }
    void SetPointerOverControl(bool over) { overControl_ = over; }

    // Queued by the platform between frames, applied at the start of the next one.
    void QueuePointer(Vec2 position, bool down) {
        queuedEvents_.push_back({position, down});
        queuedPosition_ = position;
    }
    void QueueMove(Vec2 position) { queuedPosition_ = position; }
    void QueueKey(Key key) { queuedKeys_.push_back(key); }
    void BeginFrame();

private:
    std::vector<PointerEvent> queuedEvents_;
    std::vector<Key> queuedKeys_;
    /// Where the pointer was last seen, by a press, a release or a move, whichever came last.
    Vec2 queuedPosition_{};
    std::vector<PointerEvent> events_;
    std::vector<Key> keys_;
    Vec2 position_{};
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool overControl_ = false;
};

} // namespace engine
