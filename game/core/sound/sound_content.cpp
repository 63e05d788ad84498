/*
 * Reads the sound description file into a SoundContent: the bank of sounds and music loops, and
 * the loop that belongs to each screen. Both entry points parse the JSON and pass it to
 * ReadSoundContent, which works through the sections in a fixed order because later ones are
 * checked against earlier ones. Faults collect in the shared ContentReader, and the loops stop
 * once it is no longer ok. Helpers may therefore return half-filled values, which are thrown away
 * when the final check returns a Fault.
 */
#include "game/sound/sound_content.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/wav.h"
#include "engine/core/log_text.h"
#include "game/content/content_reader.h"
#include "game/sound/sound_names.h"

namespace game::sound {
namespace {

using Json = nlohmann::json;
using content::ContentReader;
using content::FieldPath;
using content::ItemPath;

// The fault texts in ReadSoundContent spell these limits out, so a changed limit needs its text
// changed too.
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 48000;
constexpr int kMaxChannels = 64;

float ReadGain(ContentReader& reader, const Json& node, const std::string& path) {
    const float gain = reader.FloatAtLeast(node, path, "gain", 0.0f);
    // The reader is given the lower bound; the upper one is checked here, and only if the read
    // itself succeeded.
    if (reader.ok() && gain > 1.0f) {
        reader.Fail(FieldPath(path, "gain"), "a number from 0 to 1");
    }
    return gain;
}

// A sound file named by `value`, a path in the content folder; `field` names it in a fault.
engine::audio::Clip ReadClip(ContentReader& reader, const Json& value, const std::string& field,
                             const std::filesystem::path& contentDir, int sampleRate) {
    engine::audio::Clip clip;
    // After an earlier fault the value may be unusable, so it is not looked at.
    if (!reader.ok()) {
        return clip;
    }
    if (!value.is_string()) {
        reader.Fail(field, "a file name");
        return clip;
    }
    const std::string name = value.get<std::string>();
    const std::filesystem::path relative(name);
    // Compares whole path parts, so \"a/../b.wav\" is refused even though it would stay inside the
    // folder, while \"a..b.wav\" is accepted.
    if (name.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; })) {
        reader.Fail(field, "a file name inside the content folder");
        return clip;
    }
    clip.file = contentDir / relative;
    // Messages quote the name as the file wrote it, and shortened: a fault stays one short line.
    const std::string shown = engine::LogText(name);
    const auto info = engine::audio::ReadWavInfo(clip.file);
    if (!info) {
        // The reader's reason follows the path it names.
        const std::string& problem = info.fault().line;
        // Drops the path and the two characters after it. The min keeps the start within the
        // message, since substr throws when it begins past the end.
        const std::string reason = problem.substr(std::min(problem.size(), clip.file.string().size() + 2));
        reader.Fail(field, "a WAV file in the content folder (" + shown + ": " + reason + ")");
    } else if (info->channels != 1 || info->bitsPerSample != 16 || info->sampleRate != sampleRate) {
        // The message lists everything found, not just the property that differs, so a stereo file
        // at the right rate reads as 2 channels with its bits and rate.
        const std::string channels = info->channels == 1 ? "mono" : std::to_string(info->channels) + " channels";
        reader.Fail(field, "mono 16-bit sound at " + std::to_string(sampleRate) + " samples a second (" + shown + ": " +
                               channels + ", " + std::to_string(info->bitsPerSample) + "-bit, " +
                               std::to_string(info->sampleRate) + " samples a second)");
    } else if (info->frames == 0) {
        reader.Fail(field, "a file with some sound in it (" + shown + " is empty)");
    } else {
        // The length is set only for a file that passed every check; otherwise it keeps its
        // default.
        clip.seconds = info->seconds();
    }
    return clip;
}

// Builds one sound from its node, with a clip for each entry of \"files\" in file order. The
// caller must check the reader before relying on the result.
engine::audio::SoundDef ReadSound(ContentReader& reader, const std::string& name, const Json& node,
                                  const std::string& path, const std::filesystem::path& contentDir, int sampleRate) {
    engine::audio::SoundDef sound;
    sound.name = name;
    if (!node.is_object()) {
        reader.Fail(path, "an object");
        return sound;
    }
    reader.RefuseUnknownKeys(node, path, {"files", "gain", "voices", "perFrame"});
    const Json& files = reader.Array(node, path, "files", 1);
    const std::string filesPath = FieldPath(path, "files");
    // Testing the reader in the condition ends the loop at the first bad file, so the fault names
    // that entry.
    for (size_t i = 0; reader.ok() && i < files.size(); ++i) {
        sound.variants.push_back(ReadClip(reader, files[i], ItemPath(filesPath, i), contentDir, sampleRate));
    }
    sound.gain = ReadGain(reader, node, path);
    sound.voices = reader.Int(node, path, "voices", 1);
    sound.perFrame = reader.Int(node, path, "perFrame", 1);
    return sound;
}

