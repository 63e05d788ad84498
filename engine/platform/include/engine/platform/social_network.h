#pragma once

// The social-network service, and its local stand-in: it records each call in the log, completes its start-up at
// the next frame (or fails to, as the settings say) and can be told to cover the game with screens of its own.

#include <functional>

#include "engine/platform/settings.h"

namespace engine::platform {

class SocialNetwork {
public:
    using InitComplete = std::function<void()>;
    /// Called with false when the service's own screens cover the game, true when they leave it.
    using Visibility = std::function<void(bool isGameShown)>;

    virtual ~SocialNetwork() = default;
    virtual bool IsInitialised() const = 0;
    /// Starts the service; `onInitComplete` runs later on the frame thread, whether it worked or not.
    virtual void Init(InitComplete onInitComplete, Visibility onVisibility) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

class LocalSocialNetwork final : public SocialNetwork {
public:
    explicit LocalSocialNetwork(SocialNetworkSettings behaviour) : behaviour_(behaviour) {}

    bool IsInitialised() const override { return initialised_; }
    void Init(InitComplete onInitComplete, Visibility onVisibility) override;
    void ActivateApp() override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

    /// Ends a pending start-up (frame thread).
    void Update();
    /// The service's own screens cover (true) or leave (false) the game.
    void CoverGame(bool covered);

private:
    SocialNetworkSettings behaviour_;
    bool initialised_ = false;
    InitComplete pendingInit_;
    Visibility visibility_;
};

} // namespace engine::platform
