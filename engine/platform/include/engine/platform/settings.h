#pragma once

#include <string>

namespace engine::platform {

/// A service key. It has no text conversion, so it cannot slip into a log line; only the service call reads it.
class SecretKey {
public:
    SecretKey() = default;
    explicit SecretKey(std::string value) : value_(std::move(value)) {}
    const std::string& Reveal() const { return value_; }

private:
    std::string value_;
};

/// The ad mediation service and the local ad network's behaviour.
struct AdSettings {
    SecretKey sdkKey;
    std::string rewardedAdUnitId;
    /// Share of loads that get an ad, 0 to 1.
    double fillRate = 1;
    double loadSeconds = 0;
    double videoSeconds = 0;
};

/// The local analytics service's start-up check.
struct AnalyticsSettings {
    bool checkFails = false;
    double checkSeconds = 0;
};

struct SocialNetworkSettings {
    bool initFails = false;
};

/// Where the game sends the player outside itself.
struct LinkSettings {
    /// "https://host" without a trailing slash; the privacy-policy and terms paths go after it.
    std::string pagesAddress;
    std::string contactEmail;
    std::string storePackageId;
};

/// The outside services' keys and addresses and the local services' behaviour (content/settings.json, which the
/// game reads and checks).
struct Settings {
    AdSettings ads;
    AnalyticsSettings analytics;
    SecretKey attributionApiKey;
    SocialNetworkSettings socialNetwork;
    LinkSettings links;
};

} // namespace engine::platform
