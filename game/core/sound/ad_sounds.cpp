/*
 * Plays a sound when an ad opens and when it closes, and holds the music in between. It stays
 * subscribed for its whole lifetime, and each callback looks up the engine's GameSound afresh,
 * doing nothing without one.
 */
#include "game/sound/ad_sounds.h"

#include "game/sound/game_sound.h"
#include "game/sound/sound_names.h"

namespace game::sound {

AdSounds::AdSounds(engine::platform::AdMediation& ads, engine::Engine& engine) : ads_(ads), engine_(engine) {
    ads_.Subscribe(*this);
}

AdSounds::~AdSounds() {
    ads_.Unsubscribe(*this);
}

void AdSounds::AdDisplayed(const engine::platform::AdInfo&) {
    if (GameSound* sound = GameSound::Of(engine_)) {
        sound->audio().Play(kVideoStart);
        sound->audio().HoldMusic(true);
    }
}

// Releases the music but plays no closing sound.
void AdSounds::AdFailedToDisplay(const engine::platform::AdInfo&) {
    if (GameSound* sound = GameSound::Of(engine_)) {
        sound->audio().HoldMusic(false);
    }
}

void AdSounds::AdHidden(const engine::platform::AdInfo&) {
    if (GameSound* sound = GameSound::Of(engine_)) {
        sound->audio().HoldMusic(false);
        sound->audio().Play(kVideoEnd);
    }
}

} // namespace game::sound
