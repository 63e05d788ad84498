/*
 * Assembles a screen in three passes: the build of each part in list order, then the finish steps,
 * then the binding of the buttons in the layouts the context has kept. Binding comes last, so a
 * part can still add operations in its finish step. Parts share one context, and a part finds
 * there only what earlier ones stored.
 */
#include "game/parts/screen_part.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/hud/main.h"

namespace game::parts {

const layout::BuiltLayout& PartContext::BuildLayout(const std::string& name, engine::DisplayObject* parent) {
    built.layouts.push_back(layout::BuildLayout(screen, parent, shared.layouts.Get(name), shared.behaviours));
    // The list is a deque, so this reference stays valid while later parts append their layouts;
    // growing a vector could move the elements.
    return built.layouts.back();
}

const layout::BuiltLayout* PartContext::FindLayout(const std::string& name) const {
    for (const layout::BuiltLayout& layout : built.layouts) {
        if (layout.layout->name == name) {
            return &layout;
        }
    }
    return nullptr;
}

void BuildParts(const std::vector<ScreenPart>& parts, PartContext& context) {
    for (const ScreenPart& part : parts) {
        part.build(context);
    }
    for (const ScreenPart& part : parts) {
        if (part.finish) {
            part.finish(context);
        }
    }
    for (const layout::BuiltLayout& built : context.built.layouts) {
        for (const layout::BuiltLayout::Button& entry : built.buttons) {
            auto* button = entry.object->GetComponent<engine::ui::Button>();
            // The layouts were checked against the parts' contracts at start.
            if (!context.operations.Bind(*button, entry.object->name())) {
                // A name without an operation is only logged, and the loop goes on with the other
                // buttons.
                engine::Log::Error(built.layout->file + ": " + entry.object->name() + ": no such operation");
            }
            if (entry.deactivatedByPopups && context.built.main != nullptr) {
                context.built.main->buttonsToDeactivate.push_back(button);
            }
        }
    }
}

layout::Contract ContractOf(const std::vector<ScreenPart>& parts) {
    layout::Contract contract;
    for (const ScreenPart& part : parts) {
        contract.Join(part.contract);
    }
    return contract;
}

} // namespace game::parts
