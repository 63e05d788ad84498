/*
 * Runs the Box2D world of a screen and keeps it in step with the display objects. Components
 * register themselves, and the next fixed step gives them bodies and fixtures; after that each
 * step carries moves made by code into Box2D, simulates, and carries the results back. Body links
 * the two sides: its synced position and rotation tell a move by code from one the simulation
 * wrote. Contact reports gather along the way and are flushed at the end of an operation, once the
 * lists and bodies are consistent again.
 */
#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "world_internals.h"

namespace engine::physics {

namespace {

// The collider's object relative to the object its body follows; the body carries no scale, the frame does.
ShapeFrame FrameOf(const Collider& collider, const DisplayObject& owner) {
    const DisplayObject& object = collider.object();
    const Vec3 scale = object.lossyScale();
    ShapeFrame frame;
    frame.scale = {scale.x, scale.y};
    if (&object == &owner) {
        return frame;
    }
    const float ownerRadians = owner.rotation() * kDegToRad;
    const Vec3 d = object.position() - owner.position();
    const float c = std::cos(-ownerRadians);
    const float s = std::sin(-ownerRadians);
    // Turns the world offset back by the owner's rotation. With the owner at (1, 0) turned 90
    // degrees and the object at (1, 2), d is (0, 2) and the origin becomes (2, 0). It stays in
    // world units because the body has no scale.
    frame.origin = {c * d.x - s * d.y, s * d.x + c * d.y};
    const float relative = (object.rotation() - owner.rotation()) * kDegToRad;
    frame.cos = std::cos(relative);
    frame.sin = std::sin(relative);
    return frame;
}

} // namespace

World::World(Screen& /*screen*/) : impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
World::~World() = default;

World::Impl::Impl() : world(b2Vec2(0, -9.81f)) {
    // Box2D keeps this pointer to a member of Impl, so an Impl has to stay at its address.
    world.SetContactListener(&reports);
}

Vec2 World::gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void World::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
    // Box2D leaves resting bodies asleep under a new gravity.
    for (const auto& body : impl_->bodies) {
        if (body->b2->GetType() == b2_dynamicBody) {
            body->b2->SetAwake(true);
        }
    }
}

bool World::continuousPhysics() const {
    return impl_->world.GetContinuousPhysics();
}

void World::SetContinuousPhysics(bool continuous) {
    impl_->world.SetContinuousPhysics(continuous);
}

int World::BodyCount() const {
    return impl_->world.GetBodyCount();
}

void World::FixedStep(float seconds) {
    if (seconds <= 0) {
        return;
    }
    // New bodies and shapes come first so that they take part in this step, and moves by code go
    // in before the simulation. Reports go out last: behaviours then see the written positions,
    // and they run outside Step, during which Box2D does not allow bodies or fixtures to be
    // created or destroyed.
    impl_->JoinPending();
    impl_->FollowObjects();
    impl_->world.Step(seconds, kVelocityIterations, kPositionIterations);
    impl_->WriteBackBodies();
    impl_->reports.Flush();
}

void World::OnActiveChanged(DisplayObject& object, bool active) {
    impl_->ShowOrHide(object, active);
    impl_->reports.Flush();
}

void World::OnRemoving(DisplayObject& object) {
    for (Collider* collider : object.GetComponents<Collider>()) {
        // Without this, JoinPending would take the collider in again while its object is still
        // active.
        collider->wantsWorld_ = false;
        impl_->Leave(*collider);
    }
    impl_->reports.Flush();
}

void World::Impl::Add(Collider& collider) {
    colliders.push_back(&collider);
}

void World::Impl::Add(Rigidbody& rigidbody) {
    rigidbodies.push_back(&rigidbody);
    // Colliders below it that joined as static (or with a farther Rigidbody) move onto its body at the next step.
    std::vector<DisplayObject*> stack{&rigidbody.object()};
    while (!stack.empty()) {
        DisplayObject* at = stack.back();
        stack.pop_back();
        for (Collider* collider : at->GetComponents<Collider>()) {
            // A collider with a nearer Rigidbody of its own still matches and stays. One that
            // leaves keeps wantsWorld_, which lets JoinPending attach it to the new body.
            if (collider->body_ != nullptr && collider->body_->rigidbody != collider->attachedRigidbody()) {
                Leave(*collider);
            }
        }
        for (const auto& child : at->children()) {
            stack.push_back(child.get());
        }
    }
    reports.Flush();
}

