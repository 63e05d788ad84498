/*
 * Builds the settings, rules and consent popups and describes each as a screen part. A build
 * function lays out the popup, adds its controller, fills the controller's fields through the
 * bindings, and registers the operations that the layout's controls call by name. It then
 * publishes the controller in context.built, which is how the rules popup finds the settings
 * popup. The consent popup gets its tutorial link in a later finish step.
 */
#include "game/settings/settings_parts.h"

#include <memory>
#include <string>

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

constexpr const char* kSettingsLayout = "settings_popup";
constexpr const char* kSettingsButtonLayout = "settings_button";
constexpr const char* kRulesLayout = "rules_popup";
constexpr const char* kRulesButtonsLayout = "rules_buttons";
constexpr const char* kConsentLayout = "gdpr_popup";

// Operation names. The layouts and the operation tables below must agree on the spelling, since
// controls reach their methods by these strings.
constexpr const char* kSettingsOpen = "SettingsPopupOpen";
constexpr const char* kSettingsClose = "SettingsPopupClose";
constexpr const char* kPrivacy = "Privacy";
constexpr const char* kTerms = "Terms";
constexpr const char* kContact = "Contact";
constexpr const char* kReset = "Reset";
constexpr const char* kSoundToggle = "SoundToggle";
constexpr const char* kMusicToggle = "MusicToggle";
// This name and kRulesOpenGrid do double duty: BuildRules also looks up the layout objects under
// them, to place them by the ball and the card.
constexpr const char* kRulesOpenBingoBall = "RulesPopupOpenBingoBall";
constexpr const char* kRulesOpenGrid = "RulesPopupOpenGrid";
constexpr const char* kRulesOpenSettings = "RulesPopupOpenSettings";
constexpr const char* kRulesClose = "RulesPopupClose";
constexpr const char* kGdprClose = "GdprClose";
// Where the rules controls stand, in the draw ball's and the card's own units: at the ball's lower right, and at the
// card's lower left.
constexpr engine::Vec3 kBesideDrawBall{0.53f, -0.55f, 0};
constexpr engine::Vec3 kBesideCard{-1.35f, -1.12f, 0};

// These fill the PopupMotion inside SettingsPopup, not the popup itself, so they form a table
// apart from kSettingsBindings although both read the same layout.
const auto kSettingsMotionBindings =
    layout::MakeBindings<ui::PopupMotion>("SettingsPopup", kSettingsLayout,
                                          {
                                              {"SettingsPopup", &ui::PopupMotion::group},
                                              {"SettingsPopupOpenPosition", &ui::PopupMotion::openPosition},
                                              {"SettingsPopupFinalPosition", &ui::PopupMotion::finalPosition},
                                          });

// The reset control's caption is bound because SettingsPopup rewrites it between the first tap,
// which asks for confirmation, and the second.
const auto kSettingsBindings =
    layout::MakeBindings<SettingsPopup>("SettingsPopup", kSettingsLayout, {{"ResetText", &SettingsPopup::resetText}});

// The two switches' pictures, which show whether each is on.
struct SwitchIcons {
    // Carries the two pictures from the bindings to AddSwitch, and is not kept once BuildSettings
    // returns.
    engine::Ref<engine::ui::Image> sound;
    engine::Ref<engine::ui::Image> music;
};

const auto kSwitchBindings = layout::MakeBindings<SwitchIcons>(
    "SettingsPopup", kSettingsLayout,
    {{"SoundToggleIcon", &SwitchIcons::sound}, {"MusicToggleIcon", &SwitchIcons::music}});

// A tap flips the switch and the game's sound or music with it, which the game keeps across restarts.
template <void (sound::GameSound::*SetOn)(bool)> void Flip(ui::ButtonOnOff& toggle, const std::string&) {
    // The switch must flip first, because the value handed to the game below is the state after
    // the tap: a switch that was on passes false.
    toggle.SwitchState();
    // With no game sound in the engine the switch still flips, and nothing else happens.
    if (sound::GameSound* game = sound::GameSound::Of(toggle.engine())) {
        (game->*SetOn)(toggle.state);
    }
}

// Each table holds one operation for one switch. Both switches are ButtonOnOff, so a shared table
// would tie both names to a single toggle.
const auto kSoundSwitch =
    layout::MakeOperations<ui::ButtonOnOff>({{kSoundToggle, Flip<&sound::GameSound::SetSoundOn>}});
const auto kMusicSwitch =
    layout::MakeOperations<ui::ButtonOnOff>({{kMusicToggle, Flip<&sound::GameSound::SetMusicOn>}});

