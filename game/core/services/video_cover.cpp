#include "game/services/video_cover.h"

namespace game {

VideoCover::VideoCover(engine::platform::AdMediation& ads) : ads_(ads) {
    ads_.Subscribe(*this);
}

VideoCover::~VideoCover() {
    ads_.Unsubscribe(*this);
}

void VideoCover::WhenUncovered(std::function<void()> shown) {
    if (covered_) {
        waiting_.push_back(std::move(shown));
    } else {
        shown();
    }
}

void VideoCover::AdFailedToDisplay(const engine::platform::AdInfo&) {
    Uncover();
}

void VideoCover::AdHidden(const engine::platform::AdInfo&) {
    Uncover();
}

void VideoCover::Uncover() {
    covered_ = false;
    // A waiting action may wait again (another video shown at once): it goes to a fresh list.
    std::vector<std::function<void()>> shown;
    shown.swap(waiting_);
    for (const auto& action : shown) {
        action();
    }
}

} // namespace game
