#pragma once

#include <array>
#include <string_view>

namespace game::sound {

// The sounds of the game, by the names content/sounds.json gives them.
inline constexpr const char* kPeg = "peg"; // a ball on a cone; its variants rise with the ball's hits
inline constexpr const char* kPaySoft = "pay_soft";
inline constexpr const char* kPayHard = "pay_hard";
inline constexpr const char* kPayBalls = "pay_balls";
inline constexpr const char* kPayItem = "pay_item"; // keys and fruits
inline constexpr const char* kBucket = "bucket";
inline constexpr const char* kTubeDraw = "tube_draw";
inline constexpr const char* kNumberReveal = "number_reveal";
inline constexpr const char* kCardMark = "card_mark";
inline constexpr const char* kLine = "line";
inline constexpr const char* kFullCard = "full_card";
inline constexpr const char* kChestOpen = "chest_open";
inline constexpr const char* kPurchase = "purchase";
inline constexpr const char* kBuild = "build";
inline constexpr const char* kCollect = "collect";
inline constexpr const char* kTap = "tap";
inline constexpr const char* kOutOfBalls = "out_of_balls";
inline constexpr const char* kVideoStart = "video_start";
inline constexpr const char* kVideoEnd = "video_end";

/// Every sound the game plays: the sounds file must have each, and nothing else.
inline constexpr std::array<std::string_view, 19> kSoundNames = {
    kPeg,      kPaySoft,   kPayHard,  kPayBalls, kPayItem, kBucket, kTubeDraw,   kNumberReveal, kCardMark, kLine,
    kFullCard, kChestOpen, kPurchase, kBuild,    kCollect, kTap,    kOutOfBalls, kVideoStart,   kVideoEnd};

} // namespace game::sound
