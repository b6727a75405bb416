/*
 * Builds the parts that screens have in common: camera and canvas, safe page, overlay, dialog, and
 * labels and buttons with menu texts. A text key goes to the ContentLibrary, whose English text is
 * shown at creation, while a LocalizedTextLabel on the same object receives the string data for
 * the translations. MenuText resolves a key once instead and returns a plain string, which Fill
 * can complete with values.
 */
#include "app/scenes/Common.h"

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/core/SceneFlow.h"
#include "game/localization/LocalizationManager.h"
#include "game/layout/SafeArea.h"
#include "game/localization/LocalizedTextLabel.h"

namespace app {

// `background` stays null when `sprite` is empty, so a caller that changes the picture must check
// it first.
Screen MakeScreen(engine::World& world, const std::string& sprite, ui::Color colour) {
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::RectTransform>();
    camera->AddComponent<CameraController>();

    Screen s;
    s.canvas = ui::MakeCanvas(world, "Canvas");
    engine::Image* fill = ui::Panel(s.canvas, "Backdrop", colour, 0);
    ui::Stretch(&fill->gameObject());
    // The backdrop covers the whole canvas and is only decoration, so it must not catch taps.
    fill->raycastTarget = false;
    if (!sprite.empty()) {
        s.background = ui::Picture(s.canvas, "Background", sprite);
        s.background->gameObject().AddComponent<PreserveAspectImageCorrection>();
    }
    return s;
}

void KeepInSafeArea(ui::GameObject* go) {
    auto safe = go->AddComponent<VantreStandardClasses::SafeArea>();
    safe->ConformX = true;
    safe->ConformY = true;
}

// The page is stretched over the canvas first, because KeepInSafeArea expects the element's parent
// to fill the screen and keeps its offsets as insets.
ui::GameObject* SafePage(ui::GameObject* canvas, const std::string& name) {
    ui::GameObject* page = ui::Node(canvas, name);
    ui::Stretch(page);
    KeepInSafeArea(page);
    return page;
}

// Returns the layer and not the dim, so what the caller adds becomes a later sibling of the dim.
// Unlike MakeScreen's backdrop, the dim's `raycastTarget` is not cleared, as it has to take the
// taps.
ui::GameObject* DimmedOverlay(ui::GameObject* canvas, const std::string& name) {
    ui::GameObject* layer = ui::Node(canvas, name);
    ui::Stretch(layer);
    engine::Image* dim = ui::Panel(layer, "Dim", ui::palette::Shade, 0);
    ui::Stretch(&dim->gameObject());
    return layer;
}

// Places neither the card nor the title. The caller gets the card and can reach the title as its
// child "Title".
ui::GameObject* Dialog(ui::GameObject* parent, const std::string& name, const std::string& titleKey, float titleSize) {
    engine::Image* card = ui::Panel(parent, name, ui::palette::Paper, 56, 30);
    engine::Label* title = Localized(&card->gameObject(), "Title", titleKey, titleSize, ui::palette::Sky);
    title->SetBold(true);
    title->gameObject().AddComponent<engine::LayoutElement>();
    return &card->gameObject();
}

// Falls back to English both when there is no LocalizationManager and when the translation is
// empty.
std::string MenuText(engine::World& world, std::string_view key) {
    ContentLibrary& content = Content(world);
    auto manager = LocalizationManager::Instance();
    std::string text = manager ? LocalizedStringManager::GetString(content.String(key), manager->CurrentLanguage) : "";
    return text.empty() ? content.English(key) : text;
}

// With name "n" and value "6", "{n} × 7" becomes "6 × 7". The search goes on after the inserted
// value; a value that contains its own mark would otherwise be replaced without end.
std::string Fill(std::string text, std::string_view name, std::string_view value) {
    const std::string mark = "{" + std::string(name) + "}";
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

void ClickThroughSfx(engine::Button* button) {
    engine::World* world = &button->world();
    // Looks the SFXManager up at each click, so the button may be made before the manager exists;
    // without one the click is silent.
    button->onClick.AddListener([world] {
        if (auto sfx = world->FindObjectOfType<SFXManager>()) sfx->ButtonClick();
    });
}

// The English text is there from the start, so the label is not blank before LocalizedTextLabel
// has done its work.
engine::Label* Localized(ui::GameObject* parent, const std::string& name, const std::string& key, float size,
                         ui::Color colour, engine::TextAnchor align) {
    ContentLibrary& content = Content(parent->world());
    engine::Label* label = ui::Text(parent, name, content.English(key), size, colour, align);
    label->gameObject().AddComponent<LocalizedTextLabel>()->localStringData = content.String(key);
    return label;
}

engine::Button* LocalizedButton(ui::GameObject* parent, const std::string& name, const std::string& key,
                                const ui::ButtonStyle& style) {
    ContentLibrary& content = Content(parent->world());
    engine::Button* button = ui::MakeButton(parent, name, content.English(key), style);
    // CaptionOf can give null, and such a button simply gets no localized text.
    if (engine::Label* caption = ui::CaptionOf(button))
        caption->gameObject().AddComponent<LocalizedTextLabel>()->localStringData = content.String(key);
    // The click sound is already attached here; a caller that adds ClickThroughSfx again would
    // have it played twice.
    ClickThroughSfx(button);
    return button;
}

}  // namespace app
