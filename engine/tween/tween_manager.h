#pragma once

namespace engine::tween {

/// Owns every running tween and sequence; advanced once a frame after the behaviours' updates.
class TweenManager {
public:
    /// scaledSeconds: game time of the frame; realSeconds: wall time for real-time tweens and delayed calls.
    void Update(float scaledSeconds, float realSeconds);
    /// Destroys every tween and sequence (kill callbacks fire, delayed calls never run).
    void KillAll(bool complete = false);
};

} // namespace engine::tween
