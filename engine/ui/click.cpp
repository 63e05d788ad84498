/*
 * Finds a button by name or path and plays a whole tap on it in code, reporting how that went.
 * Candidates are tried in the order the screen returns them, and the first active one with a
 * button settles the result.
 */
#include "engine/ui/click.h"

#include <vector>

#include "engine/ui/button.h"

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

ClickResult Click(const Screen& screen, std::string_view nameOrPath) {
    std::vector<DisplayObject*> candidates;
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (DisplayObject* found = screen.Find(nameOrPath)) {
            candidates.push_back(found);
        }
    } else {
        candidates = screen.FindAll(nameOrPath);
    }
    bool foundHidden = false;
    for (DisplayObject* object : candidates) {
        auto* button = object->GetComponent<Button>();
        if (button == nullptr) {
            continue;
        }
        if (!object->activeInHierarchy()) {
            // Remembered only for the final answer; a later active button of the same name can
            // still be tapped.
            foundHidden = true;
            continue;
        }
        if (!button->IsInteractable()) {
            // Ends the search, even if a later candidate could be clicked.
            return ClickResult::NotInteractable;
        }
        button->onPointerEnter.Invoke();
        button->onPointerDown.Invoke();
        // An earlier report may have disabled the button, as a real press could.
        if (button->IsInteractable()) {
            button->onClick.Invoke();
        }
        // Sent even when the click was withheld, so each enter is paired with an exit.
        button->onPointerExit.Invoke();
        return ClickResult::Clicked;
    }
    return foundHidden ? ClickResult::NotInteractable : ClickResult::NotFound;
}

} // namespace engine::ui
