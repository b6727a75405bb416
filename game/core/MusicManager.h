#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"

// The music (one slot plays at a time) and the one effect source, both chosen by index.
class MusicManager : public engine::Component {
public:
    static inline engine::WorldStatic<engine::Ref<MusicManager>> instance;

    engine::Ref<engine::AudioSource> musicSource;
    std::vector<engine::Ref<engine::AudioSource>> sources;  // 0 menus, 1 the round
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<engine::AudioClip> playSFX;
    std::vector<engine::Ref<engine::AudioClip>> SFX;  // slots: 0 round start, 2 right, 3 wrong, 4 end
    int sourceIndex = 0;
    int sfxIndex = 0;

    void Music();
    void SfxPlay();
    void StopMusic();

protected:
    void Awake() override;
};
