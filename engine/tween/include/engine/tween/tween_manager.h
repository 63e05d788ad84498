#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/frame_pass.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/value_tween.h"
#include "engine/tween/vibration_tween.h"

namespace engine::tween {

/// Owns every running tween and sequence; advanced once a frame after the behaviours' updates.
///
/// Tweens play as soon as they are made and first advance in the next pass, in creation order (the later of two
/// tweens on one value wins). Start values are read at that first advance, not at creation. Tweens outlive screens:
/// the engine kills them all when a screen loads. A tween whose object is gone stops without touching it.
class TweenManager final : public FramePass {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// scaledSeconds: game time of the frame; realSeconds: wall time for real-time tweens and delayed calls.
    void Update(float scaledSeconds, float realSeconds) override;
    /// Destroys every tween and sequence (kill callbacks fire, delayed calls never run). With `complete`, every
    /// finite one is first completed (own complete callbacks only).
    void KillAll(bool complete = false);
    void Clear() override { KillAll(); }
    /// Reserves room for this many tweens and sequences; changes no behaviour.
    void SetCapacity(int tweens, int sequences);
    /// Tweens and sequences alive outside sequences.
    int count() const;

    /// Moves of the world position, the local position, or one world or local axis (the other axes are written
    /// back as they currently are). SetRelative() makes the end an offset.
    ValueTween<Vec3>& Move(DisplayObject& object, Vec3 end, float duration);
    ValueTween<Vec3>& MoveLocal(DisplayObject& object, Vec3 end, float duration);
    ValueTween<float>& MoveX(DisplayObject& object, float end, float duration);
    ValueTween<float>& MoveY(DisplayObject& object, float end, float duration);
    ValueTween<float>& MoveLocalX(DisplayObject& object, float end, float duration);
    ValueTween<float>& MoveLocalY(DisplayObject& object, float end, float duration);

    /// Local scale: uniform, per axis, or y only.
    ValueTween<Vec3>& Scale(DisplayObject& object, float end, float duration);
    ValueTween<Vec3>& Scale(DisplayObject& object, Vec3 end, float duration);
    ValueTween<float>& ScaleY(DisplayObject& object, float end, float duration);
    /// Adds `by` to the local scale over the duration without reading it: several combine, other writes are kept,
    /// a kill keeps what was added so far, a rewind takes it back.
    ValueTween<Vec3>& AddScale(DisplayObject& object, Vec3 by, float duration);

    /// World or local rotation about z to an absolute angle, the shortest way round from the angle at start-up.
    ValueTween<float>& Rotate(DisplayObject& object, float degrees, float duration);
    ValueTween<float>& RotateLocal(DisplayObject& object, float degrees, float duration);

    /// A punch out along `direction` and back, springing `vibrato` times a second (elasticity in [0, 1]).
    VibrationTween& PunchPosition(DisplayObject& object, Vec3 direction, float duration, int vibrato = 10,
                                  float elasticity = 1);
    VibrationTween& PunchScale(DisplayObject& object, Vec3 direction, float duration, int vibrato = 10,
                               float elasticity = 1);
    VibrationTween& PunchRotation(DisplayObject& object, float degrees, float duration, int vibrato = 10,
                                  float elasticity = 1);

    /// Shakes of the world position, the local scale (all three axes) and the local rotation, with the engine's
    /// random numbers. `snapping` rounds the written values to whole numbers.
    VibrationTween& ShakePosition(DisplayObject& object, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, bool snapping = false, bool fadeOut = true);
    VibrationTween& ShakeScale(DisplayObject& object, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    VibrationTween& ShakeRotation(DisplayObject& object, float duration, float strength = 90, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);

    /// A value of anything through a getter and a setter. `owner` is the object the value belongs to: once it is
    /// gone the tween stops without calling either. An empty owner binds the tween to nothing (the lambdas must stay
    /// valid as long as it plays).
    ValueTween<float>& To(ObjectHandle owner, Getter<float> get, Setter<float> set, float end, float duration);
    ValueTween<Vec3>& To(ObjectHandle owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration);
    ValueTween<Color>& To(ObjectHandle owner, Getter<Color> get, Setter<Color> set, Color end, float duration);
    /// A fade of a colour's alpha only: every pass reads the current colour and keeps its red, green and blue.
    ValueTween<float>& FadeAlpha(ObjectHandle owner, Getter<Color> getColor, Setter<Color> setColor, float endAlpha,
                                 float duration);

    /// An empty sequence, to fill before it first advances.
    Sequence& NewSequence();
    /// Runs `action` once `seconds` have passed: by default in real time (unaffected by the time scale). It is a
    /// sequence: kill-all stops it without running the action, even when completing.
    Sequence& DelayedCall(float seconds, Callback action, bool realTime = true);

    /// Operations on the tweens outside sequences whose id equals `id`; each returns how many it affected.
    int Kill(std::string_view id, bool complete = false);
    int Pause(std::string_view id);
    int Play(std::string_view id);
    int Restart(std::string_view id);
    int Complete(std::string_view id);

private:
    friend class Tween;
    friend class Sequence;
    friend class TweenHandle;

    /// Holds off removals while tweens run: kills asked for meanwhile take effect when the outermost operation ends.
    class Busy {
    public:
        explicit Busy(TweenManager& manager);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager& manager_;
    };

    struct Slot {
        Tween* tween = nullptr;
        uint32_t generation = 0;
    };

    /// Takes ownership of a new tween and gives it a handle slot.
    template <typename T> T& Keep(std::unique_ptr<T> tween) {
        T& kept = *tween;
        KeepTween(std::move(tween));
        return kept;
    }
    void KeepTween(std::unique_ptr<Tween> tween);
    template <typename T>
    ValueTween<T>& MakeValue(ObjectHandle owner, Getter<T> get, Setter<T> set, T end, float duration,
                             typename ValueTween<T>::Kind kind);
    VibrationTween& MakeVibration(DisplayObject& object, Getter<Vec3> get, Setter<Vec3> set,
                                  std::vector<VibrationTween::Segment> path, Ease ease, bool snapping = false);

    TweenHandle HandleOf(const Tween& tween);
    Tween* Resolve(const TweenHandle& handle) const;
    /// Takes a tween out of the top-level list, to join a sequence.
    std::unique_ptr<Tween> Release(Tween& tween);
    void MarkKilled(Tween& tween);
    /// Fires the kill callbacks of a tween (and its nested ones) and retires its handle.
    void Despawn(Tween& tween);
    /// A nested tween dropped by its sequence: killed now, freed when the current operation ends.
    void Discard(std::unique_ptr<Tween> tween);
    /// Carries out the kills of the operation that just ended and compacts the list, keeping the order.
    void Settle();
    void Invoke(const Callback& callback);
    template <typename Op> int ForEachWithId(std::string_view id, Op op);

    bool PauseTween(Tween& tween);
    bool PlayTween(Tween& tween);
    bool RewindTween(Tween& tween, bool firePause);
    bool RestartTween(Tween& tween);
    bool GoToTween(Tween& tween, float seconds, bool andPlay);
    bool CompleteTween(Tween& tween);
    bool KillTween(Tween& tween, bool complete);

    std::vector<std::unique_ptr<Tween>> active_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<Tween>> discarded_;
    int busy_ = 0;
    bool needsSettling_ = false;
};

} // namespace engine::tween
