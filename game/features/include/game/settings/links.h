#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/settings.h"

namespace engine::platform {
class UrlOpener;
}

namespace game::settings {

/// Where the settings and the consent popup send the player outside the game: the privacy policy, the terms and the
/// contact mail, built from the checked addresses of settings.json and opened with the system.
class Links {
public:
    Links() = default;
    Links(engine::platform::UrlOpener* opener, engine::platform::LinkSettings settings)
        : opener_(opener), settings_(std::move(settings)) {}

    /// "https://host/privacy-policy/".
    std::string PrivacyPageUrl() const;
    /// "https://host/terms-conditions/".
    std::string TermsPageUrl() const;
    /// A new mail to the contact address with the game's subject and a body asking to keep the ID, which is "TQ"
    /// followed directly by the user id in decimal.
    std::string ContactMailUrl(int32_t userId) const;

    /// "market://details?id=" and the store id: the store app opens on the game's page.
    std::string StorePageUrl() const;

    void OpenPrivacyPage() const { Open(PrivacyPageUrl()); }
    void OpenStorePage() const { Open(StorePageUrl()); }
    void OpenTermsPage() const { Open(TermsPageUrl()); }
    void OpenContactMail(int32_t userId) const { Open(ContactMailUrl(userId)); }

private:
    void Open(const std::string& url) const;

    engine::platform::UrlOpener* opener_ = nullptr;
    engine::platform::LinkSettings settings_;
};

} // namespace game::settings
