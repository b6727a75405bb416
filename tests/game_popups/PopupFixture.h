#pragma once

// A world with the UI's input and layout, the app's popup manager and templates, a scripted
// random source, and taps through the real input path.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scenes/PopupTemplates.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/popups/PopUpManager.h"

namespace popuptest {

constexpr float kFrame = 1.0f / 60.0f;

class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        world.screen().SetSize(1920, 1080);
        engine::UISystem::Install(world);
        world.AddSystem(std::make_unique<engine::LayoutSystem>());
        auto random = std::make_unique<engine::ScriptedRandom>();
        scripted = random.get();
        world.SetRandom(std::move(random));
        log = &world.log().Captured();
    }

    // The app's manager, with its CustomContent canvas and templates.
    VantrePopupManager::PopUpManager& Manager() {
        if (!VantrePopupManager::PopUpManager::IsInitialized()) app::popups::AddPopUpManager(world);
        return *VantrePopupManager::PopUpManager::Instance();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Long enough for any popup to finish opening or closing.
    void Settle() { Frames(30); }

    // A tap at the middle of the object, through the input queue, and the frame that handles it.
    void Tap(const engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->Path();
        world.Service<engine::InputQueue>()->PushTap(go->GetComponent<engine::RectTransform>()->screenRect().center());
        world.Step(kFrame);
    }
    void Tap(const engine::Component* c) { Tap(c ? &c->gameObject() : nullptr); }
    template <typename T>
    void Tap(const engine::Ref<T>& ref) {
        Tap(ref.Get());
    }

    static std::string TextOf(const engine::Ref<engine::Label>& label) { return label ? label->text() : "<no label>"; }

    engine::World world;
    engine::ScriptedRandom* scripted = nullptr;
    engine::CaptureLogSink* log = nullptr;
};

}  // namespace popuptest
