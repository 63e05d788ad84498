#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/result.h"
#include "game/layout/layout.h"
#include "game/layout/layout_builder.h"

namespace engine::ui {
class Button;
class Camera;
class HorizontalLayoutGroup;
class Image;
class Label;
class OpacityGroup;
class RectTransform;
} // namespace engine::ui

namespace game::layout {

/// What a controller needs an object of a layout to be.
enum class Kind { Object, Rect, Image, Label, Button, OpacityGroup, LayoutGroup, Camera };

/// "a label", "a button", …
std::string_view Describe(Kind kind);
/// Whether the node builds into an object of that kind.
bool Provides(const Node& node, Kind kind);

template <typename T> constexpr Kind KindOf() {
    using namespace engine::ui;
    if constexpr (std::is_same_v<T, RectTransform>) {
        return Kind::Rect;
    } else if constexpr (std::is_same_v<T, Image>) {
        return Kind::Image;
    } else if constexpr (std::is_same_v<T, Label>) {
        return Kind::Label;
    } else if constexpr (std::is_same_v<T, Button>) {
        return Kind::Button;
    } else if constexpr (std::is_same_v<T, OpacityGroup>) {
        return Kind::OpacityGroup;
    } else if constexpr (std::is_same_v<T, HorizontalLayoutGroup>) {
        return Kind::LayoutGroup;
    } else {
        static_assert(std::is_same_v<T, Camera>, "a layout builds no such component");
        return Kind::Camera;
    }
}

/// The objects one controller binds from one layout, by name and kind: checked against the layout when the game
/// starts, so a renamed object or one of the wrong kind stops the start with one line.
class BindingList {
public:
    struct Object {
        std::string name;
        Kind kind;
    };

    BindingList(std::string controller, std::string layout, std::vector<Object> objects)
        : controller_(std::move(controller)), layout_(std::move(layout)), objects_(std::move(objects)) {}
    virtual ~BindingList() = default;

    const std::string& controller() const { return controller_; }
    const std::string& layout() const { return layout_; }
    /// The first object missing, named twice, or of the wrong kind, as one line:
    /// "content/ui/hud.json: BallsNumberText: expected a label (bound by Main)".
    engine::Result<> Check(const Layout& layout) const;

private:
    std::string controller_;
    std::string layout_;
    std::vector<Object> objects_;
};

/// A binding list that also sets the controller's fields from the built objects: one declaration serves the check
/// at start and the binding when the screen is built.
///   const auto kMainBindings = MakeBindings<Main>("Main", "hud", {{"BallsNumberText", &Main::ballsNumberText}, …});
template <typename Owner> class Bindings : public BindingList {
public:
    class Entry {
    public:
        template <typename T>
        Entry(std::string name, engine::Ref<T> Owner::*member)
            : object_{std::move(name), KindOf<T>()}, bind_([member](Owner& owner, engine::DisplayObject& object) {
                  owner.*member = object.GetComponent<T>();
              }) {}
        Entry(std::string name, engine::ObjectHandle Owner::*member)
            : object_{std::move(name), Kind::Object},
              bind_([member](Owner& owner, engine::DisplayObject& object) { owner.*member = object.handle(); }) {}

    private:
        friend class Bindings;
        Object object_;
        std::function<void(Owner&, engine::DisplayObject&)> bind_;
    };

    Bindings(std::string controller, std::string layout, std::initializer_list<Entry> entries)
        : BindingList(std::move(controller), std::move(layout), ObjectsOf(entries)), entries_(entries) {}

    /// Sets every bound field from the objects built from the layout.
    void Apply(Owner& owner, const BuiltLayout& built) const {
        for (const Entry& entry : entries_) {
            if (engine::DisplayObject* object = built.Find(entry.object_.name)) {
                entry.bind_(owner, *object);
            }
        }
    }

private:
    static std::vector<Object> ObjectsOf(std::initializer_list<Entry> entries) {
        std::vector<Object> objects;
        for (const Entry& entry : entries) {
            objects.push_back(entry.object_);
        }
        return objects;
    }

    std::vector<Entry> entries_;
};

template <typename Owner>
std::shared_ptr<const Bindings<Owner>> MakeBindings(std::string controller, std::string layout,
                                                    std::initializer_list<typename Bindings<Owner>::Entry> entries) {
    return std::make_shared<const Bindings<Owner>>(std::move(controller), std::move(layout), entries);
}

/// The bindings of numbered copies of one piece (shop item 3, site 3), whose objects carry their number after a
/// space as their buttons do ("BuyItem 3"): `make(" 3")` gives copy 3's.
template <typename Owner, typename Make>
std::vector<std::shared_ptr<const Bindings<Owner>>> NumberedBindings(int count, Make make) {
    std::vector<std::shared_ptr<const Bindings<Owner>>> all;
    for (int i = 0; i < count; ++i) {
        // Built by appending: GCC 12 falsely warns (-Wrestrict) on a literal put in front of a string at -O3.
        std::string number(" ");
        number += std::to_string(i);
        all.push_back(make(number));
    }
    return all;
}

} // namespace game::layout
