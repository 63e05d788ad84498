/*
 * Checks that a list of screen parts can be built in the order given, then builds them against one
 * shared context. CheckOrder works on the declarations alone, so a wrong list fails before any
 * part has run. BuildParts then runs the build steps, the finish steps and the binding of buttons,
 * in that order. Part code reports trouble through the context, which holds one fault that
 * BuildParts looks at after each step.
 */
#include "game/parts/screen_part.h"

#include <algorithm>
#include <iterator>

#include "engine/ui/button.h"
#include "game/hud/main.h"

namespace game::parts {
namespace {

// The index of the part that gives `piece`, or nothing.
std::optional<size_t> GiverOf(const std::vector<ScreenPart>& parts, const Piece& piece) {
    // Searches from the front, so of two givers the earlier one is returned. CheckGivenOnce
    // depends on this to tell a duplicate.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (std::find(parts[i].gives.begin(), parts[i].gives.end(), piece) != parts[i].gives.end()) {
            return i;
        }
    }
    return std::nullopt;
}

// The index of the part that builds layout `name`, or nothing.
std::optional<size_t> BuilderOf(const std::vector<ScreenPart>& parts, const std::string& name) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::vector<std::string>& built = parts[i].contract.layouts;
        if (std::find(built.begin(), built.end(), name) != built.end()) {
            return i;
        }
    }
    return std::nullopt;
}

// The layouts a part binds without building them itself, each once.
std::vector<std::string> BoundFromOthers(const ScreenPart& part) {
    // A part that builds "a" and binds "a", "b" and "b" again yields just "b".
    std::vector<std::string> bound;
    for (const auto& bindings : part.contract.bindings) {
        const std::string& name = bindings->layout();
        const std::vector<std::string>& own = part.contract.layouts;
        if (std::find(own.begin(), own.end(), name) == own.end() &&
            std::find(bound.begin(), bound.end(), name) == bound.end()) {
            bound.push_back(name);
        }
    }
    return bound;
}

std::string LayoutFile(const std::string& name) {
    return "content/ui/" + name + ".json";
}

// A second part that gives what an earlier one gives, or builds a layout an earlier one builds.
engine::Result<> CheckGivenOnce(const std::vector<ScreenPart>& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
        for (const Piece& piece : parts[i].gives) {
            // The piece comes from part i's own list, so GiverOf finds at least part i and the
            // result is never empty. If parts 0 and 2 both give it, i = 2 gets first = 0 and
            // fails. One part listing a piece twice passes.
            if (const size_t first = *GiverOf(parts, piece); first != i) {
                return engine::Fault{parts[first].name + " and " + parts[i].name + " both give " + piece.Describe()};
            }
        }
        for (const std::string& name : parts[i].contract.layouts) {
            if (const size_t first = *BuilderOf(parts, name); first != i) {
                return engine::Fault{parts[first].name + " and " + parts[i].name + " both build " + LayoutFile(name)};
            }
        }
    }
    return {};
}

} // namespace

std::string Piece::Describe() const {
    return kind == Kind::Template ? "the template " + std::string(name) : std::string(name);
}

const layout::BuiltLayout& PartContext::BuildLayout(const std::string& name, engine::DisplayObject* parent) {
    // The built layout is kept in the context, so later parts can reach it by name through Layout.
    layouts_.push_back(layout::BuildLayout(screen, parent, shared.layouts.Get(name), shared.behaviours));
    return layouts_.back();
}

const layout::BuiltLayout& PartContext::Layout(const std::string& name) {
    for (const layout::BuiltLayout& built : layouts_) {
        if (built.layout->name == name) {
            return built;
        }
    }
    // The caller needs some object to refer to even on failure. It gets this default one, and its
    // code runs on until BuildParts sees the fault.
    static const layout::BuiltLayout kNone;
    Fail((part_ != nullptr ? part_->name : std::string("a part")) + " binds " + LayoutFile(name) +
         ", which is not built yet");
    return kNone;
}

std::string PartContext::Template(std::string_view name) {
    const Piece piece = TemplatePiece(name);
    const auto names = [&piece](const std::vector<Piece>& pieces) {
        return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
    };
    // A template must stand in the running part's needs or gives; one listed under uses alone is a
    // fault. The name is returned either way, since the fault is acted on only after the step
    // ends.
    if (part_ == nullptr || (!names(part_->needs) && !names(part_->gives))) {
        Fail((part_ != nullptr ? part_->name : std::string("a part")) + " spawns " + piece.Describe() +
             ", which it does not name");
    }
    return std::string(name);
}

