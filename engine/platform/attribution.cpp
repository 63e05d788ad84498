#include "engine/platform/attribution.h"

#include "engine/core/log.h"

namespace engine::platform {
namespace {

class LoggedInstance final : public AttributionInstance {
public:
    // The key is a secret: the log only tells instances apart by their order of creation.
    explicit LoggedInstance(size_t number) : number_(number) {}
    void Connect() override { Log::Debug("attribution: connect (instance " + std::to_string(number_) + ")"); }

private:
    size_t number_;
};

} // namespace

AttributionInstance& LocalAttribution::Instance(std::string_view apiKey) {
    auto found = instances_.find(apiKey);
    if (found == instances_.end()) {
        const size_t number = instances_.size() + 1;
        found = instances_.emplace(std::string(apiKey), std::make_unique<LoggedInstance>(number)).first;
        Log::Debug("attribution: instance " + std::to_string(number) + " for the game's API key");
    }
    return *found->second;
}

} // namespace engine::platform