// A switch of the game's sound or music, whose picture shows whether it is on.
void AddSwitch(parts::PartContext& context, const layout::OperationTable<ui::ButtonOnOff>& operations,
               engine::ui::Image& picture, const char* sprite, bool (sound::GameSound::*isOn)() const) {
    // The toggle lives on the picture's own object, so it goes away together with the image it
    // points at.
    auto& toggle = picture.object().AddComponent<ui::ButtonOnOff>();
    toggle.image = &picture;
    // Sprite names come from one stem: "icons/sound" gives "icons/sound_on" and "icons/sound_off".
    // They are filled in, like the image, before SetState is called below.
    toggle.spriteOn = std::string(sprite) + "_on";
    toggle.spriteOff = std::string(sprite) + "_off";
    const sound::GameSound* game = sound::GameSound::Of(context.screen.engine());
    // The first state is read from the game, so the picture agrees with the saved choice. Without
    // a game sound the switch starts as on.
    toggle.SetState(game == nullptr || (game->*isOn)());
    operations.AddTo(context.operations, engine::Ref<ui::ButtonOnOff>(&toggle));
}

// There are three opening positions, one for each place the rules can be opened from, and a single
// final position that they share.
const auto kRulesBindings =
    layout::MakeBindings<RulesPopup>("RulesPopup", kRulesLayout,
                                     {
                                         {"RulesPopup", &RulesPopup::rulesPopupCanvasGroup},
                                         {"RulesPopupOpenPositionBingoBall", &RulesPopup::openPositionBingoBall},
                                         {"RulesPopupOpenPositionGrid", &RulesPopup::openPositionGrid},
                                         {"RulesPopupOpenPositionSettings", &RulesPopup::openPositionSettings},
                                         {"RulesPopupFinalPosition", &RulesPopup::finalPosition},
                                     });

// One layout name fills two fields, so both refer to the same popup object. If that object is
// renamed in the layout, both rows must follow.
const auto kConsentBindings = layout::MakeBindings<GDPRPopup>("GDPRPopup", kConsentLayout,
                                                              {
                                                                  {"GDPRPopup", &GDPRPopup::gdprPopup},
                                                                  {"GDPRPopup", &GDPRPopup::gdprPopupCanvasGroup},
                                                              });

// Settings and consent both take their links from here, so the two popups cannot end up with
// different pages.
Links LinksOf(const parts::PartContext& context) {
    return {context.shared.urlOpener, context.shared.links};
}

// Both the settings and the consent popup link to the two pages; the operations open the same addresses whichever
// popup's control is tapped.
const auto kPageOperations =
    layout::MakeOperations<Links>({{kPrivacy, &Links::OpenPrivacyPage}, {kTerms, &Links::OpenTermsPage}});

// Links is no component and has no screen object to keep it alive, so it is passed in a
// shared_ptr, where the controllers are passed as a Ref.
void AddPageOperations(parts::PartContext& context) {
    kPageOperations->AddTo(context.operations, std::make_shared<Links>(LinksOf(context)));
}

// The privacy and terms controls are absent here because AddPageOperations registers them.
const auto kSettingsOperations = layout::MakeOperations<SettingsPopup>({
    {kSettingsOpen, &SettingsPopup::SettingsPopupOpen},
    {kSettingsClose, &SettingsPopup::SettingsPopupClose},
    {kReset, &SettingsPopup::Reset},
    {kContact, &SettingsPopup::Contact},
});

const auto kRulesOperations = layout::MakeOperations<RulesPopup>({
    {kRulesOpenBingoBall, &RulesPopup::RulesPopupOpenBingoBall},
    {kRulesOpenGrid, &RulesPopup::RulesPopupOpenGrid},
    {kRulesOpenSettings, &RulesPopup::RulesPopupOpenSettings},
    {kRulesClose, &RulesPopup::RulesPopupClose},
});

const auto kConsentOperations = layout::MakeOperations<GDPRPopup>({{kGdprClose, &GDPRPopup::GdprClose}});

void BuildSettings(parts::PartContext& context) {
    // The gear goes on the board's interface with the bars; the popup over everything built before it.
    context.BuildLayout(kSettingsButtonLayout, context.built.safeArea);
    const layout::BuiltLayout& built = context.BuildLayout(kSettingsLayout, context.built.canvas);
    // The controller sits on the popup's own root object, which is also the object its motion
    // moves and hides.
    auto& popup =
        built.Find("SettingsPopup")->AddComponent<SettingsPopup>(context.shared.playerData, context.shared.ads);
    kSettingsMotionBindings->Apply(popup.motion, built);
    kSettingsBindings->Apply(popup, built);
    SwitchIcons icons;
    kSwitchBindings->Apply(icons, built);
    // Needs the icons filled by kSwitchBindings just above, since both pictures are dereferenced
    // here. The table, the sprite stem and the getter must belong to the same sound or music
    // setting.
    AddSwitch(context, *kSoundSwitch, *icons.sound.get(), "icons/sound", &sound::GameSound::soundOn);
    AddSwitch(context, *kMusicSwitch, *icons.music.get(), "icons/music", &sound::GameSound::musicOn);
    popup.main = context.built.main;
    popup.links = LinksOf(context);
    kSettingsOperations->AddTo(context.operations, engine::Ref<SettingsPopup>(&popup));
    AddPageOperations(context);
    // Published last, when the popup is fully wired. BuildRules picks it up from here.
    context.built.settingsPopup = &popup;
}

