#pragma once

#include <optional>
#include <string>

namespace engine {

/// A video being shown over the game.
struct AdOverlay {
    std::string adUnitId;
    /// The countdown; the reward is earned when it reaches 0.
    double secondsLeft = 0;
    /// The video's whole length.
    double seconds = 0;
    bool rewardEarned = false;
};

/// A full-screen video that a service plays over the game (a rewarded ad): what the window draws on top of
/// everything, and where the player's taps go while it is up. The game beneath gets none of them.
class VideoOverlay {
public:
    virtual ~VideoOverlay() = default;
    /// The video being shown, if any.
    virtual const std::optional<AdOverlay>& overlay() const = 0;
    /// The close control: closing before the countdown ends forfeits the reward.
    virtual void Close() = 0;
    /// A tap on the video.
    virtual void Click() = 0;
};

} // namespace engine