void World::Impl::Forget(Collider& collider) {
    // The component is being destroyed, so its contacts end without reports.
    reports.SetMuted(true);
    Leave(collider);
    reports.SetMuted(false);
    std::erase(colliders, &collider);
}

void World::Impl::Forget(Rigidbody& rigidbody) {
    std::erase(rigidbodies, &rigidbody);
    Body* body = rigidbody.body_;
    if (body == nullptr) {
        return;
    }
    rigidbody.body_ = nullptr;
    // Cleared before the colliders leave: Leave then does not call ApplyMass on the Rigidbody
    // being destroyed, and the body counts as unused once it is empty.
    body->rigidbody = nullptr;
    if (body->colliders.empty()) {
        DropBodyIfUnused(*body);
        return;
    }
    // The last collider to leave drops the body.
    reports.SetMuted(true);
    // A copy, because Leave erases from body->colliders and the last call destroys the body. The
    // colliders stay registered and can join again at the next step, as static or with a Rigidbody
    // further up.
    const std::vector<Collider*> attached = body->colliders;
    for (Collider* collider : attached) {
        Leave(*collider);
    }
    reports.SetMuted(false);
}

void World::Impl::Leave(Collider& collider) {
    // Already out, so leaving twice does nothing.
    if (collider.body_ == nullptr) {
        return;
    }
    // The wakes asked for so far still find the pieces leaving now.
    wakes.WakeAll(world);
    Body& body = *collider.body_;
    for (b2Fixture* fixture : collider.fixtures_) {
        body.b2->DestroyFixture(fixture); // Box2D ends the fixture's contacts here: the leave reports
    }
    collider.fixtures_.clear();
    collider.body_ = nullptr;
    std::erase(body.colliders, &collider);
    if (body.rigidbody != nullptr) {
        // Destroying a fixture makes Box2D recompute the mass from the shapes that remain.
        body.rigidbody->ApplyMass();
    }
    // Has to come last, as it may destroy the body that the reference names.
    DropBodyIfUnused(body);
}

void World::Impl::ShowOrHide(DisplayObject& subtreeRoot, bool active) {
    std::vector<DisplayObject*> stack{&subtreeRoot};
    while (!stack.empty()) {
        DisplayObject* at = stack.back();
        stack.pop_back();
        // The root is exempt because its own flag is the one that changed.
        if (at != &subtreeRoot && !at->activeSelf()) {
            continue; // stays hidden under its own flag
        }
        // Shown colliders join at the next step; hidden ones leave now.
        if (!active) {
            for (Collider* collider : at->GetComponents<Collider>()) {
                Leave(*collider);
            }
        }
        if (auto* rigidbody = at->GetComponent<Rigidbody>(); rigidbody != nullptr && rigidbody->body_ != nullptr) {
            // The body is disabled, not destroyed, so a hidden Rigidbody keeps its velocity and
            // settings until it is shown again.
            rigidbody->body_->b2->SetEnabled(active);
        }
        for (const auto& child : at->children()) {
            stack.push_back(child.get());
        }
    }
}

void World::Impl::JoinPending() {
    // Rigidbodies get their bodies first, including those that have no collider at all.
    for (Rigidbody* rigidbody : rigidbodies) {
        if (rigidbody->body_ == nullptr && rigidbody->object().activeInHierarchy()) {
            BodyFor(rigidbody->object(), rigidbody);
        }
    }
    for (Collider* collider : colliders) {
        if (collider->inWorld()) {
            // Changes of size are noticed here by comparing scales, so a tween on any parent's
            // scale also counts.
            if (collider->outlineChanged_ || collider->object().lossyScale() != collider->builtScale_) {
                Reshape(*collider);
            }
        } else if (collider->wantsWorld_ && collider->object().activeInHierarchy()) {
            Join(*collider);
        }
    }
    // One pass for all the joins and reshapes above, so boxes that cover each other are searched
    // once.
    wakes.WakeAll(world);
}

