#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class World;

// Plays a clip on the object it sits on, through the world's AudioSystem.
//
// The source has one voice of its own (Play, Stop, isPlaying) and any number of one-shots beside
// it. volume and loop are read when a sound starts. Disabling or destroying the source stops
// everything it started.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;

    // Starts clip from its beginning on the source's own voice, cutting off what played there.
    // Without a live clip, or while the source is disabled, nothing plays and a warning is logged.
    void Play();
    void Stop();
    // The source's own voice is sounding; one-shots do not count.
    bool isPlaying() const;

    // Plays oneShotClip once at volume x volumeScale on a voice of its own: clip stays as it is,
    // and the source's own voice is neither stopped nor restarted.
    void PlayOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale = 1.0f);

    // A one-shot that belongs to no source and plays to its end. Sound is not placed in space,
    // so position only records where it was asked for.
    static void PlayClipAtPoint(World& world, const Ref<AudioClip>& clip, Vector2 position, float volume = 1.0f);

protected:
    void OnDisable() override;

private:
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
