/*
 * Applies the stored volume on creation, then plays music or effects by an index the caller sets
 * beforehand: Music() reads sourceIndex, SfxPlay() reads sfxIndex.
 */
#include "game/core/MusicManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/SingleInstance.h"

void MusicManager::Awake() {
    if (!RegisterOrDestroy(*this, instance)) return;
    gameObject().MarkPersistent();
    // The stored value is the volume itself: 1 sound on, 0 silent.
    int volume = world().prefs().GetInt("Muted", 1);
    if (auto audio = world().Service<engine::AudioSystem>()) audio->SetListenerVolume(static_cast<float>(volume));
}

void MusicManager::Music() {
    // Stopping comes before the range check, so an index outside sources, or an empty slot, leaves
    // no music playing.
    StopMusic();
    if (sourceIndex < 0 || sourceIndex >= static_cast<int>(sources.size())) return;
    musicSource = sources[sourceIndex];
    if (musicSource) musicSource->Play();
}

void MusicManager::SfxPlay() {
    // A bad index or a missing source returns early and leaves the effect source as it was.
    if (sfxIndex < 0 || sfxIndex >= static_cast<int>(SFX.size()) || !sfxSource) return;
    sfxSource->clip = SFX[sfxIndex];
    playSFX = SFX[sfxIndex];
    sfxSource->Play();
}

void MusicManager::StopMusic() {
    for (auto& source : sources)
        if (source) source->Stop();
}
