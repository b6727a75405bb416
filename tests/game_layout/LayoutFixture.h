#pragma once

#include <vector>

#include "engine/platform/Screen.h"
#include "game/layout/ScreenOrientationManager.h"
#include "tests/engine_ui_layout/UiFixture.h"

// A canvas world for the layout components, with a way to script the platform's orientation.
class LayoutTest : public UiTest {
protected:
    using Orientation = engine::ScreenOrientation;
    using Manager = VantreScreenOrientationManager::ScreenOrientationManager;

    // The orientation the platform reports from the next frame's sample on.
    void Turn(Orientation o) { world.screen().PinOrientation(o); }

    // A manager that has taken its first value (its first frame has run).
    Manager* StartManager() {
        auto manager = world.CreateObject("Orientation")->AddComponent<Manager>();
        Frame();
        return manager;
    }

    // Children of fixed size under `parent`; `inactive` more that are switched off.
    std::vector<engine::RectTransform*> Children(engine::RectTransform* parent, int active, int inactive = 0,
                                                 engine::Vector2 size = {10, 10}) {
        std::vector<engine::RectTransform*> made;
        for (int i = 0; i < active + inactive; ++i) {
            made.push_back(Element("Child", parent, size));
            if (i >= active) made.back()->gameObject().SetActive(false);
        }
        return made;
    }
};