void World::Impl::FollowObjects() {
    for (const auto& body : bodies) {
        b2Body& b2 = *body->b2;
        // Read before the step, since a body may fall asleep during it and still have a last move
        // to write back.
        body->movingInStep = b2.IsAwake();
        if (!b2.IsEnabled()) {
            continue;
        }
        const Vec3 position = body->object->position();
        const float rotation = body->object->rotation();
        // Exact comparison works because the synced values were read from the object itself.
        if (position.x == body->syncedPosition.x && position.y == body->syncedPosition.y &&
            rotation == body->syncedRotation) {
            continue;
        }
        // Moved by code (a tween, a sweep, a respawn): the body goes there. The bodies it wakes wake before the next
        // body's state is read.
        WakeBodiesAround(b2);
        b2.SetTransform({position.x, position.y}, rotation * kDegToRad);
        WakeBodiesAround(b2);
        wakes.WakeAll(world);
        body->syncedPosition = position.xy();
        body->syncedRotation = rotation;
    }
}

void World::Impl::WriteBackBodies() {
    for (const auto& body : bodies) {
        const b2Body& b2 = *body->b2;
        if (b2.GetType() == b2_staticBody || !(body->movingInStep || b2.IsAwake()) || !b2.IsEnabled()) {
            continue;
        }
        DisplayObject& object = *body->object;
        const b2Vec2 position = b2.GetPosition();
        // The simulation is flat, so the object keeps its own z.
        object.SetPosition({position.x, position.y, object.position().z});
        object.SetRotation(b2.GetAngle() * kRadToDeg);
        // Read back, so rounding in a parent's transform does not look like a move by code next step.
        body->syncedPosition = object.position().xy();
        body->syncedRotation = object.rotation();
    }
}

void World::Impl::Join(Collider& collider) {
    Rigidbody* rigidbody = collider.attachedRigidbody();
    DisplayObject& owner = rigidbody != nullptr ? rigidbody->object() : collider.object();
    // Recorded before the early returns below. A collider that fails to join is tried again at
    // each step, since it is still wanted and has no fixtures.
    collider.outlineChanged_ = false;
    collider.builtScale_ = collider.object().lossyScale();
    if (collider.builtScale_.x == 0 || collider.builtScale_.y == 0) {
        return; // scaled away (a pop-in or pop-out tween): out of the world, and no fault
    }
    const Result<Box2dShapes> shapes = ToBox2dShapes(collider.Outline(FrameOf(collider, owner)));
    if (!shapes) {
        ReportDegenerate(collider, shapes.fault().line);
        return;
    }
    collider.warnedDegenerate_ = false;

    // Asked for only once the shapes are known to be usable, so a degenerate collider leaves no
    // empty static body behind.
    Body& body = BodyFor(owner, rigidbody);
    b2FixtureDef def;
    def.friction = collider.friction();
    def.restitution = collider.bounciness();
    def.isSensor = collider.isTrigger();
    def.density = 1; // only the proportions matter: the Rigidbody sets the mass
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    // Each successful join takes a new number, so a collider that left and came back differs from
    // its earlier stay.
    collider.serial_ = nextSerial++;
    for (const auto& piece : *shapes) {
        def.shape = piece.get();
        collider.fixtures_.push_back(body.b2->CreateFixture(&def));
    }
    collider.body_ = &body;
    body.colliders.push_back(&collider);
    if (rigidbody != nullptr) {
        // CreateFixture has just recomputed the mass from density 1.
        rigidbody->ApplyMass();
    }
    WakeBodiesAround(*body.b2);
}

