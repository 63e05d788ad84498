#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/ui/particle_effect.h"
#include "game/parts/content_shelf.h"

namespace game::bingo {

// The bingo's authored content (content/bingo.json): where the tube, the draw ball and the card sit on the board, the
// pictures they show, the particle effects of the star explosions and the celebration's banner, key and confetti.
// Board positions and sizes are in the board root's units; the celebration is laid out in canvas units.

struct TubeContent {
    engine::Vec2 position;
    std::string sprite;
    engine::Vec2 size;
    /// The mouth: a ball entering this area draws a number.
    engine::Vec2 triggerCenter;
    engine::Vec2 triggerSize;
};

struct DrawBallContent {
    engine::Vec2 position;
    /// A soft light that marks the draw ball's place while it shows nothing (before the first draw).
    std::string backdropSprite;
    float backdropSize = 1;
    float size = 1;
    /// One picture per card column: 1-15, 16-30, 31-45, 46-60, 61-75.
    std::array<std::string, 5> sprites;
    float textSize = 0.3f;
    engine::Color textColor;
    /// The flash that rises behind the ball at every draw; its size at scale 1.
    std::string lightningSprite;
    engine::Vec2 lightningSize;
};

struct CardContent {
    engine::Vec2 position;
    std::string sprite;
    engine::Vec2 size;
    /// Centre of the cell in column 0, row 0 (top left), from the card's centre, and the step to the next column
    /// (right) and row (down).
    engine::Vec2 firstCell;
    engine::Vec2 cellStep;
    float textSize = 0.25f;
    std::string markSprite;
    /// The streak of light along a completed line.
    std::string lineFlashSprite;
    /// The halo of a cell whose number would complete a line.
    std::string nearLineGlowSprite;
    float markSize = 0.4f;
    /// A card reward's icon sits on a glowing badge.
    std::string rewardBadgeSprite;
    float rewardBadgeSize = 0.4f;
    float rewardIconSize = 0.3f;
};

/// A particle effect: one or more emitters played together, each a preset ("stars" or "confetti") with the
/// authored differences.
using EffectContent = std::vector<engine::ui::ParticleSettings>;

struct CelebrationContent {
    /// The banner's centre from the middle of the card's left edge, in canvas units: the banner stands beside the
    /// card wherever the screen's fitting puts it, over neither the completed line nor the board.
    engine::Vec2 bannerBesideCard;
    std::string bannerSprite;
    engine::Vec2 bannerSize;
    engine::Vec2 keyPosition;
    std::string keySprite;
    engine::Vec2 keySize;
    /// Confetti units are canvas units divided by this scale.
    float confettiScale = 1;
    EffectContent confetti;
};

/// The room of the card and the draw ball between the counters and the board, in world units on the reference
/// screen; on other screens the panel is scaled to stay within it.
struct PanelContent {
    float top = 0;
    float bottom = 0;
};

struct BingoContent {
    PanelContent panel;
    TubeContent tube;
    DrawBallContent drawBall;
    CardContent card;
    /// The icon of the one-more-number offer.
    std::string oneMoreIcon;
    EffectContent starExplosionNumber;
    EffectContent starExplosionBingo;
    EffectContent starExplosionSuperBingo;
    CelebrationContent celebration;
};

/// Reads and checks bingo.json of the content folder. On a fault: one line naming the file, the field and what was
/// expected.
engine::Result<BingoContent> LoadBingoContent(const std::filesystem::path& contentDir);
/// The same from the file's text.
engine::Result<BingoContent> ParseBingoContent(std::string_view text);

/// The file's slot among the content the playing screens are built from, read at start and again at a reload.
inline constexpr parts::ContentSlot<BingoContent> kBingoContent{&LoadBingoContent};

} // namespace game::bingo
