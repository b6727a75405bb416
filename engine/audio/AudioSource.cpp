/*
 * Turns play requests on a component into AudioSystem voices, keeping only their ids. voice_ holds
 * the source's own sound and is 0 before Play and after Stop; oneShots_ holds the others, so that
 * OnDisable can stop both kinds. Starting a sound needs an installed AudioSystem, since Of throws
 * without one, while isPlaying and OnDisable accept its absence.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Play() {
    AudioSystem& audio = AudioSystem::Of(world());
    // Stopped ahead of the checks below, so a refused Play still silences the earlier sound.
    audio.Stop(voice_);
    voice_ = 0;
    if (!isActiveAndEnabled()) {
        world().log().Warning("AudioSource cannot play while disabled or on an inactive object", this);
        return;
    }
    if (!clip) {
        world().log().Warning("AudioSource has no clip to play", this);
        return;
    }
    voice_ = audio.Play(*clip, volume, loop);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    AudioSystem::Of(world()).Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    auto audio = world().Service<AudioSystem>();
    return audio && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale) {
    AudioSystem& audio = AudioSystem::Of(world());
    if (!isActiveAndEnabled()) {
        world().log().Warning("AudioSource cannot play while disabled or on an inactive object", this);
        return;
    }
    if (!oneShotClip) {
        world().log().Warning("AudioSource was asked to play a missing clip once", this);
        return;
    }
    // Ended one-shots are dropped here, so the list does not grow with every shot.
    std::erase_if(oneShots_, [&audio](VoiceId v) { return !audio.IsPlaying(v); });
    // AudioSystem::Play clamps the product: 0.5 x 3 plays at 1. An empty clip gives 0, which is
    // not kept.
    if (VoiceId v = audio.Play(*oneShotClip, volume * volumeScale, false)) oneShots_.push_back(v);
}

void AudioSource::PlayClipAtPoint(World& world, const Ref<AudioClip>& clip, Vector2 /*position*/, float volume) {
    AudioSystem& audio = AudioSystem::Of(world);
    if (!clip) {
        world.log().Warning("PlayClipAtPoint was asked to play a missing clip");
        return;
    }
    audio.Play(*clip, volume, false);
}

void AudioSource::OnDisable() {
    auto audio = world().Service<AudioSystem>();
    if (!audio) return;
    audio->Stop(voice_);
    for (VoiceId v : oneShots_) audio->Stop(v);
    voice_ = 0;
    oneShots_.clear();
}

}  // namespace engine
