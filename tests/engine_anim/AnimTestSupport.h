/*
 * Gives the animation tests a small object tree to animate and a way to see the result. Setters
 * handed to a controller's tracks write into the Probe of the object they are called with, which
 * must therefore have one.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace animtest {

// The target of tracks: one field of each property kind.
struct Probe : engine::Component {
    // Starts at -1, outside the 0 to 1 range of a typical track, so an unwritten value shows.
    float value = -1.0f;
    engine::Vector2 position{-1.0f, -1.0f};
    engine::Color color = engine::Color::Black();
};

inline engine::PropertySetter<float> SetValue() {
    return [](engine::GameObject& go, float v) { go.GetComponent<Probe>()->value = v; };
}
inline engine::PropertySetter<engine::Vector2> SetPosition() {
    return [](engine::GameObject& go, engine::Vector2 v) { go.GetComponent<Probe>()->position = v; };
}
inline engine::PropertySetter<engine::Color> SetColor() {
    return [](engine::GameObject& go, engine::Color v) { go.GetComponent<Probe>()->color = v; };
}

// A card-like object "Card" with a descendant "Panel/Title"; both carry a Probe.
struct Rig {
    // Members initialise in this order: the world comes first because the rest are created in it,
    // parents before children.
    engine::World world;
    engine::GameObject* card = world.CreateObject("Card");
    engine::GameObject* panel = world.CreateObject("Panel", card);
    engine::GameObject* title = world.CreateObject("Title", panel);
    Probe* cardProbe = card->AddComponent<Probe>();
    Probe* titleProbe = title->AddComponent<Probe>();

    engine::Animator* Attach(std::shared_ptr<engine::AnimatorController> controller) {
        return card->AddComponent<engine::Animator>(std::move(controller));
    }
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) world.Step(seconds);
    }
};

}  // namespace animtest
