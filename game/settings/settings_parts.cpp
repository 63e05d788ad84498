/*
 * Builds the settings, rules and consent popups with their controls. Each part declares its
 * layouts, bindings and operation names beside the builder that uses them; the builder lays out
 * the nodes, adds the popup component, fills its fields from the bindings and registers what taps
 * do. The parts meet through context.built: the rules builder reads the settings popup and the
 * bingo objects from it, so those must be built earlier, while the consent popup gets its tutorial
 * in a later finishing step.
 */
#include "game/settings/settings_parts.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/bingo/bingo_trigger.h"
#include "game/bingo/grid.h"
#include "game/hud/main.h"
#include "game/settings/gdpr_popup.h"
#include "game/settings/rules_popup.h"
#include "game/settings/settings_popup.h"
#include "game/sound/game_sound.h"
#include "game/tutorial/tuto_tumblo.h"
#include "game/ui/button_do_animation.h"
#include "game/ui/follow_world_point.h"

namespace game::settings {
namespace {

using layout::Bindings;

constexpr const char* kSettingsLayout = "settings_popup";
constexpr const char* kSettingsButtonLayout = "settings_button";
constexpr const char* kRulesLayout = "rules_popup";
constexpr const char* kRulesButtonsLayout = "rules_buttons";
constexpr const char* kConsentLayout = "gdpr_popup";

constexpr const char* kSettingsOpen = "SettingsPopupOpen";
constexpr const char* kSettingsClose = "SettingsPopupClose";
constexpr const char* kPrivacy = "Privacy";
constexpr const char* kTerms = "Terms";
constexpr const char* kContact = "Contact";
constexpr const char* kReset = "Reset";
constexpr const char* kSoundToggle = "SoundToggle";
constexpr const char* kMusicToggle = "MusicToggle";
// This name and the next serve twice: as operations, and as the names of the layout nodes that
// BuildRules looks up to place the controls.
constexpr const char* kRulesOpenBingoBall = "RulesPopupOpenBingoBall";
constexpr const char* kRulesOpenGrid = "RulesPopupOpenGrid";
constexpr const char* kRulesOpenSettings = "RulesPopupOpenSettings";
constexpr const char* kRulesClose = "RulesPopupClose";
constexpr const char* kGdprClose = "GdprClose";
// Where the rules controls stand, in the draw ball's and the card's own units: at the ball's lower right, and at the
// card's lower left.
constexpr engine::Vec3 kBesideDrawBall{0.53f, -0.55f, 0};
constexpr engine::Vec3 kBesideCard{-1.35f, -1.12f, 0};

// Fills only the motion inside the settings popup. The popup's own label has a separate table
// below, since one table writes to one target type.
const auto kSettingsMotionBindings = std::make_shared<const Bindings<ui::PopupMotion>>(
    "SettingsPopup", kSettingsLayout,
    std::initializer_list<Bindings<ui::PopupMotion>::Entry>{
        {"SettingsPopup", &ui::PopupMotion::group},
        {"SettingsPopupOpenPosition", &ui::PopupMotion::openPosition},
        {"SettingsPopupFinalPosition", &ui::PopupMotion::finalPosition},
    });

const auto kSettingsBindings = std::make_shared<const Bindings<SettingsPopup>>(
    "SettingsPopup", kSettingsLayout,
    std::initializer_list<Bindings<SettingsPopup>::Entry>{{"ResetText", &SettingsPopup::resetText}});

// The two switches' pictures, which show whether each is on.
struct SwitchIcons {
    engine::Ref<engine::ui::Image> sound;
    engine::Ref<engine::ui::Image> music;
};

// The target here is a short-lived struct: BuildSettings fills it, passes the two pictures to
// AddSwitch and lets it go.
const auto kSwitchBindings = std::make_shared<const Bindings<SwitchIcons>>(
    "SettingsPopup", kSettingsLayout,
    std::initializer_list<Bindings<SwitchIcons>::Entry>{{"SoundToggleIcon", &SwitchIcons::sound},
                                                        {"MusicToggleIcon", &SwitchIcons::music}});

// A switch of the game's sound or music: its picture follows the switch, which the game keeps across restarts.
void AddSwitch(parts::PartContext& context, const char* operation, const engine::Ref<engine::ui::Image>& icon,
               const char* sprite, bool (sound::GameSound::*isOn)() const, void (sound::GameSound::*setOn)(bool)) {
    engine::ui::Image* picture = icon.get();
    // A layout without the picture gets no switch, and its operation is not registered either.
    if (picture == nullptr) {
        return;
    }
    auto& toggle = picture->object().AddComponent<ui::ButtonOnOff>();
    toggle.image = picture;
    // The sprite is a stem for two names: "icons/sound" gives "icons/sound_on" and
    // "icons/sound_off".
    toggle.spriteOn = std::string(sprite) + "_on";
    toggle.spriteOff = std::string(sprite) + "_off";
    engine::Engine& engine = context.screen.engine();
    const sound::GameSound* game = sound::GameSound::Of(engine);
    // With no GameSound to ask, the switch starts as on.
    toggle.SetState(game == nullptr || (game->*isOn)());
    // The engine is captured by reference, so it must outlive this operation. The switch is held
    // by a Ref and checked at each tap, and the sound is looked up anew each time instead of being
    // kept from the build.
    context.operations.Add(operation,
                           [target = engine::Ref<ui::ButtonOnOff>(&toggle), &engine, setOn](const std::string&) {
                               ui::ButtonOnOff* shown = target.get();
                               if (shown == nullptr) {
                                   return;
                               }
                               // The switch changes first and its new state is what the game is
                               // told; the other way round the game would be given the old value.
                               // If there is no GameSound, only the switch changes.
                               shown->SwitchState();
                               if (sound::GameSound* game = sound::GameSound::Of(engine)) {
                                   (game->*setOn)(shown->state);
                               }
                           });
}

// One table covers every place the popup can start from. RulesPopup::Open moves from the position
// it is handed to the single final position, so the way out of each control differs while the end
// is shared.
const auto kRulesBindings = std::make_shared<const Bindings<RulesPopup>>(
    "RulesPopup", kRulesLayout,
    std::initializer_list<Bindings<RulesPopup>::Entry>{
        {"RulesPopup", &RulesPopup::rulesPopupCanvasGroup},
        {"RulesPopupOpenPositionBingoBall", &RulesPopup::openPositionBingoBall},
        {"RulesPopupOpenPositionGrid", &RulesPopup::openPositionGrid},
        {"RulesPopupOpenPositionSettings", &RulesPopup::openPositionSettings},
        {"RulesPopupFinalPosition", &RulesPopup::finalPosition},
    });

// The same node fills two fields of the popup, hence the repeated name.
const auto kConsentBindings =
    std::make_shared<const Bindings<GDPRPopup>>("GDPRPopup", kConsentLayout,
                                                std::initializer_list<Bindings<GDPRPopup>::Entry>{
                                                    {"GDPRPopup", &GDPRPopup::gdprPopup},
                                                    {"GDPRPopup", &GDPRPopup::gdprPopupCanvasGroup},
                                                });

Links LinksOf(const parts::PartContext& context) {
    return {context.shared.urlOpener, context.shared.links};
}

// Both the settings and the consent popup link to the two pages; the operations open the same addresses whichever
// popup's control is tapped.
void AddPageOperations(parts::PartContext& context) {
    // The handlers copy the links by value because they run on later taps, when this function and
    // its locals are gone.
    const Links links = LinksOf(context);
    context.operations.Add(kPrivacy, [links](const std::string&) { links.OpenPrivacyPage(); });
    context.operations.Add(kTerms, [links](const std::string&) { links.OpenTermsPage(); });
}

// Guards the three builders, which return at once on false and so leave their pointer in
// context.built as it was. `what` begins the logged line, as in "the rules popup needs the canvas
// and its safe area". Both objects are required even of the consent popup, which uses the canvas
// alone.
bool NeedsCanvas(const parts::PartContext& context, const char* what) {
    if (context.built.canvas == nullptr || context.built.safeArea == nullptr) {
        engine::Log::Error(std::string(what) + " needs the canvas and its safe area");
        return false;
    }
    return true;
}

void BuildSettings(parts::PartContext& context) {
    if (!NeedsCanvas(context, "the settings popup")) {
        return;
    }
    // The gear goes on the board's interface with the bars; the popup over everything built before it.
    context.BuildLayout(kSettingsButtonLayout, context.built.safeArea);
    const layout::BuiltLayout& built = context.BuildLayout(kSettingsLayout, context.built.canvas);
    auto& popup =
        built.Find("SettingsPopup")->AddComponent<SettingsPopup>(context.shared.playerData, context.shared.ads);
    // Two tables are applied to one component: the first reaches into its motion, the second sets
    // its own fields.
    kSettingsMotionBindings->Apply(popup.motion, built);
    kSettingsBindings->Apply(popup, built);
    SwitchIcons icons;
    kSwitchBindings->Apply(icons, built);
    AddSwitch(context, kSoundToggle, icons.sound, "icons/sound", &sound::GameSound::soundOn,
              &sound::GameSound::SetSoundOn);
    AddSwitch(context, kMusicToggle, icons.music, "icons/music", &sound::GameSound::musicOn,
              &sound::GameSound::SetMusicOn);
    popup.main = context.built.main;
    popup.links = LinksOf(context);
    const engine::Ref<SettingsPopup> target = &popup;
    context.operations.AddEach(target, {
                                           {kSettingsOpen, &SettingsPopup::SettingsPopupOpen},
                                           {kSettingsClose, &SettingsPopup::SettingsPopupClose},
                                           {kReset, &SettingsPopup::Reset},
                                       });
    // Contact is called on a const popup and is registered by itself, apart from the list above of
    // methods that change the popup.
    context.operations.Add(kContact, [target](const std::string&) {
        if (const SettingsPopup* shown = target.get()) {
            shown->Contact();
        }
    });
    AddPageOperations(context);
    // BuildRules reads this pointer, so the settings must be built before the rules for the two
    // popups to know of each other.
    context.built.settingsPopup = &popup;
}

void BuildRules(parts::PartContext& context) {
    if (!NeedsCanvas(context, "the rules popup")) {
        return;
    }
    // The controls by the draw ball and by the card, which stay beside them whatever the screen's shape.
    const layout::BuiltLayout& buttons = context.BuildLayout(kRulesButtonsLayout, context.built.safeArea);
    const bingo::BingoParts& bingo = context.built.bingo;
    // Pairs each control with the object it stays beside. A handle is left empty when the bingo
    // parts have no trigger or no grid, and the loop below passes over it.
    const std::pair<const char*, engine::ObjectHandle> beside[] = {
        {kRulesOpenBingoBall,
         bingo.bingoTrigger != nullptr ? bingo.bingoTrigger->drawBallObject : engine::ObjectHandle{}},
        {kRulesOpenGrid, bingo.grid != nullptr ? bingo.grid->object().handle() : engine::ObjectHandle{}},
    };
    for (const auto& [name, target] : beside) {
        engine::DisplayObject* control = buttons.Find(name);
        // A control gets a follower only if the layout has it and its target exists; otherwise it
        // is left as the layout made it.
        if (control != nullptr && target) {
            auto& follow = control->AddComponent<ui::FollowWorldPoint>();
            follow.target = target;
            // The string_view makes this a comparison of text, where two plain char pointers would
            // compare addresses. So "RulesPopupOpenBingoBall" gets the offset (0.53, -0.55) from
            // the ball, and "RulesPopupOpenGrid" gets (-1.35, -1.12) from the card.
            follow.localPoint = name == std::string_view(kRulesOpenBingoBall) ? kBesideDrawBall : kBesideCard;
        }
    }
    const layout::BuiltLayout& built = context.BuildLayout(kRulesLayout, context.built.canvas);
    auto& popup = built.Find("RulesPopup")->AddComponent<RulesPopup>();
    kRulesBindings->Apply(popup, built);
    popup.main = context.built.main;
    // May be null when no settings popup was built; RulesPopupClose then lets the game go on
    // without asking about it.
    popup.settingsPopup = context.built.settingsPopup;
    context.operations.AddEach(engine::Ref<RulesPopup>(&popup),
                               {
                                   {kRulesOpenBingoBall, &RulesPopup::RulesPopupOpenBingoBall},
                                   {kRulesOpenGrid, &RulesPopup::RulesPopupOpenGrid},
                                   {kRulesOpenSettings, &RulesPopup::RulesPopupOpenSettings},
                                   {kRulesClose, &RulesPopup::RulesPopupClose},
                               });
    context.built.rulesPopup = &popup;
}

void BuildConsent(parts::PartContext& context) {
    if (!NeedsCanvas(context, "the consent popup")) {
        return;
    }
    const layout::BuiltLayout& built = context.BuildLayout(kConsentLayout, context.built.canvas);
    // On an object of its own: the popup it drives is switched off once the player has accepted.
    auto& popup = context.screen.CreateObject("GDPRPopupController")
                      .AddComponent<GDPRPopup>(context.shared.playerData, context.shared.ads);
    kConsentBindings->Apply(popup, built);
    popup.main = context.built.main;
    popup.links = LinksOf(context);
    context.operations.AddEach(engine::Ref<GDPRPopup>(&popup), {{kGdprClose, &GDPRPopup::GdprClose}});
    AddPageOperations(context);
    // Kept for FinishConsent, which completes the popup once the tutorial exists.
    context.built.gdprPopup = &popup;
}

// The board tutorial is built after the popup, which starts it once the player accepts.
void FinishConsent(parts::PartContext& context) {
    // Null when BuildConsent turned back for want of a canvas or safe area, and then there is
    // nothing to link.
    if (GDPRPopup* popup = context.built.gdprPopup) {
        popup->tutoTumblo = context.built.tutoTumblo;
    }
}

} // namespace

// The lists give the layouts, the bindings and the operation names, in that order. An operation
// added to or dropped from BuildSettings, or from the helpers it calls, has to change here too to
// keep the list true.
parts::ScreenPart SettingsPart() {
    return {"Settings",
            {{kSettingsButtonLayout, kSettingsLayout},
             {kSettingsMotionBindings, kSettingsBindings, kSwitchBindings},
             {kSettingsOpen, kSettingsClose, kPrivacy, kTerms, kContact, kReset, kSoundToggle, kMusicToggle}},
            BuildSettings};
}

parts::ScreenPart RulesPart() {
    return {"Rules",
            {{kRulesButtonsLayout, kRulesLayout},
             {kRulesBindings},
             {kRulesOpenBingoBall, kRulesOpenGrid, kRulesOpenSettings, kRulesClose}},
            BuildRules};
}

// Privacy and Terms are listed here as well as in SettingsPart, because both builders register
// them through AddPageOperations. This part also carries a finishing step, which the other two do
// without.
parts::ScreenPart ConsentPart() {
    return {
        "Consent", {{kConsentLayout}, {kConsentBindings}, {kGdprClose, kPrivacy, kTerms}}, BuildConsent, FinishConsent};
}

} // namespace game::settings
