#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"

// The click of buttons: a one-shot at the main camera that leaves the music and effects alone.
class SFXManager : public engine::Component {
public:
    engine::Ref<engine::AudioClip> clickButton;
    float buttonSFXVolume = 0.75f;

    void ButtonClick();
};

// Button handlers that scenes bind their buttons to.
class MenuButton : public engine::Component {
public:
    void MainMenu();
    void LoadCategoryScene();
    void LoadAppModeSelectionScene();
    void LoadSubCategory();
    void LoadGameScene();
};

class MenuButtonIG : public engine::Component {
public:
    // Requests the scene with that build index; time scale and music stay as they are.
    void MainMenu(int scene);
};

// The start-up navigator: hands over to the title scene when first shown.
class SceneNavigator : public engine::Component {
public:
    void LoadTitleScene();

protected:
    void Start() override { LoadTitleScene(); }
};

// Marks its object persistent when first shown.
class dndThis : public engine::Component {
protected:
    void Start() override;
};

// Marks its object persistent on creation.
class DontDestroyOnLoad : public engine::Component {
protected:
    void Awake() override;
};

// One camera at a time: the newest replaces the older.
class CameraController : public engine::Component {
public:
    static inline engine::WorldStatic<engine::Ref<CameraController>> instance;

protected:
    void Awake() override;
};

// Fits a background picture to the screen, when first shown and again whenever the screen's size
// changes: full width and 2000 units tall on a screen wider than the picture, else full height
// and 3000 units wide, each stretched further where the canvas would otherwise show past the
// picture's edges.
class PreserveAspectImageCorrection : public engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    void Fit();
    int fittedWidth_ = -1;
    int fittedHeight_ = -1;
    engine::Vector2 fittedArea_;
};
