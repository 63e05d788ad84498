/*
 * Writes and reads recordings of play as text with one JSON value per line: a header object, then
 * an array for each frame with its seconds and its inputs, then an object with the final state. A
 * ReplayWriter needs Open first, then Frame for each frame and Finish at the end; inputs gather in
 * pending_ until the next Frame takes them. ReadReplay loads a file and hands its text to
 * ParseReplay, which stops at the first bad line. EventJson and EventOf are two sides of one
 * format and have to change together.
 */
#include "game/replay/replay_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log_text.h"
#include "engine/platform/regular_file.h"

namespace game::replay {
namespace {

// Written into the header and compared on reading: a recording with another number is refused, so
// a new line layout needs a new number.
constexpr int kFormat = 1;
// A recording's lines are a few levels deep; a deeper one is refused before it is parsed, so that nothing read from
// it (a copy, a comparison, the quote of a bad input) recurses through more levels than these.
constexpr int kMaxDepth = 16;
// A character's position is its six-bit value. Base64 indexes this string and FromBase64 searches
// it, so the order is part of the format.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Recordings hold these names: after a renaming, files with the old name no longer parse.
std::string_view KeyName(engine::Key key) {
    switch (key) {
    case engine::Key::Space:
        return "space";
    case engine::Key::Escape:
        return "escape";
    case engine::Key::F5:
        return "f5";
    case engine::Key::Other:
        break;
    }
    return "other";
}

// Asks KeyName for each key, so the names stand in one place. A newly named key has to join this
// list too, or it is written but not read back.
std::optional<engine::Key> KeyNamed(std::string_view name) {
    for (const engine::Key key : {engine::Key::Space, engine::Key::Escape, engine::Key::F5, engine::Key::Other}) {
        if (KeyName(key) == name) {
            return key;
        }
    }
    return std::nullopt;
}

// Whether the JSON text opens more than `levels` arrays or objects inside one another (brackets in strings aside).
bool NestedDeeperThan(std::string_view line, int levels) {
    // Counts the brackets open at this point: with 16 levels, the 17th one open at once ends the
    // scan.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // Steps over the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if ((c == '[' || c == '{') && ++depth > levels) {
            return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Each brace list becomes a JSON array with the kind's name first: a pointer event at (100, 200)
// with its flag set is ["p",100.0,200.0,1]. Flags are written as 1 or 0 because EventOf accepts
// numbers there, not booleans.
nlohmann::json EventJson(const ReplayEvent& event) {
    using Kind = ReplayEvent::Kind;
    switch (event.kind) {
    case Kind::Pointer:
        return {"p", event.at.x, event.at.y, event.flag ? 1 : 0};
    case Kind::Move:
        return {"m", event.at.x, event.at.y};
    case Kind::Key:
        return {"k", KeyName(event.key)};
    case Kind::Focus:
        return {"focus", event.flag ? 1 : 0};
    case Kind::Pause:
        return {"pause", event.flag ? 1 : 0};
    case Kind::ScreenSize:
        return {"size", event.at.x, event.at.y};
    case Kind::VideoClose:
        return {"video-close"};
    case Kind::VideoClick:
        return {"video-click"};
    }
    return nullptr;
}

// Entry i of an array is a number a recording may hold (times, pixels, flags): far inside the range of a float,
// which points are read as.
bool IsNumber(const nlohmann::json& json, size_t i) {
    constexpr double kLargest = 1e9;
    // The order matters: a const array may not be read past its end, and get<double> throws on a
    // string.
    return json.is_array() && json.size() > i && json[i].is_number() && std::abs(json[i].get<double>()) <= kLargest;
}

// The reverse of EventJson. An unknown name, a wrong count of entries or a value of the wrong type
// gives nothing, which ParseReplay turns into a fault, so a bad input is not silently dropped.
std::optional<ReplayEvent> EventOf(const nlohmann::json& json) {
    using Kind = ReplayEvent::Kind;
    if (!json.is_array() || json.empty() || !json[0].is_string()) {
        return std::nullopt;
    }
    const std::string name = json[0].get<std::string>();
    // Reads entries 1 and 2 without a check of its own: both uses below test them with IsNumber
    // first.
    auto point = [&json]() { return engine::Vec2{json[1].get<float>(), json[2].get<float>()}; };
    auto flag = [&json](size_t i) { return IsNumber(json, i) && json[i].get<double>() != 0; };
    if (name == "p" && json.size() == 4 && IsNumber(json, 1) && IsNumber(json, 2) && IsNumber(json, 3)) {
        return ReplayEvent{Kind::Pointer, point(), flag(3)};
    }
    if ((name == "m" || name == "size") && json.size() == 3 && IsNumber(json, 1) && IsNumber(json, 2)) {
        return ReplayEvent{name == "m" ? Kind::Move : Kind::ScreenSize, point()};
    }
    if (name == "k" && json.size() == 2 && json[1].is_string()) {
        if (const auto key = KeyNamed(json[1].get<std::string>())) {
            return ReplayEvent{Kind::Key, {}, false, *key};
        }
        return std::nullopt;
    }
    if ((name == "focus" || name == "pause") && json.size() == 2 && IsNumber(json, 1)) {
        return ReplayEvent{name == "focus" ? Kind::Focus : Kind::Pause, {}, flag(1)};
    }
    if (name == "video-close" && json.size() == 1) {
        return ReplayEvent{Kind::VideoClose};
    }
    if (name == "video-click" && json.size() == 1) {
        return ReplayEvent{Kind::VideoClick};
    }
    return std::nullopt;
}

// Null stands for no file and an empty string for an empty file, a difference ParseReplay keeps.
// The bytes need not be UTF-8, and dump would throw on them as they are, hence base64.
nlohmann::json OptionalBytes(const std::optional<std::string>& bytes) {
    return bytes ? nlohmann::json(Base64(*bytes)) : nlohmann::json(nullptr);
}

} // namespace

// Packs three bytes into 24 bits and cuts those into four six-bit characters. A short last group
// is filled up with zero bits, and '=' stands for each missing byte. The single byte "M" (77)
// gives 77 << 16, whose upper two parts are 19 and 16: "TQ==".
std::string Base64(std::string_view bytes) {
    std::string text;
    // Rounded up to whole groups: 1 byte takes 4 characters, 4 bytes take 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Through uint8_t first, because char may be signed and a byte from 0x80 up would spread
        // its sign over the whole group.
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        }
        if (i + 2 < bytes.size()) {
            group |= static_cast<uint8_t>(bytes[i + 2]);
        }
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return text;
}

// The reverse of Base64. A space, a line break or any other character outside the alphabet fails
// the whole text; empty text gives empty bytes.
std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        int padding = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding only at the very end, and never more than two.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                ++padding;
                // The shift keeps the bytes in their places: "TQ==" ends as 1232 << 12, whose top
                // byte is 77 again.
                group <<= 6;
                continue;
            }
            const size_t value = kAlphabet.find(c);
            // After one '=' only another may follow, so "TQ=A" is refused.
            if (value == std::string_view::npos || padding > 0) {
                return std::nullopt;
            }
            group = group << 6 | static_cast<uint32_t>(value);
        }
        bytes += static_cast<char>((group >> 16) & 0xff);
        // One '=' leaves out the group's last byte, two leave out the last two.
        if (padding < 2) {
            bytes += static_cast<char>((group >> 8) & 0xff);
        }
        if (padding < 1) {
            bytes += static_cast<char>(group & 0xff);
        }
    }
    return bytes;
}