void World::Impl::Reshape(Collider& collider) {
    Body& body = *collider.body_;
    const Vec3 scale = collider.object().lossyScale();
    Box2dShapes shapes;
    // At zero scale the list stays empty. A collider in the world has at least one fixture, so the
    // sizes then differ and it leaves below.
    if (scale.x != 0 && scale.y != 0) {
        if (auto usable = ToBox2dShapes(collider.Outline(FrameOf(collider, *body.object)))) {
            shapes = *std::move(usable);
        }
    }
    if (shapes.size() != collider.fixtures_.size()) {
        // Another number of pieces (or none): out, and in again with fresh reports when usable.
        Leave(collider);
        Join(collider);
        return;
    }
    collider.outlineChanged_ = false;
    collider.builtScale_ = collider.object().lossyScale();
    // Has to run before the boxes are refitted, while the fixtures still report the old ones.
    WakeBodiesAround(*body.b2);
    // In place, so contacts under way go on without leave and enter reports.
    for (size_t i = 0; i < shapes.size(); ++i) {
        CopyGeometry(*shapes[i], *collider.fixtures_[i]->GetShape());
    }
    if (body.rigidbody != nullptr) {
        // Writing into a shape does not update the body's mass data, so the centre and inertia are
        // worked out anew.
        body.rigidbody->ApplyMass();
    }
    body.b2->SetTransform(body.b2->GetPosition(), body.b2->GetAngle()); // refits the broad-phase boxes
    WakeBodiesAround(*body.b2);
}

Body& World::Impl::BodyFor(DisplayObject& owner, Rigidbody* rigidbody) {
    if (rigidbody != nullptr && rigidbody->body_ != nullptr) {
        return *rigidbody->body_;
    }
    if (rigidbody == nullptr) {
        // Static colliders on one object share one body.
        if (auto found = staticBodyOf.find(&owner); found != staticBodyOf.end()) {
            return *found->second;
        }
    }
    const Vec3 position = owner.position();
    const float rotation = owner.rotation();
    b2BodyDef def;
    def.type = rigidbody != nullptr ? ToB2Type(rigidbody->bodyType()) : b2_staticBody;
    def.position = {position.x, position.y};
    def.angle = rotation * kDegToRad;
    auto body = std::make_unique<Body>();
    body->b2 = world.CreateBody(&def);
    body->object = &owner;
    body->rigidbody = rigidbody;
    body->syncedPosition = position.xy();
    body->syncedRotation = rotation;
    // The body is held by unique_ptr, so this address stays good when the vector grows; colliders,
    // the Rigidbody and staticBodyOf all keep it.
    Body& made = *body;
    bodies.push_back(std::move(body));
    if (rigidbody != nullptr) {
        // Set before ApplySettings, which works through body_.
        rigidbody->body_ = &made;
        rigidbody->ApplySettings();
    } else {
        staticBodyOf[&owner] = &made;
    }
    return made;
}

void World::Impl::DropBodyIfUnused(Body& body) {
    // A Rigidbody's body stays even with no colliders; a static one goes with its last collider.
    if (!body.colliders.empty() || body.rigidbody != nullptr) {
        return;
    }
    world.DestroyBody(body.b2);
    staticBodyOf.erase(body.object);
    // Frees the Body, so it follows the last reads of its fields. Callers must not touch the
    // reference after this.
    std::erase_if(bodies, [&body](const auto& held) { return held.get() == &body; });
}

void World::Impl::WakeBodiesAround(b2Body& body) {
    // Box2D removes a disabled body's fixtures from the broad phase, which leaves no boxes to
    // read.
    if (!body.IsEnabled()) {
        return;
    }
    if (body.GetType() == b2_dynamicBody) {
        body.SetAwake(true); // the bodies it meets wake through their contacts
        return;
    }
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            wakes.Add(body, fixture->GetAABB(child));
        }
    }
}

void World::Impl::ReportDegenerate(Collider& collider, const std::string& problem) {
    // Join is retried at each step, so the flag keeps one fault from filling the log. A successful
    // join clears it, and a later fault is reported again.
    if (!collider.warnedDegenerate_) {
        collider.warnedDegenerate_ = true;
        Log::Error("physics: a collider on \"" + collider.object().name() + "\" stays out of the world: " + problem);
    }
}

} // namespace engine::physics
