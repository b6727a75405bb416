#pragma once

// Building blocks for the scene builders: every screen is made of these, so the look (colours,
// rounded cards, sizes, the font) stays the same everywhere. Sizes are reference units
// (1920 x 1080 landscape, 1080 x 1920 portrait).

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace app::ui {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace palette {
constexpr Color Ink = Color::Hex(0x2B2D42);        // text on light surfaces
constexpr Color Paper = Color::Hex(0xFFFFFF);
constexpr Color Cream = Color::Hex(0xFFF4E0);
constexpr Color Sky = Color::Hex(0x6C8CFF);
constexpr Color Sun = Color::Hex(0xFF8C42);
constexpr Color Leaf = Color::Hex(0x3CC56B);
constexpr Color Berry = Color::Hex(0xEF476F);
constexpr Color Grape = Color::Hex(0x9B5DE5);
constexpr Color Shade = Color::Hex(0x000000, 0.35f);
constexpr Color Muted = Color::Hex(0x5A6478);      // captions: still 4.5:1 on the light rows
constexpr Color Gold = Color::Hex(0xFFD23F);
constexpr Color Right = Color::Hex(0x2FA35A);
constexpr Color RightText = Color::Hex(0x1B7A3D);  // a right fact written on white
constexpr Color Wrong = Color::Hex(0xE5484D);
constexpr Color Warn = Color::Hex(0xC2410C);       // the clock's last seconds, on white
}  // namespace palette

// `text`, or ink when `text` would not read on `face` at that size (white on the bright orange
// or green).
Color ReadableOn(Color face, Color text, float fontSize);

// A root canvas filling the screen.
GameObject* MakeCanvas(engine::World& world, const std::string& name, int sortingOrder = 0);

// A child element with a RectTransform, placed by anchor, pivot, position and size.
GameObject* Node(GameObject* parent, const std::string& name);
engine::RectTransform* Rt(GameObject* go);
// Anchored at one point of the parent (anchor = pivot), offset by pos.
engine::RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size);
engine::RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size);
// Stretched between two anchors with pixel insets (left, bottom, right, top).
engine::RectTransform* Stretch(GameObject* go, Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1},
                               float left = 0, float bottom = 0, float right = 0, float top = 0);

// A rounded panel (or a flat one with radius 0).
engine::Image* Panel(GameObject* parent, const std::string& name, Color color, float radius = 32, float shadow = 0);
engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Color tint = palette::Paper);
engine::Label* Text(GameObject* parent, const std::string& name, const std::string& text, float size,
                    Color color = palette::Ink, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

struct ButtonStyle {
    Color face = palette::Sun;
    Color text = palette::Paper;
    float fontSize = 56;
    float radius = 36;
    float shadow = 14;
    std::string icon;      // sprite drawn left of the caption, or alone when there is no caption
    float iconSize = 0;    // 0: fits the button's height
};

// A rounded button with a caption child named "Label" (and an "Icon" child when asked).
engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, const ButtonStyle& style = {});
// The button's caption label.
engine::Label* CaptionOf(engine::Button* button);

// A horizontal slider: a rounded track, a fill and a round knob; whole numbers when asked.
engine::Slider* MakeSlider(GameObject* parent, const std::string& name, float min, float max, bool whole, Color fill);
// A square check box with a tick that shows while on.
engine::Toggle* MakeToggle(GameObject* parent, const std::string& name, Color face);
// A text field in the app's colours: a placeholder shown while it is empty, text at fontSize.
engine::InputField* MakeInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                                   engine::LineType type = engine::LineType::SingleLine, float fontSize = 36);
// A vertical scroll view: returns its content element, stretched across the top of the view,
// for the caller to lay out and size.
GameObject* MakeScrollView(GameObject* parent, const std::string& name, engine::ScrollRect** scroll = nullptr);
// A vertical scroll view whose content is a vertical list that fits its children.
GameObject* MakeScrollList(GameObject* parent, const std::string& name, float spacing, engine::ScrollRect** scroll = nullptr);

// Plays a clip as a one-shot on every click of the button.
void ClickSound(engine::Button* button, const engine::Ref<engine::AudioClip>& clip, float volume = 0.75f);

}  // namespace app::ui