// Replaces what the file held. The header is flushed and checked at once, so a place that cannot
// be written shows before the first frame.
engine::Result<> ReplayWriter::Open(const std::filesystem::path& file, const ReplayHeader& header) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    const engine::Fault cannotWrite{"cannot write " + file.string()};
    if (!out_) {
        return cannotWrite;
    }
    const nlohmann::json line = {{"tumbloReplay", kFormat},
                                 {"seed", header.seed},
                                 {"contentHash", header.contentHash},
                                 {"clock", header.clock},
                                 {"clockText", engine::FormatTicks(header.clock)},
                                 {"screen", {header.screenSize.x, header.screenSize.y}},
                                 {"save", OptionalBytes(header.save)},
                                 {"adConsent", OptionalBytes(header.adConsent)}};
    out_ << line.dump() << '\n';
    out_.flush();
    if (!out_.good()) {
        return cannotWrite;
    }
    return {};
}

// Writes a line such as [0.016,["k","space"]]. The inputs belong before the frame: on replay they
// are applied first, then the frame runs for these seconds.
void ReplayWriter::Frame(double seconds) {
    nlohmann::json line = nlohmann::json::array({seconds});
    for (const ReplayEvent& event : pending_) {
        line.push_back(EventJson(event));
    }
    // Left here, the inputs would be written again with the next frame.
    pending_.clear();
    out_ << line.dump() << '\n';
}

