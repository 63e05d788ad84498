#include "engine/ui/click.h"

#include <algorithm>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/opacity_group.h"

namespace engine::ui {

std::string_view ToString(ClickResult result) {
    switch (result) {
    case ClickResult::Clicked:
        return "clicked";
    case ClickResult::NotFound:
        return "none";
    case ClickResult::NotInteractable:
        return "not interactable";
    }
    return "none";
}

namespace {

bool InView(const DisplayObject& object) {
    const Vec3 scale = object.lossyScale();
    return GroupStateOf(object).alpha > 0 && scale.x != 0 && scale.y != 0;
}

// Among several buttons of one name, the one a player would tap: one in view if any is in view, else any that takes
// taps. Nullptr when none can be tapped.
Button* Choose(const std::vector<DisplayObject*>& candidates) {
    Button* inView = nullptr;
    Button* outOfView = nullptr;
    bool anyInView = false;
    for (DisplayObject* object : candidates) {
        auto* button = object->GetComponent<Button>();
        if (button == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        const bool seen = InView(*object);
        anyInView = anyInView || seen;
        Button*& slot = seen ? inView : outOfView;
        if (slot == nullptr && button->IsInteractable()) {
            slot = button;
        }
    }
    return anyInView ? inView : outOfView;
}

} // namespace

ClickResult Click(const Screen& screen, std::string_view nameOrPath) {
    std::vector<DisplayObject*> candidates;
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (DisplayObject* found = screen.Find(nameOrPath)) {
            candidates.push_back(found);
        }
    } else {
        candidates = screen.FindAll(nameOrPath);
    }
    Button* chosen = Choose(candidates);
    if (chosen == nullptr) {
        const bool anyButton = std::any_of(candidates.begin(), candidates.end(), [](const DisplayObject* object) {
            return object->GetComponent<Button>() != nullptr;
        });
        return anyButton ? ClickResult::NotInteractable : ClickResult::NotFound;
    }
    chosen->onPointerEnter.Invoke();
    chosen->onPointerDown.Invoke();
    // An earlier report may have disabled the button, as a real press could.
    if (chosen->IsInteractable()) {
        chosen->onClick.Invoke();
    }
    chosen->onPointerExit.Invoke();
    return ClickResult::Clicked;
}

} // namespace engine::ui
