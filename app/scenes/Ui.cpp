/*
 * Builds interface elements as game objects in a world, from bare nodes up to whole controls. Each
 * builder creates its objects under the given parent, adds and wires their components, and hands
 * back a pointer for further setup. Panels, pictures and labels start from a plain node, and
 * buttons, sliders and toggles are assembled from those. A builder arranges its inner parts but
 * leaves the outer element's position and size to the caller, through the placing and stretching
 * helpers. No state is kept here between calls.
 */
#include "app/scenes/Ui.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteLibrary.h"

namespace app::ui {

GameObject* MakeCanvas(engine::World& world, const std::string& name, int sortingOrder) {
    GameObject* go = world.CreateObject(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

GameObject* Node(GameObject* parent, const std::string& name) {
    // The world comes from the parent, so the parent must not be null; a root object is made by
    // MakeCanvas instead.
    GameObject* go = parent->world().CreateObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// Place and Stretch use this result unchecked, so they need an object that already has a
// RectTransform, as those from Node and MakeCanvas do.
engine::RectTransform* Rt(GameObject* go) { return go->GetComponent<engine::RectTransform>(); }

engine::RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
    return Place(go, anchor, anchor, pos, size);
}

engine::RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
    auto rt = Rt(go);
    // Both anchors are the same point, so the size delta set below is the element's own size and
    // doesn't vary with the parent's.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

engine::RectTransform* Stretch(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, float left, float bottom, float right,
                               float top) {
    auto rt = Rt(go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({left, bottom});
    // The upper offset is measured from the upper right anchor, so positive insets are negated to
    // move those edges inward: insets of 14 all round give (14, 14) and (-14, -14).
    rt->SetOffsetMax({-right, -top});
    return rt;
}

engine::Image* Panel(GameObject* parent, const std::string& name, Color color, float radius, float shadow) {
    GameObject* go = Node(parent, name);
    auto image = go->AddComponent<engine::Image>();
    image->color = color;
    // A shadow alone is enough to select the rounded look, even with radius 0; the plain look
    // needs both to be zero or less.
    image->look = radius > 0 || shadow > 0 ? engine::ImageLook::Rounded : engine::ImageLook::Plain;
    image->cornerRadius = radius;
    image->shadow = shadow;
    return image;
}

engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Color tint) {
    GameObject* go = Node(parent, name);
    auto image = go->AddComponent<engine::Image>();
    image->color = tint;
    image->preserveAspect = true;
    // Pictures let the pointer through, so an icon or tick doesn't take the click meant for the
    // control beneath it.
    image->raycastTarget = false;
    // With no sprite library or an empty name the image is still created, just without a sprite.
    if (auto library = go->world().Service<engine::SpriteLibrary>(); library && !sprite.empty()) image->sprite = library->Get(sprite);
    return image;
}

engine::Label* Text(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
                    engine::TextAnchor align) {
    GameObject* go = Node(parent, name);
    auto label = go->AddComponent<engine::Label>();
    label->color = color;
    label->raycastTarget = false;
    label->SetFontSize(size);
    label->SetAlignment(align);
    // Long words in any language shrink to fit rather than overflow their box.
    label->SetBestFit(true);
    // Text may shrink to 45% of its size but not below 12: size 56 can go down to 25.2, while size
    // 20 stops at 12 rather than 9.
    label->SetBestFitRange(std::max(12.0f, size * 0.45f), size);
    label->SetText(text);
    return label;
}

Color ReadableOn(Color face, Color text, float fontSize) {
    // A ratio exactly at the required contrast keeps the requested colour.
    return engine::ContrastRatio(text, face) < engine::RequiredContrast(fontSize) ? palette::Ink : text;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, const ButtonStyle& style) {
    engine::Image* face = Panel(parent, name, style.face, style.radius, style.shadow);
    // The panel's own object becomes the button, so the face is both the parent of the icon and
    // label and the graphic the button targets.
    GameObject* go = &face->gameObject();
    auto button = go->AddComponent<engine::Button>();
    button->targetGraphic = face;
    float iconWidth = 0;
    if (!style.icon.empty()) {
        engine::Image* icon = Picture(go, "Icon", style.icon);
        // Without an explicit size the icon follows the font: 56 gives 72.8.
        float side = style.iconSize > 0 ? style.iconSize : style.fontSize * 1.3f;
        if (caption.empty()) {
            Place(&icon->gameObject(), {0.5f, 0.5f}, {0, 0}, {side, side});
        } else {
            // The icon sits at the left edge, and iconWidth reserves room for it in the label's
            // left inset. With the default style it spans 32.4 to 105.2 and the label starts at
            // 21.6 + 94.4 = 116, leaving a gap of 10.8.
            Place(&icon->gameObject(), {0, 0.5f}, {0, 0.5f}, {style.radius * 0.9f, 0}, {side, side});
            iconWidth = side + style.radius * 0.6f;
        }
    }
    if (!caption.empty()) {
        engine::Label* label = Text(go, "Label", caption, style.fontSize, ReadableOn(style.face, style.text, style.fontSize));
        label->SetBold(true);
        label->SetWrapping(false);
        Stretch(&label->gameObject(), {0, 0}, {1, 1}, style.radius * 0.6f + iconWidth, 8, style.radius * 0.6f, 8);
    }
    return button;
}

engine::Label* CaptionOf(engine::Button* button) {
    // The lookup relies on the child name given in MakeButton. A button made with an empty caption
    // has no such child, so the result is null.
    GameObject* label = button->gameObject().Find("Label");
    return label ? label->GetComponent<engine::Label>() : nullptr;
}

engine::Slider* MakeSlider(GameObject* parent, const std::string& name, float min, float max, bool whole, Color fill) {
    GameObject* go = Node(parent, name);
    auto slider = go->AddComponent<engine::Slider>();
    engine::Image* track = Panel(go, "Track", Color::Hex(0xE3E8F5), 20);
    // Both anchors lie on the middle line, so the negative insets push the edges outward: 20 below
    // and 20 above make a bar 40 high across the full width.
    Stretch(&track->gameObject(), {0, 0.5f}, {1, 0.5f}, 0, -20, 0, -20);
    GameObject* fillArea = Node(go, "Fill Area");
    Stretch(fillArea, {0, 0.5f}, {1, 0.5f}, 0, -20, 0, -20);
    engine::Image* fillImage = Panel(fillArea, "Fill", fill, 20);
    Stretch(&fillImage->gameObject());
    GameObject* handleArea = Node(go, "Handle Area");
    Stretch(handleArea, {0, 0}, {1, 1}, 0, 0, 0, 0);
    engine::Image* knob = Picture(handleArea, "Handle", "ui/knob");
    // Picture turns pointer hits off; the knob needs them back on to be grabbed.
    knob->raycastTarget = true;
    Place(&knob->gameObject(), {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
    auto krt = Rt(&knob->gameObject());
    // Replaces the point anchor from Place with the full height of the left edge, keeping the
    // centred pivot. The zero height delta below then makes the handle as tall as its area, at a
    // width of 96.
    krt->SetAnchors({0, 0}, {0, 1});
    krt->SetSizeDelta({96, 0});
    slider->fillRect = Rt(&fillImage->gameObject());
    slider->handleRect = krt;
    slider->targetGraphic = knob;
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(whole);
    // Starts at the minimum once the range and rounding are set, without notifying listeners.
    slider->SetValueWithoutNotify(min);
    return slider;
}

engine::Toggle* MakeToggle(GameObject* parent, const std::string& name, Color face) {
    engine::Image* box = Panel(parent, name, face, 24, 8);
    auto toggle = box->gameObject().AddComponent<engine::Toggle>();
    toggle->targetGraphic = box;
    engine::Image* tick = Picture(&box->gameObject(), "Checkmark", "ui/check");
    Stretch(&tick->gameObject(), {0, 0}, {1, 1}, 14, 14, 14, 14);
    toggle->graphic = tick;
    return toggle;
}

engine::InputField* MakeInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                                   engine::LineType type, float fontSize) {
    auto field = Node(parent, name)->AddComponent<engine::InputField>();
    field->SetLineType(type);
    field->outlineColor = Color::Hex(0xC9D2EA);
    field->focusedOutlineColor = palette::Sky;
    field->caretColor = palette::Ink;
    field->compositionColor = palette::Sky;
    field->SetPadding(fontSize * 0.45f);
    // The text and placeholder labels are used straight away, so the field must have both as soon
    // as it is added.
    field->textComponent()->color = palette::Ink;
    field->textComponent()->SetFontSize(fontSize);
    field->placeholder()->color = palette::Muted;
    field->placeholder()->SetFontSize(fontSize);
    field->SetPlaceholderText(placeholder);
    return field;
}

GameObject* MakeScrollView(GameObject* parent, const std::string& name, engine::ScrollRect** scroll) {
    GameObject* go = Node(parent, name);
    auto rect = go->AddComponent<engine::ScrollRect>();
    // The view catches drags and the wheel over the gaps between rows.
    auto back = go->AddComponent<engine::Image>();
    back->color = Color::Clear();
    GameObject* viewport = Node(go, "Viewport");
    Stretch(viewport);
    viewport->AddComponent<engine::RectMask>();
    GameObject* content = Node(viewport, "Content");
    auto crt = Rt(content);
    // Anchored and pivoted at the top edge, the content grows downward as it gets taller. Its
    // height starts at zero until the caller or a fitter sets it.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetAnchoredPosition({0, 0});
    crt->SetSizeDelta({0, 0});
    rect->content = crt;
    rect->viewport = Rt(viewport);
    rect->vertical = true;
    rect->horizontal = false;
    // The return value is the content, so this optional output is how the caller gets the scroll
    // component itself.
    if (scroll) *scroll = rect;
    return content;
}

GameObject* MakeScrollList(GameObject* parent, const std::string& name, float spacing, engine::ScrollRect** scroll) {
    GameObject* content = MakeScrollView(parent, name, scroll);
    auto list = content->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(spacing);
    list->SetChildControlWidth(true);
    list->SetChildControlHeight(true);
    list->SetChildForceExpandWidth(true);
    // Rows keep their own heights instead of sharing out spare space; the fitter below then sizes
    // the content to their total, which gives the scroll range.
    list->SetChildForceExpandHeight(false);
    auto fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return content;
}

void ClickSound(engine::Button* button, const engine::Ref<engine::AudioClip>& clip, float volume) {
    engine::World* world = &button->world();
    // The listener outlives this call, so it holds its own clip reference and a world pointer, not
    // the caller's arguments. Each call adds another listener, so calling twice for one button
    // plays the clip twice per click. A null clip is silent.
    button->onClick.AddListener([world, clip, volume] {
        if (clip) engine::AudioSource::PlayClipAtPoint(*world, clip, {}, volume);
    });
}

}  // namespace app::ui
