#pragma once

// Pieces the menu screens share with the screens built in other files.

#include <string>

#include "app/scenes/Common.h"
#include "game/core/SceneFlow.h"
#include "game/layout/ScreenLayoutBinding.h"

namespace app {

// A menu button: it clicks through the effects and grows under the pointer.
engine::Button* Tile(ui::GameObject* parent, const std::string& name, const std::string& caption, const ui::ButtonStyle& style);

// The opening every chooser screen shares: background, a page in the safe area, a title, the
// back arrow and Escape, both leading to `back` on the menu buttons. The page, the title and the
// arrow take their places from the screen's layout file.
struct ChooserPage {
    Screen screen;
    ui::GameObject* page = nullptr;
    engine::Label* title = nullptr;
};
ChooserPage MakeChooserPage(LayoutBinder& L, engine::World& world, const std::string& background, const std::string& titleKey,
                            void (MenuButton::*back)());

}  // namespace app
