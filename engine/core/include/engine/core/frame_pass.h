#pragma once

namespace engine {

/// Engine-wide work that outlives screens, run every frame after the behaviours' updates (the tween manager).
/// The core frame loop drives it through this interface alone, so core builds without the modules above it.
class FramePass {
public:
    virtual ~FramePass() = default;
    /// scaledSeconds: game time of the frame; realSeconds: wall time.
    virtual void Update(float scaledSeconds, float realSeconds) = 0;
    /// Drops everything it holds: a screen goes, or the engine does.
    virtual void Clear() = 0;
};

} // namespace engine
