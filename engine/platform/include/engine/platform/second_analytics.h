#pragma once

// The second analytics service (started once at start-up), and its local stand-in that logs the call.

namespace engine::platform {

class SecondAnalytics {
public:
    virtual ~SecondAnalytics() = default;
    virtual void Initialise() = 0;
};

class LocalSecondAnalytics final : public SecondAnalytics {
public:
    void Initialise() override;
};

} // namespace engine::platform
