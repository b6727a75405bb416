#include "game/core/SceneFlow.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/UseData.h"

void SFXManager::ButtonClick() {
    if (!clickButton) return;
    // Sound is not placed in space; the camera's spot is where it is played from.
    engine::Vector2 at;
    if (engine::GameObject* camera = world().FindWithTag("MainCamera"))
        if (auto rt = camera->GetComponent<engine::RectTransform>()) at = rt->anchoredPosition();
    engine::AudioSource::PlayClipAtPoint(world(), clickButton, at, buttonSFXVolume);
}

void MenuButton::MainMenu() {
    if (auto gm = GameManager::instance.Get()) gm->LoadTitleScene();
}
void MenuButton::LoadCategoryScene() {
    if (auto gm = GameManager::instance.Get()) gm->LoadCategory();
}
void MenuButton::LoadAppModeSelectionScene() {
    if (auto gm = GameManager::instance.Get()) gm->LoadAppModeSelection();
}
void MenuButton::LoadSubCategory() {
    auto gm = GameManager::instance.Get();
    auto data = UseData::instance.Get();
    if (gm && data) gm->LoadSubCategoryScene(data->activeGameModeData);
}
void MenuButton::LoadGameScene() {
    if (auto gm = GameManager::instance.Get()) gm->LoadGameScene();
}

void MenuButtonIG::MainMenu(int scene) { world().scenes().LoadScene(scene); }

void SceneNavigator::LoadTitleScene() {
    if (auto gm = GameManager::instance.Get()) gm->LoadTitleScene();
}

void dndThis::Start() { gameObject().MarkPersistent(); }

void DontDestroyOnLoad::Awake() { gameObject().MarkPersistent(); }

void CameraController::Awake() {
    if (auto older = instance.Get(); older && older.Get() != this) world().Destroy(&older->gameObject());
    instance = engine::Ref<CameraController>(this);
}

namespace {

engine::Vector2 AreaOf(engine::GameObject& go) {
    auto parent = go.parent() ? go.parent()->GetComponent<engine::RectTransform>() : nullptr;
    return parent ? parent->rect().size() : engine::Vector2{};
}

}  // namespace

void PreserveAspectImageCorrection::Start() { Fit(); }

// A resized or turned window gets its picture refitted in the same frame, before layout and
// drawing, so no bar of the backdrop shows beside it.
void PreserveAspectImageCorrection::Update() {
    const engine::Screen& screen = world().screen();
    if (screen.width() != fittedWidth_ || screen.height() != fittedHeight_ || !(AreaOf(gameObject()) == fittedArea_)) Fit();
}

void PreserveAspectImageCorrection::Fit() {
    auto rt = gameObject().GetComponent<engine::RectTransform>();
    auto image = gameObject().GetComponent<engine::Image>();
    if (!rt) return;
    const engine::Screen& screen = world().screen();
    fittedWidth_ = screen.width();
    fittedHeight_ = screen.height();
    fittedArea_ = AreaOf(gameObject());
    const float screenRatio = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    // A picture with no height would divide by zero; treat it as the widest possible picture.
    float pictureRatio = 0.0f;
    if (image && image->sprite && image->sprite->height() > 0) pictureRatio = image->sprite->width() / image->sprite->height();
    rt->SetPivot({0.5f, 0.5f});
    // The fixed sizes cover the reference screens; a taller or wider canvas (a tall phone) needs
    // the box stretched so the picture, kept to its shape, still reaches every edge.
    if (screenRatio > pictureRatio) {
        rt->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        const float cover = pictureRatio > 0.0f ? fittedArea_.x / pictureRatio : 0.0f;
        rt->SetSizeDelta({0.0f, std::max(2000.0f, cover)});
    } else {
        rt->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        rt->SetSizeDelta({std::max(3000.0f, fittedArea_.y * pictureRatio), 0.0f});
    }
}
