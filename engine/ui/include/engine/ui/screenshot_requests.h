#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/screen.h"

namespace engine::ui {

/// Screenshots asked for by the game (a capture key), taken by the renderer after it draws the frame. Headless runs
/// have no renderer, and the requests stay unanswered.
class ScreenshotRequests : public ScreenSystem {
public:
    explicit ScreenshotRequests(Screen& /*screen*/) {}

    /// A PNG of the frame, written to that path.
    void Request(std::string path) { pending_.push_back(std::move(path)); }
    std::vector<std::string> TakeAll() { return std::exchange(pending_, {}); }

private:
    std::vector<std::string> pending_;
};

} // namespace engine::ui
