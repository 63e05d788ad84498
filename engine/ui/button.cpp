/*
 * Keeps a button's listeners in two lists, layout and run-time, and decides whether the button can
 * be used. Invoke runs the listeners without asking IsInteractable, so whoever reports a click
 * must check that first.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/ui/opacity_group.h"

namespace engine::ui {

void ButtonEvent::AddPersistentListener(Listener listener) {
    persistent_.push_back(std::move(listener));
}

ButtonEvent::ListenerId ButtonEvent::AddListener(Listener listener) {
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer listener.
    const ListenerId id = nextId_++;
    runtime_.emplace_back(id, std::move(listener));
    return id;
}

void ButtonEvent::RemoveListener(ListenerId id) {
    std::erase_if(runtime_, [id](const auto& entry) { return entry.first == id; });
}

void ButtonEvent::RemoveAllListeners() {
    runtime_.clear();
}

void ButtonEvent::Invoke() const {
    // Copies, so that a listener may change the lists (or remove its own button) while they run.
    const std::vector<Listener> persistent = persistent_;
    const auto runtime = runtime_;
    for (const auto& listener : persistent) {
        listener();
    }
    for (const auto& [id, listener] : runtime) {
        listener();
    }
}

bool Button::IsInteractable() const {
    return interactable && object().activeInHierarchy() && GroupStateOf(object()).interactable;
}

} // namespace engine::ui