void ReplayWriter::Finish(const nlohmann::json& finalState) {
    out_ << nlohmann::json{{"final", finalState}}.dump() << '\n';
    // Also pushes out frames that still sit in the stream's buffer.
    out_.flush();
}

// The first line that is not empty has to be the header; frames and the final state follow. A
// recording that stops after a whole frame still parses, as the final line is not required.
engine::Result<Replay> ParseReplay(std::string_view text) {
    size_t number = 0;
    // Takes number by reference, so a fault names the line being read. Empty lines count too.
    auto fail = [&](const std::string& why) { return engine::Fault{"line " + std::to_string(number) + ": " + why}; };
    Replay replay;
    bool headerRead = false; // the first line that is not empty
    for (size_t start = 0; start < text.size();) {
        // The last line may lack its line break: find then gives npos, which min turns into the
        // end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.empty()) {
            continue;
        }
        if (NestedDeeperThan(line, kMaxDepth)) {
            return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        // With false the parser does not throw; bad text comes back as a discarded value.
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded()) {
            return fail("not JSON");
        }
        if (!headerRead) {
            headerRead = true;
            // contains comes before [], which may not be used on a const object for a key it
            // lacks.
            if (!json.is_object() || !json.contains("tumbloReplay") || json["tumbloReplay"] != kFormat) {
                return engine::Fault{"not a recording of the game (made with tumblo --record)"};
            }
            ReplayHeader& header = replay.header;
            const nlohmann::json& screen = json.value("screen", nlohmann::json::array());
            // All types are checked before the first get, which would throw on a wrong one. The
            // clock may be negative, the seed may not.
            if (!json.contains("seed") || !json["seed"].is_number_unsigned() || !json.contains("clock") ||
                !json["clock"].is_number_integer() || !json.contains("contentHash") ||
                !json["contentHash"].is_string() || !IsNumber(screen, 0) || !IsNumber(screen, 1)) {
                return fail("the header needs seed, clock, contentHash and screen");
            }
            header.seed = json["seed"].get<uint64_t>();
            header.clock = json["clock"].get<engine::Ticks>();
            header.contentHash = json["contentHash"].get<std::string>();
            header.screenSize = {screen[0].get<float>(), screen[1].get<float>()};
            // The pointers let one loop fill both fields. A key that is absent counts as null and
            // leaves its field unset.
            for (auto [key, bytes] : {std::pair{"save", &header.save}, std::pair{"adConsent", &header.adConsent}}) {
                const nlohmann::json& value = json.value(key, nlohmann::json(nullptr));
                if (value.is_null()) {
                    continue;
                }
                if (!value.is_string() || !(*bytes = FromBase64(value.get<std::string>()))) {
                    return fail(std::string(key) + ": expected base64 or null");
                }
            }
            continue;
        }
        if (json.is_object() && json.contains("final")) {
            replay.finalState = json["final"];
            continue;
        }
        // An empty array fails as well, since IsNumber needs an entry 0. A frame of 0 seconds is
        // allowed.
        if (!json.is_array() || !IsNumber(json, 0) || json[0].get<double>() < 0) {
            return fail("expected a frame [seconds, event…]");
        }
        ReplayFrame frame;
        frame.seconds = json[0].get<double>();
        for (size_t i = 1; i < json.size(); ++i) {
            const auto event = EventOf(json[i]);
            if (!event) {
                return fail("not an input: " + engine::LogText(json[i].dump()));
            }
            frame.events.push_back(*event);
        }
        replay.frames.push_back(std::move(frame));
    }
    // Text made up of empty lines ends here too.
    if (!headerRead) {
        return engine::Fault{"the file is empty"};
    }
    return replay;
}

engine::Result<Replay> ReadReplay(const std::filesystem::path& file) {
    engine::platform::FileFault fault;
    const auto text = engine::platform::ReadRegularFile(file, kMaxReplayBytes, fault);
    if (!text) {
        // A file over the limit says so; the other failures share one text.
        return engine::Fault{
            file.string() + ": " +
            (fault.kind == engine::platform::FileFault::Kind::TooLarge ? fault.reason : "cannot be read")};
    }
    auto replay = ParseReplay(*text);
    if (!replay) {
        return engine::Fault{file.string() + ": " + replay.fault().line};
    }
    return replay;
}

} // namespace game::replay
