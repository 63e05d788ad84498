#pragma once

#include <functional>
#include <vector>

#include "engine/core/display_object.h"

namespace engine::ui {

/// The listeners of one button report. Listeners bound by the screen layout stay for the button's life; listeners
/// added at run time can be removed, one by one or all together, without touching the layout's.
class ButtonEvent {
public:
    using Listener = std::function<void()>;
    using ListenerId = int;

    /// A listener of the screen layout.
    void AddPersistentListener(Listener listener);
    /// A run-time listener; the id removes it.
    ListenerId AddListener(Listener listener);
    void RemoveListener(ListenerId id);
    /// Removes every run-time listener; the layout's stay.
    void RemoveAllListeners();

    /// The layout's listeners first, then the run-time ones, each in the order added. Listeners added or removed by a
    /// listener take effect from the next report.
    void Invoke() const;
    size_t listenerCount() const { return persistent_.size() + runtime_.size(); }

private:
    std::vector<Listener> persistent_;
    std::vector<std::pair<ListenerId, Listener>> runtime_;
    ListenerId nextId_ = 1;
};

/// A control on the interface: taps on its rectangle (or on graphics beneath it in the tree) report to it.
/// Listeners that capture other objects should hold them by Ref, since the button may outlive them.
class Button : public Component {
public:
    /// Off: the button still hears the pointer come and go, but clicks do nothing.
    bool interactable = true;

    /// A tap: press and release on the button, run only while it is interactable.
    ButtonEvent onClick;
    /// The pointer is pressed on the button (touch: a finger comes down on it).
    ButtonEvent onPointerDown;
    /// The pointer comes onto the button (touch: at the press) and leaves it (at the release, or moving off).
    ButtonEvent onPointerEnter;
    ButtonEvent onPointerExit;

    /// Interactable, on an active object, and no enclosing opacity group locks it.
    bool IsInteractable() const;
};

} // namespace engine::ui