engine::Result<SoundContent> ReadSoundContent(ContentReader& reader, const Json& root,
                                              const std::filesystem::path& contentDir) {
    reader.RefuseUnknownKeys(root, "", {"sampleRate", "channels", "musicFadeSeconds", "sounds", "music", "screens"});
    SoundContent content;
    engine::audio::SoundBank& bank = content.bank;
    // Must be read before the sounds and music, because ReadClip compares the rate of each WAV
    // file with it.
    bank.sampleRate = reader.Int(root, "", "sampleRate", kMinRate);
    if (reader.ok() && bank.sampleRate > kMaxRate) {
        reader.Fail("sampleRate", "a rate from 8000 to 48000");
    }
    bank.channels = reader.Int(root, "", "channels", 1);
    if (reader.ok() && bank.channels > kMaxChannels) {
        reader.Fail("channels", "a number of channels from 1 to 64");
    }
    bank.musicFadeSeconds = reader.Double(root, "", "musicFadeSeconds", 0.0);

    const Json& sounds = reader.Object(root, "", "sounds");
    // The names have to match in both directions. This pass finds sounds the game plays that the
    // file lacks; the loop below refuses sounds the file has but the game does not know. Adding a
    // name to kSoundNames therefore also needs an entry in the content file.
    for (std::string_view wanted : kSoundNames) {
        if (reader.ok() && !sounds.contains(wanted)) {
            reader.Fail(FieldPath("sounds", wanted), "a sound (the game plays it; missing)");
        }
    }
    // The entries are walked only if all required names were found, so a missing sound is reported
    // before any WAV file is opened.
    if (reader.ok()) {
        for (const auto& [name, node] : sounds.items()) {
            if (std::find(kSoundNames.begin(), kSoundNames.end(), name) == kSoundNames.end()) {
                reader.Fail(FieldPath("sounds", name), "one of the game's sounds (the game never plays this one)");
                break;
            }
            bank.sounds.push_back(
                ReadSound(reader, name, node, FieldPath("sounds", name), contentDir, bank.sampleRate));
            if (!reader.ok()) {
                break;
            }
        }
    }

    const Json& music = reader.Object(root, "", "music");
    // Unlike sounds, loops may have any name; the screens section refers to them by these keys.
    for (auto loop = music.begin(); reader.ok() && loop != music.end(); ++loop) {
        const std::string path = FieldPath("music", loop.key());
        if (!loop->is_object()) {
            reader.Fail(path, "an object");
            break;
        }
        reader.RefuseUnknownKeys(*loop, path, {"file", "gain"});
        engine::audio::MusicDef def;
        def.name = loop.key();
        def.clip =
            ReadClip(reader, reader.Member(*loop, path, "file"), FieldPath(path, "file"), contentDir, bank.sampleRate);
        def.gain = ReadGain(reader, *loop, path);
        bank.music.push_back(std::move(def));
    }

    const Json& screens = reader.Object(root, "", "screens");
    for (auto screen = screens.begin(); reader.ok() && screen != screens.end(); ++screen) {
        const std::string loop = reader.String(screens, "screens", screen.key());
        // Needs the music section to be in the bank already. A screen naming an unknown loop is a
        // fault, while a screen left out simply has no entry in the map.
        if (reader.ok() && bank.FindMusic(loop) < 0) {
            reader.Fail(FieldPath("screens", screen.key()), "the name of a loop of \"music\"");
        }
        content.musicOfScreen[screen.key()] = loop;
    }
    // The single place where collected faults become the result, so every section above can leave
    // its own failure unreturned.
    if (!reader.ok()) {
        return engine::Fault{reader.error()};
    }
    return content;
}

} // namespace

// Takes the JSON as text, but the WAV files it names are still opened under contentDir.
engine::Result<SoundContent> ParseSoundContent(std::string_view text, const std::filesystem::path& contentDir) {
    ContentReader reader("content/sounds.json");
    const Json root = reader.Parse(text);
    return ReadSoundContent(reader, root, contentDir);
}

engine::Result<SoundContent> LoadSoundContent(const std::filesystem::path& contentDir) {
    ContentReader reader("content/sounds.json");
    const Json root = reader.ParseFile(contentDir / "sounds.json");
    return ReadSoundContent(reader, root, contentDir);
}

} // namespace game::sound
