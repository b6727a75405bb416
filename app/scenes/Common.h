#pragma once

#include <string>
#include <string_view>

#include "app/scenes/Ui.h"

namespace engine {
class World;
}

namespace app {

class ContentLibrary;

// What every screen of the game has: a canvas, the main camera, a background picture.
struct Screen {
    ui::GameObject* canvas = nullptr;
    engine::Image* background = nullptr;
};

// `sprite` is the background picture; empty for a plain colour.
Screen MakeScreen(engine::World& world, const std::string& sprite, ui::Color colour = ui::palette::Sky);

// Keeps an element whose parent fills the screen (a canvas's child) inside the safe area on
// both axes, its offsets staying insets from it, so nothing on it sits under a notch or a
// rounded corner.
void KeepInSafeArea(ui::GameObject* go);
// A screen's root panel: the whole safe area of the canvas.
ui::GameObject* SafePage(ui::GameObject* canvas, const std::string& name = "Page");

// A layer over the whole screen with a dim under whatever goes on it, taking the taps behind.
ui::GameObject* DimmedOverlay(ui::GameObject* canvas, const std::string& name);

// A white dialog card with a bold title in the app's sky colour, for the caller to place; the
// title ("Title") keeps out of any layout group on the card.
ui::GameObject* Dialog(ui::GameObject* parent, const std::string& name, const std::string& titleKey, float titleSize);

// The button clicks through the persistent SFXManager, as every menu button does.
void ClickThroughSfx(engine::Button* button);

// A label that shows a menu text (by its key in content/strings) in the current language.
engine::Label* Localized(ui::GameObject* parent, const std::string& name, const std::string& key, float size,
                         ui::Color colour = ui::palette::Ink, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A menu text in the language shown now (English when it has no translation), for texts made
// while the language cannot change: popups and screens that are built anew each time.
std::string MenuText(engine::World& world, std::string_view key);
// The text with every "{name}" in it replaced by the value.
std::string Fill(std::string text, std::string_view name, std::string_view value);

// A button whose caption is a menu text in the current language.
engine::Button* LocalizedButton(ui::GameObject* parent, const std::string& name, const std::string& key,
                                const ui::ButtonStyle& style = {});

}  // namespace app
