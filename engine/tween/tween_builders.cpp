// The tween builders of TweenManager: transforms of display objects, generic values, punches and shakes.
#include <utility>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

namespace {

// Builders capture the object by pointer: a tween calls its getter and setter only while its owner lives.

/// A vector property of a display object.
struct VectorProperty {
    // Both members must name the same property in the same space, since AxisWriter reads through
    // one and writes back through the other.
    Vec3 (DisplayObject::*read)() const;
    void (DisplayObject::*write)(Vec3);
};

// These pairs serve the builders of positions and scales. Rotations are a single float, so they do
// not fit here and use lambdas of their own.
constexpr VectorProperty kWorldPosition{&DisplayObject::position, &DisplayObject::SetPosition};
constexpr VectorProperty kLocalPosition{&DisplayObject::localPosition, &DisplayObject::SetLocalPosition};
constexpr VectorProperty kLocalScale{&DisplayObject::localScale, &DisplayObject::SetLocalScale};

// The closure holds copies of the pointer and the pair, as it outlives this call. The property is
// read when the tween calls it, not here.
Getter<Vec3> Reader(DisplayObject* target, VectorProperty property) {
    return [target, property] { return (target->*property.read)(); };
}

Setter<Vec3> Writer(DisplayObject* target, VectorProperty property) {
    return [target, property](Vec3 value) { (target->*property.write)(value); };
}

// `axis` is a pointer to a member of Vec3: &Vec3::y with kLocalScale reads localScale().y.
Getter<float> AxisReader(DisplayObject* target, VectorProperty property, float Vec3::*axis) {
    return [target, property, axis] { return (target->*property.read)().*axis; };
}

/// Writes one axis and the others back as they are now.
Setter<float> AxisWriter(DisplayObject* target, VectorProperty property, float Vec3::*axis) {
    // Reading afresh at each write lets tweens of different axes share an object: with the object
    // at (10, 5, 0), a MoveY that writes 7 gives (10, 7, 0), whatever a MoveX has done to the 10.
    return [target, property, axis](float value) {
        Vec3 vector = (target->*property.read)();
        vector.*axis = value;
        (target->*property.write)(vector);
    };
}

// Punches and shakes of a rotation about z carry the angle as the z of a vector.
Getter<Vec3> LocalRotationReader(DisplayObject* target) {
    // x and y are always 0 here and LocalRotationWriter ignores them, so a path for a rotation has
    // to put its movement in z.
    return [target] { return Vec3{0, 0, target->localRotation()}; };
}

Setter<Vec3> LocalRotationWriter(DisplayObject* target) {
    return [target](Vec3 value) { target->SetLocalRotation(value.z); };
}

} // namespace

// The common end of the value builders: they differ in the accessors, the type and the kind they
// hand over. Keep takes the new tween, and the caller gets a reference for chaining settings.
template <typename T>
ValueTween<T>& TweenManager::MakeValue(ObjectHandle owner, Getter<T> get, Setter<T> set, T end, float duration,
                                       typename ValueTween<T>::Kind kind) {
    return Keep(std::unique_ptr<ValueTween<T>>(
        new ValueTween<T>(*this, std::move(owner), std::move(get), std::move(set), end, duration, kind)));
}

// The getter is handed over without being called here, so the start is not fixed by this call. In
// a sequence, a second Move can therefore continue from where the first one left the object.
ValueTween<Vec3>& TweenManager::Move(DisplayObject& object, Vec3 end, float duration) {
    return MakeValue(object.handle(), Reader(&object, kWorldPosition), Writer(&object, kWorldPosition), end, duration,
                     ValueTween<Vec3>::Kind::Plain);
}

// Reads and writes the local pair, so `end` is in the space of localPosition(), not that of
// position().
ValueTween<Vec3>& TweenManager::MoveLocal(DisplayObject& object, Vec3 end, float duration) {
    return MakeValue(object.handle(), Reader(&object, kLocalPosition), Writer(&object, kLocalPosition), end, duration,
                     ValueTween<Vec3>::Kind::Plain);
}

// Tweens a single float. y and z are not held for the duration: AxisWriter picks them up again at
// each write.
ValueTween<float>& TweenManager::MoveX(DisplayObject& object, float end, float duration) {
    return MakeValue(object.handle(), AxisReader(&object, kWorldPosition, &Vec3::x),
                     AxisWriter(&object, kWorldPosition, &Vec3::x), end, duration, ValueTween<float>::Kind::Plain);
}

