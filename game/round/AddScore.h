#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"

// The round's score, its streak meter and the score multiplier. Cards set `streak` on a right
// answer and `streakFail` on a wrong one; the next frame update acts on them.
class AddScore : public engine::Component {
public:
    engine::Ref<engine::Slider> scoreMeter;
    int normalScore = 1;
    int playerScore = 0;
    // Class-wide: survives scene loads; every round resets it when its score component starts.
    static inline engine::WorldStatic<int> multiplier;
    float scrollSpeed = 0.05f;
    engine::Ref<engine::Label> scoreText;
    engine::Ref<engine::Label> multiplierText;
    engine::Ref<engine::GameObject> multiPopup;
    bool streak = false;
    bool streakFail = false;
    engine::Ref<engine::RawImage> scrollTexture;
    engine::Ref<engine::AudioClip> multiDrop;
    engine::Ref<engine::AudioClip> multiAdd;
    engine::Ref<engine::AudioSource> audioSource;

    void IncreaseScore();
    void PushScore();

protected:
    void Start() override;
    void Update() override;

private:
    void DefaultValues();
    void Initilisation();
    void ScrollTexture();
    void AddMulti();
    void Streak();
    void ResetMulti();
    void MultiText();
    void ScoreText();
    engine::Routine PopUp();
};
