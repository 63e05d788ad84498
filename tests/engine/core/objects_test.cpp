/*
 * Runs a real Engine on a fake clock and checks when objects, components, screens and systems
 * come, report and go. Small behaviours act from inside the engine's own callbacks, and a shared
 * journal or a flag shows what ran and in what order. Much rests on one difference: outside a
 * frame LoadScreen acts at once, while a removal, or a screen asked for during a frame, waits for
 * the frame's end. Tests therefore call RunFrames before looking at the result, and hold handles
 * to whatever may be gone by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Records its lifecycle calls into a shared journal.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { journal_.push_back(label_ + ".Awake"); }
    void OnEnable() override { journal_.push_back(label_ + ".OnEnable"); }
    void Start() override { journal_.push_back(label_ + ".Start"); }
    void Update() override { journal_.push_back(label_ + ".Update"); }
    void OnDisable() override { journal_.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { journal_.push_back(label_ + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { journal_.push_back(label_ + ".Pause" + (paused ? "1" : "0")); }
    void OnApplicationFocus(bool focused) override { journal_.push_back(label_ + ".Focus" + (focused ? "1" : "0")); }

private:
    // Held by reference, so the journal has to outlive each Recorder, including its last
    // OnDestroy.
    std::vector<std::string>& journal_;
    std::string label_;
};

class ObjectsTest : public ::testing::Test {
protected:
    // Both screens are built empty, so whatever a test finds in them it made itself. Loading here
    // is outside a frame, so screen() is usable as soon as the fixture stands.
    ObjectsTest() : engine(std::make_unique<FakeClock>()) {
        engine.RegisterScreen("A", [](Screen&) {});
        engine.RegisterScreen("B", [](Screen&) {});
        engine.LoadScreen("A");
    }
    Screen& screen() { return *engine.screen(); }

    std::vector<std::string> journal; // outlives the engine, whose screen still reports OnDestroy
    Engine engine;
};

TEST_F(ObjectsTest, lifecycle_runs_awake_and_enable_at_once_start_before_first_update) {
    DisplayObject& object = screen().CreateObject("Thing");
    object.AddComponent<Recorder>(journal, "r");
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    engine.RunFrames(2);
    // The pause and focus state is told once, ahead of Start, in the first frame; the second frame
    // adds nothing but its Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Pause0", "r.Focus1", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(ObjectsTest, removal_takes_effect_at_the_end_of_the_frame) {
    DisplayObject& parent = screen().CreateObject("Parent");
    DisplayObject& child = screen().CreateObject("Child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    // Handles are taken while both objects live, because the plain references may not be used once
    // the frame has removed them.
    ObjectHandle parentHandle = parent.handle();
    ObjectHandle childHandle = child.handle();

    // A behaviour that removes the parent during its update, then still finds it in the same frame.
    struct Remover : Behaviour {
        ObjectHandle target;
        bool foundAfterRemove = false;
        void Update() override {
            // The handle gives null once the target is gone, which makes this update harmless in
            // any later frame.
            if (DisplayObject* object = target.get()) {
                object->Destroy();
                foundAfterRemove = screen().Find("Parent") != nullptr;
            }
        }
    };
    auto& remover = screen().CreateObject("Remover").AddComponent<Remover>();
    remover.target = parentHandle;
    journal.clear();
    engine.RunFrames(1);

    EXPECT_TRUE(remover.foundAfterRemove);
    EXPECT_FALSE(parentHandle.alive());
    EXPECT_FALSE(childHandle.alive());
    EXPECT_EQ(screen().Find("Child"), nullptr);
    EXPECT_EQ(journal.back(), "child.OnDestroy");
}

TEST_F(ObjectsTest, search_by_tag_finds_active_objects_only) {
    DisplayObject& shown = screen().CreateObject("Cone1");
    DisplayObject& hidden = screen().CreateObject("Cone2");
    DisplayObject& group = screen().CreateObject("Group");
    // Its own active flag stays on; it is left out of the first search only because its group is
    // hidden. Showing the group brings it back, while Cone2, switched off itself, stays out: hence
    // 2.
    DisplayObject& underHidden = screen().CreateObject("Cone3", &group);
    for (DisplayObject* cone : {&shown, &hidden, &underHidden}) {
        cone->SetTag("Cone");
    }
    hidden.SetActive(false);
    group.SetActive(false);
    EXPECT_EQ(screen().FindWithTag("Cone"), (std::vector<DisplayObject*>{&shown}));
    group.SetActive(true);
    EXPECT_EQ(screen().FindWithTag("Cone").size(), 2u);
}

TEST_F(ObjectsTest, hiding_disables_the_subtree_and_stops_its_updates) {
    DisplayObject& parent = screen().CreateObject("Parent");
    screen().CreateObject("Child", &parent).AddComponent<Recorder>(journal, "c");
    // Gets Start and the first Update out of the way, so that the journal then holds just what
    // hiding and showing cause.
    engine.RunFrames(1);
    journal.clear();
    parent.SetActive(false);
    engine.RunFrames(1);
    parent.SetActive(true);
    // Both reports come from SetActive itself, as no frame runs after the second call. The hidden
    // frame leaves no Update, and showing again does not repeat Awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(ObjectsTest, template_copies_are_named_after_the_template) {
    screen().RegisterTemplate("Ball", [this](DisplayObject& copy) { copy.AddComponent<Recorder>(journal, "ball"); });
    DisplayObject& ball = screen().Spawn("Ball", nullptr, {1, 2, 0});
    EXPECT_EQ(ball.name(), "Ball(Clone)");
    EXPECT_EQ(ball.position(), (Vec3{1, 2, 0}));
    // One pair of calls: registering the template builds nothing, and the builder runs when a copy
    // is spawned.
    EXPECT_EQ(journal, (std::vector<std::string>{"ball.Awake", "ball.OnEnable"}));
}

// What the start cannot check (a name read at play) is guarded at play: an empty copy and one log line, no crash.
TEST_F(ObjectsTest, a_copy_of_a_template_the_screen_lacks_is_empty_and_logged) {
    const LogCapture log;
    DisplayObject& copy = screen().Spawn("Cone3", nullptr, {1, 2, 0});
    EXPECT_EQ(copy.name(), "Cone3(Clone)");
    EXPECT_TRUE(copy.components().empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"error: no template named Cone3"});
}

TEST_F(ObjectsTest, screen_change_happens_at_the_end_of_the_frame_and_destroys_the_old_screen) {
    screen().CreateObject("Old").AddComponent<Recorder>(journal, "old");
    struct Changer : Behaviour {
        bool sawOldScreen = false;
        void Update() override {
            engine().LoadScreen("B");
            sawOldScreen = screen().name() == "A";
        }
    };
    auto& changer = screen().CreateObject("Changer").AddComponent<Changer>();
    // The changer goes with its screen in the coming frame, so only a handle can be asked about it
    // afterwards.
    ObjectHandle changerHandle = changer.object().handle();
    engine.RunFrames(1);
    EXPECT_FALSE(changerHandle.alive());
    EXPECT_EQ(engine.screen()->name(), "B");
    EXPECT_EQ(journal.back(), "old.OnDestroy");
}

TEST_F(ObjectsTest, world_transform_goes_through_the_parents) {
    DisplayObject& parent = screen().CreateObject("Parent");
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 2});
    DisplayObject& child = screen().CreateObject("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(10);
    // Scale, then turn, then move: the child's (1, 0) becomes (2, 0) at scale 2, (0, 2) after 90
    // degrees, and (1, 2) from the parent's place. Rotations add up, 90 + 10 = 100.
    const Vec3 world = child.position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(child.rotation(), 100);
    EXPECT_EQ(child.lossyScale(), (Vec3{2, 2, 2}));

    // Sets the place in the world, so the local position is worked back through the parent's move,
    // turn and scale.
    child.SetPosition({3, 3, 0});
    EXPECT_NEAR(child.position().x, 3, 1e-5);
    EXPECT_NEAR(child.position().y, 3, 1e-5);
    // Leaving the parent keeps the place and rotation in the world, so the local values become the
    // world ones.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.localPosition().x, 3, 1e-5);
    EXPECT_FLOAT_EQ(child.localRotation(), 100);
}

TEST_F(ObjectsTest, an_object_cannot_go_under_itself_or_its_own_children) {
    DisplayObject& parent = screen().CreateObject("Parent");
    DisplayObject& child = screen().CreateObject("Child", &parent);
    for (DisplayObject* under : {&parent, &child}) {
        SCOPED_TRACE(under->name());
        // A capture for each pass, so that each refusal must log exactly one line of its own.
        LogCapture log;
        parent.SetParent(under);
        EXPECT_EQ(parent.parent(), nullptr);
        EXPECT_EQ(child.parent(), &parent);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("inside it"), std::string::npos);
    }
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(ObjectsTest, find_by_path_follows_children) {
    DisplayObject& canvas = screen().CreateObject("Canvas");
    DisplayObject& popup = screen().CreateObject("ShopPopup", &canvas);
    DisplayObject& button = screen().CreateObject("BuyItem 0", &popup);
    // The first name of a path may lie at any depth; each further name must be a direct child of
    // the one before. So "Canvas/BuyItem 0" finds nothing, with the popup between the two.
    EXPECT_EQ(screen().Find("ShopPopup/BuyItem 0"), &button);
    EXPECT_EQ(screen().Find("Canvas/ShopPopup/BuyItem 0"), &button);
    EXPECT_EQ(screen().Find("Canvas/BuyItem 0"), nullptr);
}

TEST_F(ObjectsTest, component_references_know_when_their_object_is_gone) {
    DisplayObject& object = screen().CreateObject("Thing");
    Ref<Recorder> ref = &object.AddComponent<Recorder>(journal, "r");
    EXPECT_TRUE(ref.alive());
    object.Destroy();
    engine.RunFrames(1);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(ObjectsTest, an_object_made_under_a_removed_parent_during_its_removal_is_never_visited_again) {
    DisplayObject& parent = screen().CreateObject("Parent");
    // A child that leaves a mark under its parent as it goes: the mark goes with the parent.
    struct LeavesMark : Behaviour {
        std::vector<std::string>* journal = nullptr;
        void OnDestroy() override {
            // Runs while the parent's removal is under way, so the new object joins a subtree that
            // is already going.
            screen().CreateObject("Mark", object().parent()).AddComponent<Recorder>(*journal, "mark");
        }
    };
    screen().CreateObject("Child", &parent).AddComponent<LeavesMark>().journal = &journal;
    engine.RunFrames(1);
    parent.Destroy();
    engine.RunFrames(1);
    // Drops what the mark reported while it was made and removed; any entry after this means a
    // frame still visited it.
    journal.clear();
    engine.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(screen().Find("Mark"), nullptr);
}

TEST_F(ObjectsTest, a_screen_asked_for_while_a_screen_is_built_comes_at_the_end_of_the_next_frame) {
    // A start screen that sends the player on at once, loaded outside a frame.
    struct SendOn : Behaviour {
        // Awake runs inside AddComponent, while the builder of "Start" is still at work. Changing
        // screens right there would destroy the screen being built, so the request has to wait.
        void Awake() override { engine().LoadScreen("B"); }
    };
    engine.RegisterScreen("Start", [](Screen& screen) { screen.CreateObject("Router").AddComponent<SendOn>(); });
    engine.LoadScreen("Start");
    ASSERT_EQ(engine.screen()->name(), "Start");
    EXPECT_NE(engine.screen()->Find("Router"), nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(engine.screen()->name(), "B");
}

TEST_F(ObjectsTest, a_delayed_call_started_as_the_old_screen_goes_does_not_run_on_the_new_one) {
    struct CallsLater : Behaviour {
        bool* ran = nullptr;
        void OnDestroy() override {
            // Copied to a local so that the call captures the pointer itself and not `this`, which
            // is being destroyed.
            bool* flag = ran;
            engine().tweens().DelayedCall(0.05f, [flag] { *flag = true; });
        }
    };
    bool ran = false;
    screen().CreateObject("Caller").AddComponent<CallsLater>().ran = &ran;
    engine.LoadScreen("B");
    engine.RunFrames(10);
    EXPECT_EQ(engine.screen()->name(), "B");
    EXPECT_FALSE(ran);
}

// A system whose reports make the screen's first system of another kind, as a trigger handler making a canvas does.
struct MakesSystem : ScreenSystem {
    explicit MakesSystem(Screen& screen) : screen(screen) {}
    void OnActiveChanged(DisplayObject&, bool) override { Make(); }
    void OnRemoving(DisplayObject&) override { Make(); }
    // Defined further down because it needs MadeSystem, which is declared after this type.
    void Make();
    Screen& screen;
    int made = 0;
};
// Each N is a type of its own and so a system of its own on the screen.
template <int N> struct MadeSystem : ScreenSystem {
    explicit MadeSystem(Screen&) {}
};
void MakesSystem::Make() {
    // Several at once, so the screen's list of systems has to grow.
    screen.System<MadeSystem<0>>();
    screen.System<MadeSystem<1>>();
    screen.System<MadeSystem<2>>();
    screen.System<MadeSystem<3>>();
    // Touches this system after the list has grown, so systems must keep their address when it
    // does.
    ++made;
}

TEST_F(ObjectsTest, walks_over_systems_and_frame_listeners_allow_additions_during_the_walk) {
    struct Case {
        const char* what;
        void (*act)(DisplayObject& object);
    };
    const Case cases[] = {
        {"hiding", [](DisplayObject& object) { object.SetActive(false); }},
        {"removal", [](DisplayObject& object) { object.Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh screen for each case, so the systems made by the case before are gone and the
        // counts start anew.
        engine.LoadScreen("B");
        engine.RunFrames(1);
        auto& maker = screen().System<MakesSystem>();
        screen().System<MadeSystem<4>>(); // one after it, still to be visited when the list grows
        c.act(screen().CreateObject("Thing"));
        // Hiding has reported already; a removal reports only at the end of this frame.
        engine.RunFrames(1);
        EXPECT_EQ(maker.made, 1);
        // The maker, MadeSystem<4> and the four that Make adds.
        EXPECT_EQ(screen().systems().size(), 6u);
    }

    int calls = 0;
    engine.AddFrameListener([&] {
        // Only the first call adds listeners, so the list grows while this one is still running.
        // It must then be called exactly once in each of the two frames.
        if (calls++ == 0) {
            for (int i = 0; i < 4; ++i) {
                engine.AddFrameListener([] {});
            }
        }
    });
    engine.RunFrames(2);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace engine
