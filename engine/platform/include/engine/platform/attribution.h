#pragma once

// The attribution service, and its local stand-in that records each call in the log.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::platform {

/// The service as reached with one API key.
class AttributionInstance {
public:
    virtual ~AttributionInstance() = default;
    /// Reports a start of the app.
    virtual void Connect() = 0;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    /// The instance for an API key; the same key gives the same instance.
    virtual AttributionInstance& Instance(std::string_view apiKey) = 0;
};

class LocalAttribution final : public Attribution {
public:
    AttributionInstance& Instance(std::string_view apiKey) override;

private:
    std::map<std::string, std::unique_ptr<AttributionInstance>, std::less<>> instances_;
};

} // namespace engine::platform