void PartContext::Fail(std::string line) {
    // The first fault wins, so the message names the earliest trouble and not one that followed
    // from it.
    if (!fault_) {
        fault_ = engine::Fault{std::move(line)};
    }
}

engine::Result<> CheckOrder(const std::vector<ScreenPart>& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const ScreenPart& part = parts[i];
        for (const Piece& need : part.needs) {
            const std::optional<size_t> giver = GiverOf(parts, need);
            if (!giver) {
                return engine::Fault{part.name + " needs " + need.Describe() + ", which no part of the screen gives"};
            }
            // Only a giver further down the list fails, so a part may need what it gives itself.
            // For i = 1, givers at 0 and 1 pass and one at 2 is a fault.
            if (*giver > i) {
                return engine::Fault{part.name + " needs " + need.Describe() + ", which " + parts[*giver].name +
                                     " gives after it"};
            }
        }
        for (const Piece& use : part.uses) {
            // A use is optional: it passes when no part gives the piece, but a giver that is
            // present must not come later.
            if (const std::optional<size_t> giver = GiverOf(parts, use); giver && *giver > i) {
                return engine::Fault{part.name + " uses " + use.Describe() + ", which " + parts[*giver].name +
                                     " gives after it"};
            }
        }
        for (const std::string& name : BoundFromOthers(part)) {
            const std::optional<size_t> builder = BuilderOf(parts, name);
            if (!builder) {
                return engine::Fault{part.name + " binds " + LayoutFile(name) + ", which no part of the screen builds"};
            }
            if (*builder > i) {
                return engine::Fault{part.name + " binds " + LayoutFile(name) + ", which " + parts[*builder].name +
                                     " builds after it"};
            }
        }
    }
    // Duplicates are looked for last, so a list with both kinds of trouble reports the order fault
    // first.
    return CheckGivenOnce(parts);
}

engine::Result<> BuildParts(const std::vector<ScreenPart>& parts, PartContext& context) {
    if (auto order = CheckOrder(parts); !order) {
        return order;
    }
    for (const ScreenPart& part : parts) {
        // Set before the part's code runs, because Template checks names against this part and
        // fault messages quote it.
        context.part_ = &part;
        part.build(context);
        if (context.fault_) {
            return *context.fault_;
        }
        // The declaration is held against the result: a template must now exist in the screen, and
        // any other piece answers through its own isBuilt. Checking here stops the run before a
        // later part relies on something absent.
        for (const Piece& piece : part.gives) {
            const bool there = piece.kind == Piece::Kind::Template ? context.screen.HasTemplate(piece.name)
                                                                   : piece.isBuilt(context.built);
            if (!there) {
                return engine::Fault{part.name + " did not give " + piece.Describe()};
            }
        }
    }
    // Finish steps wait until all build steps are done, so they can reach pieces given by parts
    // later in the list. The step is optional.
    for (const ScreenPart& part : parts) {
        if (part.finish) {
            context.part_ = &part;
            part.finish(context);
            if (context.fault_) {
                return *context.fault_;
            }
        }
    }
    context.part_ = nullptr;
    // Buttons are bound last, so a handler added to the operations during any build or finish step
    // can be found.
    for (const layout::BuiltLayout& built : context.layouts()) {
        for (const layout::BuiltLayout::Button& entry : built.buttons) {
            auto* button = entry.object->GetComponent<engine::ui::Button>();
            // The object's name is the binding itself: a button named "Open 2" runs the operation
            // "Open" with the argument "2". A name whose operation has no handler fails the whole
            // build.
            if (!context.operations.Bind(*button, entry.object->name())) {
                return engine::Fault{built.layout->file + ": " + entry.object->name() + ": no such operation"};
            }
            // The main piece may be absent from a screen; its buttons are then bound all the same
            // but not collected for popups.
            if (entry.deactivatedByPopups && context.built.main != nullptr) {
                context.built.main->buttonsToDeactivate.push_back(button);
            }
        }
    }
    return {};
}

layout::Contract ContractOf(const std::vector<ScreenPart>& parts) {
    layout::Contract contract;
    for (const ScreenPart& part : parts) {
        contract.Join(part.contract);
    }
    return contract;
}

// Files are compared by pointer and keep the place of their first mention: parts listing a, b and
// then b, c give a, b, c.
std::vector<const ContentFile*> ContentFilesOf(const std::vector<ScreenPart>& parts) {
    std::vector<const ContentFile*> files;
    for (const ScreenPart& part : parts) {
        for (const ContentFile* file : part.content) {
            if (std::find(files.begin(), files.end(), file) == files.end()) {
                files.push_back(file);
            }
        }
    }
    return files;
}

} // namespace game::parts