void BuildRules(parts::PartContext& context) {
    // The controls by the draw ball and by the card, which stay beside them whatever the screen's shape.
    const layout::BuiltLayout& buttons = context.BuildLayout(kRulesButtonsLayout, context.built.safeArea);
    const parts::Built& bingo = context.built;
    // Pairs each control's name with the object it stands by. The trigger and the card are
    // dereferenced here, which is why RulesPart lists kBingo among its needs.
    const std::pair<const char*, engine::ObjectHandle> beside[] = {
        {kRulesOpenBingoBall, bingo.bingoTrigger->drawBallObject},
        {kRulesOpenGrid, bingo.grid->object().handle()},
    };
    for (const auto& [name, target] : beside) {
        engine::DisplayObject* control = buttons.Find(name);
        // A control missing from the layout, or an empty target, is passed over; the other control
        // is still placed.
        if (control != nullptr && target) {
            auto& follow = control->AddComponent<ui::FollowWorldPoint>();
            follow.target = target;
            // The string_view makes this a comparison of text, where two plain char pointers would
            // compare addresses. The ball's control gets the offset 0.53 to the right, the card's
            // 1.35 to the left.
            follow.localPoint = name == std::string_view(kRulesOpenBingoBall) ? kBesideDrawBall : kBesideCard;
        }
    }
    const layout::BuiltLayout& built = context.BuildLayout(kRulesLayout, context.built.canvas);
    auto& popup = built.Find("RulesPopup")->AddComponent<RulesPopup>();
    kRulesBindings->Apply(popup, built);
    popup.main = context.built.main;
    // RulesPopupClose asks this popup whether it is still open before it lets the game go on. It
    // may be null.
    popup.settingsPopup = context.built.settingsPopup;
    kRulesOperations->AddTo(context.operations, engine::Ref<RulesPopup>(&popup));
    context.built.rulesPopup = &popup;
}

void BuildConsent(parts::PartContext& context) {
    const layout::BuiltLayout& built = context.BuildLayout(kConsentLayout, context.built.canvas);
    // On an object of its own: the popup it drives is switched off once the player has accepted.
    auto& popup = context.screen.CreateObject("GDPRPopupController")
                      .AddComponent<GDPRPopup>(context.shared.playerData, context.shared.ads);
    // The controller stands on another object, so the bindings are its link to the popup in the
    // layout.
    kConsentBindings->Apply(popup, built);
    popup.main = context.built.main;
    popup.links = LinksOf(context);
    kConsentOperations->AddTo(context.operations, engine::Ref<GDPRPopup>(&popup));
    AddPageOperations(context);
    context.built.gdprPopup = &popup;
}

// The board tutorial is built after the popup, which starts it once the player accepts.
void FinishConsent(parts::PartContext& context) {
    // The pointer is set at the end of BuildConsent; while it is null there is nothing to join.
    if (GDPRPopup* popup = context.built.gdprPopup) {
        popup->tutoTumblo = context.built.tutoTumblo;
    }
}

} // namespace

parts::ScreenPart SettingsPart() {
    using namespace parts::pieces;
    // The contract lists, in order, the layouts, bindings and operations that BuildSettings uses.
    // Anything added to the build belongs here too, including the page operations, which come in
    // through AddPageOperations.
    return {.name = "Settings",
            .contract = {{kSettingsButtonLayout, kSettingsLayout},
                         {kSettingsMotionBindings, kSettingsBindings, kSwitchBindings},
                         {kSettingsOperations, kPageOperations, kSoundSwitch, kMusicSwitch}},
            .needs = {kCanvas, kSafeArea, kMain},
            .gives = {kSettingsPopup},
            .build = BuildSettings};
}

parts::ScreenPart RulesPart() {
    using namespace parts::pieces;
    // The settings popup stands under uses, not needs, because the rules also work without it:
    // closing them treats a null settings popup as a closed one.
    return {.name = "Rules",
            .contract = {{kRulesButtonsLayout, kRulesLayout}, {kRulesBindings}, {kRulesOperations}},
            .needs = {kCanvas, kSafeArea, kMain, kBingo},
            .uses = {kSettingsPopup},
            .gives = {kRulesPopup},
            .build = BuildRules};
}

parts::ScreenPart ConsentPart() {
    using namespace parts::pieces;
    // No safe area is needed, as the popup is built on the canvas. The page operations are listed
    // here as well as in SettingsPart because both builds register them.
    return {.name = "Consent",
            .contract = {{kConsentLayout}, {kConsentBindings}, {kConsentOperations, kPageOperations}},
            .needs = {kCanvas, kMain},
            .gives = {kConsentPopup},
            .build = BuildConsent,
            .finish = FinishConsent};
}

} // namespace game::settings
