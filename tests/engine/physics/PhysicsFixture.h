/*
 * Starts an engine with physics and an empty scene before a test, and gives it short helpers to
 * fill that scene. The helpers share Place, which creates and positions an object before a
 * component is added, so colliders and bodies start out in the right spot. They return plain
 * pointers that tests never delete; objects go through engine::Objects instead.
 */
#pragma once

#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Vec2.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace plimo::test {

// An engine with the physics layer and an empty scene to build in.
class PhysicsTest : public EngineTest {
  protected:
    void SetUp() override {
        engine::EngineOptions options = DefaultOptions();
        // Has to be set before StartEngine, which receives the options.
        options.withPhysics = true;
        StartEngine(options);
        // The empty callback gives the helpers a scene to create objects in without putting
        // anything there.
        LoadScene([] {});
    }

    static engine::GameObject* Place(const std::string& name, engine::Vec2 at) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition({at, 0});
        return o;
    }
    // size is the full width and height, so {2, 2} reaches 1 to either side of the centre. Setting
    // it after AddComponent replaces the size the box took when it was added.
    static engine::BoxCollider2D* AddBox(const std::string& name, engine::Vec2 at,
                                         engine::Vec2 size, bool trigger = false) {
        auto* box = Place(name, at)->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static engine::CircleCollider2D* AddCircle(const std::string& name, engine::Vec2 at,
                                               float radius, bool trigger = false) {
        auto* circle = Place(name, at)->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetIsTrigger(trigger);
        return circle;
    }
    // A dynamic body with a circle collider.
    static engine::Rigidbody2D* AddBall(const std::string& name, engine::Vec2 at,
                                        float radius = 0.25f) {
        engine::GameObject* o = Place(name, at);
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return body;
    }
};

}  // namespace plimo::test
