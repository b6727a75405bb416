/*
 * Applies the stored sound and screen choices at start and flips them on request. Each toggle
 * writes the store first, then calls the matching setter, which reads the value back and applies
 * it.
 */
#include "game/menus/UICode.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

void UICode::Start() {
    SetSoundState();
    SetScreenState();
}

void UICode::SetSoundState() {
    // A missing entry counts as 1, so sound is on by default.
    const int v = world().prefs().GetInt(kMutedKey, 1);
    if (auto audio = world().Service<engine::AudioSystem>()) audio->SetListenerVolume(static_cast<float>(v));
    if (muteOnIcon) muteOnIcon->SetActive(v > 0);
    if (muteOffIcon) muteOffIcon->SetActive(v < 1);
}

void UICode::ToggleSound() {
    const int v = world().prefs().GetInt(kMutedKey, 1);
    // Any stored value other than 1 becomes 1: 1 gives 0, while 0 or 2 gives 1.
    world().prefs().SetInt(kMutedKey, v == 1 ? 0 : 1);
    SetSoundState();
}

void UICode::SetScreenState() {
    const bool windowed = world().prefs().GetInt(kFullKey, 0) == 0;
    world().screen().SetFullScreenMode(windowed ? engine::FullScreenMode::Windowed
                                                : engine::FullScreenMode::ExclusiveFullScreen);
}

void UICode::ToggleScreen() {
    world().prefs().SetInt(kFullKey, world().prefs().GetInt(kFullKey, 0) == 0 ? 1 : 0);
    SetScreenState();
}
