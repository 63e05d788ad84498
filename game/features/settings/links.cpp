#include "game/settings/links.h"

#include "engine/platform/url_opener.h"

namespace game::settings {
namespace {

constexpr const char* kPrivacyPath = "/privacy-policy/";
constexpr const char* kTermsPath = "/terms-conditions/";
// Already percent-encoded: %20 a space, %0A a line break, %3A a colon.
constexpr const char* kContactMail =
    "?subject=Tumblo%20Bingo%20Contact&body=%0A%0APlease%20keep%20this%20ID%20so%20we%20"
    "can%20assist%20you%20more%20efficiently.%20ID%3A%20TQ";

} // namespace

std::string Links::PrivacyPageUrl() const {
    return settings_.pagesAddress + kPrivacyPath;
}

std::string Links::TermsPageUrl() const {
    return settings_.pagesAddress + kTermsPath;
}

std::string Links::StorePageUrl() const {
    // The id was checked against the characters of package names when the settings were read.
    return "market://details?id=" + settings_.storePackageId;
}

std::string Links::ContactMailUrl(int32_t userId) const {
    // The address was checked against the plain characters of mail addresses when the settings were read, and the
    // id is a number: nothing here needs escaping.
    return "mailto:" + settings_.contactEmail + kContactMail + std::to_string(userId);
}

void Links::Open(const std::string& url) const {
    if (opener_ != nullptr) {
        opener_->Open(url);
    }
}

} // namespace game::settings
