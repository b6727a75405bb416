/*
 * Sets up a world with a screen, a canvas and the UI system for widget tests, and gives them short
 * calls to build elements, send input and run frames. Input goes into a queue and is acted on when
 * a frame runs. A RecordingRenderer, installed by the tests that need it, copies what that frame
 * drew.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// A copy of one draw command whose texts outlive the frame.
struct DrawnCommand {
    engine::DrawKind kind;
    engine::Rect rect;
    engine::Color color;
    std::string name;
    std::string text;
    // Its name and text may point at storage the frame owned, so after the frame compare the two
    // strings above instead.
    engine::DrawCommand raw;
};

class RecordingRenderer : public engine::Renderer {
public:
    void Draw(const engine::DrawList& list, engine::Color) override {
        ++frames;
        // Only the latest drawing is kept; frames tells how many there were.
        commands.clear();
        for (const auto& c : list.commands)
            commands.push_back({c.kind, c.rect, c.color, std::string(c.name), std::string(c.text), c});
    }
    int frames = 0;
    std::vector<DrawnCommand> commands;
};

// A 1920 x 1080 screen (canvas scale 1: reference units are pixels), a canvas, the UI system
// and its input queue. Elements are placed by their lower-left corner in screen pixels.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        world.screen().SetSize(1920, 1080);
        ui = &engine::UISystem::Install(world);
        input = world.Service<engine::InputQueue>();
        canvas = MakeCanvas("Canvas", 0);
    }

    engine::GameObject* MakeCanvas(const char* name, int sortingOrder) {
        engine::GameObject* go = world.CreateObject(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    // An element under `parent` whose lower-left corner sits at (x, y) of the parent's
    // lower-left corner.
    engine::GameObject* Element(const char* name, engine::GameObject* parent, float x, float y, float w, float h) {
        engine::GameObject* go = world.CreateObject(name, parent);
        auto rt = go->AddComponent<engine::RectTransform>();
        // With both anchors on the parent's lower-left corner, the anchored position is a plain
        // offset and the size delta is the size itself: (100, 200) in a panel at (100, 100) lands
        // at (200, 300).
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        return go;
    }

    // The Image is added first, so it is already there when T is added.
    template <typename T>
    T* Widget(const char* name, engine::GameObject* parent, float x, float y, float w, float h) {
        engine::GameObject* go = Element(name, parent, x, y, w, h);
        go->AddComponent<engine::Image>();
        return go->AddComponent<T>();
    }

    void Frame() { world.Step(1.0f / 60.0f); }
    void Tap(float x, float y) {
        input->PushTap({x, y});
        Frame();
    }
    // Queues only: unlike Tap, Wheel and Key it runs no frame, so several events can reach one
    // frame.
    void Pointer(engine::PointerAction action, float x, float y, int id = 0) {
        input->Push(engine::PointerEvent{action, {x, y}, id, {}});
    }
    void Wheel(float x, float y, float steps) {
        input->Push(engine::PointerEvent{engine::PointerAction::Wheel, {x, y}, 0, {0, steps}});
        Frame();
    }
    void Key(engine::Key key) {
        input->Push(engine::KeyEvent{key, true, false});
        Frame();
    }

    engine::World world;
    engine::UISystem* ui = nullptr;
    engine::InputQueue* input = nullptr;
    engine::GameObject* canvas = nullptr;
};