ValueTween<float>& TweenManager::MoveY(DisplayObject& object, float end, float duration) {
    return MakeValue(object.handle(), AxisReader(&object, kWorldPosition, &Vec3::y),
                     AxisWriter(&object, kWorldPosition, &Vec3::y), end, duration, ValueTween<float>::Kind::Plain);
}

// The local pair with one axis, so it can run beside MoveLocalY on the same object without either
// undoing the other.
ValueTween<float>& TweenManager::MoveLocalX(DisplayObject& object, float end, float duration) {
    return MakeValue(object.handle(), AxisReader(&object, kLocalPosition, &Vec3::x),
                     AxisWriter(&object, kLocalPosition, &Vec3::x), end, duration, ValueTween<float>::Kind::Plain);
}

ValueTween<float>& TweenManager::MoveLocalY(DisplayObject& object, float end, float duration) {
    return MakeValue(object.handle(), AxisReader(&object, kLocalPosition, &Vec3::y),
                     AxisWriter(&object, kLocalPosition, &Vec3::y), end, duration, ValueTween<float>::Kind::Plain);
}

// All three axes get the same end, so an object scaled (1, 2, 1) loses its proportions: with an
// end of 1.5 it is headed for (1.5, 1.5, 1.5).
ValueTween<Vec3>& TweenManager::Scale(DisplayObject& object, float end, float duration) {
    return Scale(object, Vec3{end, end, end}, duration);
}

ValueTween<Vec3>& TweenManager::Scale(DisplayObject& object, Vec3 end, float duration) {
    return MakeValue(object.handle(), Reader(&object, kLocalScale), Writer(&object, kLocalScale), end, duration,
                     ValueTween<Vec3>::Kind::Plain);
}

// Leaves x and z to other tweens, as MoveY does, but through the scale pair.
ValueTween<float>& TweenManager::ScaleY(DisplayObject& object, float end, float duration) {
    return MakeValue(object.handle(), AxisReader(&object, kLocalScale, &Vec3::y),
                     AxisWriter(&object, kLocalScale, &Vec3::y), end, duration, ValueTween<float>::Kind::Plain);
}

// `by` travels in the place of the end value; Kind::Additive is what marks it as an amount to add,
// so the kind must not become Plain.
ValueTween<Vec3>& TweenManager::AddScale(DisplayObject& object, Vec3 by, float duration) {
    return MakeValue(object.handle(), Reader(&object, kLocalScale), Writer(&object, kLocalScale), by, duration,
                     ValueTween<Vec3>::Kind::Additive);
}

ValueTween<float>& TweenManager::Rotate(DisplayObject& object, float degrees, float duration) {
    DisplayObject* target = &object;
    // The type is spelled out because it cannot be deduced from a lambda, which is not itself a
    // Getter or Setter. Kind::Angle sets this apart from a plain float such as a coordinate.
    return MakeValue<float>(
        object.handle(), [target] { return target->rotation(); }, [target](float r) { target->SetRotation(r); },
        degrees, duration, ValueTween<float>::Kind::Angle);
}

// Same build as Rotate on localRotation(), the property that PunchRotation and ShakeRotation also
// write.
ValueTween<float>& TweenManager::RotateLocal(DisplayObject& object, float degrees, float duration) {
    DisplayObject* target = &object;
    return MakeValue<float>(
        object.handle(), [target] { return target->localRotation(); },
        [target](float r) { target->SetLocalRotation(r); }, degrees, duration, ValueTween<float>::Kind::Angle);
}

// The accessors may touch anything, but the owner alone decides how long they are called. Whatever
// they capture must therefore live at least as long as the owner.
ValueTween<float>& TweenManager::To(ObjectHandle owner, Getter<float> get, Setter<float> set, float end,
                                    float duration) {
    return MakeValue(std::move(owner), std::move(get), std::move(set), end, duration, ValueTween<float>::Kind::Plain);
}

ValueTween<Vec3>& TweenManager::To(ObjectHandle owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration) {
    return MakeValue(std::move(owner), std::move(get), std::move(set), end, duration, ValueTween<Vec3>::Kind::Plain);
}

// `end` is a whole colour including its alpha. To change the alpha and leave the rest to others,
// use FadeAlpha.
ValueTween<Color>& TweenManager::To(ObjectHandle owner, Getter<Color> get, Setter<Color> set, Color end,
                                    float duration) {
    return MakeValue(std::move(owner), std::move(get), std::move(set), end, duration, ValueTween<Color>::Kind::Plain);
}

ValueTween<float>& TweenManager::FadeAlpha(ObjectHandle owner, Getter<Color> getColor, Setter<Color> setColor,
                                           float endAlpha, float duration) {
    // getColor is copied, not moved, because the setter below needs it as well; setColor has one
    // user and can be moved.
    Getter<float> getAlpha = [getColor] { return getColor().a; };
    Setter<float> setAlpha = [getColor, setColor = std::move(setColor)](float alpha) {
        // Red, green and blue as they are now, so colour changes made meanwhile survive.
        Color color = getColor();
        // If the colour turns from white to red halfway through a fade, the next write keeps the
        // red and changes only the alpha.
        color.a = alpha;
        setColor(color);
    };
    return MakeValue(std::move(owner), std::move(getAlpha), std::move(setAlpha), endAlpha, duration,
                     ValueTween<float>::Kind::Plain);
}

// Takes no duration: the callers have already worked it into the path. The object supplies the
// handle that ties the accessors to its life.
VibrationTween& TweenManager::MakeVibration(DisplayObject& object, Getter<Vec3> get, Setter<Vec3> set,
                                            std::vector<VibrationTween::Segment> path, Ease ease, bool snapping) {
    return Keep(std::unique_ptr<VibrationTween>(
        new VibrationTween(*this, object.handle(), std::move(get), std::move(set), std::move(path), ease, snapping)));
}

// PunchPath gets numbers and no object, so the path does not depend on where the object is when
// the punch is built.
VibrationTween& TweenManager::PunchPosition(DisplayObject& object, Vec3 direction, float duration, int vibrato,
                                            float elasticity) {
    return MakeVibration(object, Reader(&object, kWorldPosition), Writer(&object, kWorldPosition),
                         VibrationTween::PunchPath(direction, duration, vibrato, elasticity), Ease::OutQuad);
}

// Writes all three scale axes, so a Scale or ScaleY running on the object at the same time
// competes with it for the same property.
VibrationTween& TweenManager::PunchScale(DisplayObject& object, Vec3 direction, float duration, int vibrato,
                                         float elasticity) {
    return MakeVibration(object, Reader(&object, kLocalScale), Writer(&object, kLocalScale),
                         VibrationTween::PunchPath(direction, duration, vibrato, elasticity), Ease::OutQuad);
}

// The angle goes into z to match the rotation accessors: 15 degrees become the direction (0, 0,
// 15).
VibrationTween& TweenManager::PunchRotation(DisplayObject& object, float degrees, float duration, int vibrato,
                                            float elasticity) {
    return MakeVibration(object, LocalRotationReader(&object), LocalRotationWriter(&object),
                         VibrationTween::PunchPath({0, 0, degrees}, duration, vibrato, elasticity), Ease::OutQuad);
}

// The path is made during this call, not when a delay ends, with the engine's own random
// generator. The object must therefore belong to a screen with an engine by now, and the order in
// which shakes are built can affect the numbers each one gets.
VibrationTween& TweenManager::ShakePosition(DisplayObject& object, float duration, float strength, int vibrato,
                                            float randomness, bool snapping, bool fadeOut) {
    // Filled by position, so the values must stay in the order in which ShakeSettings declares its
    // fields.
    const VibrationTween::ShakeSettings settings{strength, vibrato, randomness, fadeOut,
                                                 VibrationTween::Axes::AllThree};
    return MakeVibration(object, Reader(&object, kWorldPosition), Writer(&object, kWorldPosition),
                         VibrationTween::ShakePath(duration, settings, object.screen().engine().random()), Ease::Linear,
                         snapping);
}

// Has no snapping parameter, so MakeVibration uses its default.
VibrationTween& TweenManager::ShakeScale(DisplayObject& object, float duration, float strength, int vibrato,
                                         float randomness, bool fadeOut) {
    const VibrationTween::ShakeSettings settings{strength, vibrato, randomness, fadeOut,
                                                 VibrationTween::Axes::AllThree};
    return MakeVibration(object, Reader(&object, kLocalScale), Writer(&object, kLocalScale),
                         VibrationTween::ShakePath(duration, settings, object.screen().engine().random()),
                         Ease::Linear);
}

VibrationTween& TweenManager::ShakeRotation(DisplayObject& object, float duration, float strength, int vibrato,
                                            float randomness, bool fadeOut) {
    // ZOnly fits LocalRotationWriter, which passes on z alone: movement along x or y would be lost
    // and the shake would look weaker than its strength.
    const VibrationTween::ShakeSettings settings{strength, vibrato, randomness, fadeOut, VibrationTween::Axes::ZOnly};
    return MakeVibration(object, LocalRotationReader(&object), LocalRotationWriter(&object),
                         VibrationTween::ShakePath(duration, settings, object.screen().engine().random()),
                         Ease::Linear);
}

} // namespace engine::tween
