// Linked into the test programs that build a world with the game's content for every test:
// each sound is synthesized once per program instead of once per test.
#include "engine/audio/SoundLoader.h"

namespace {
struct SharedSounds {
    SharedSounds() { engine::ShareSynthesizedSounds(true); }
} sharedSounds;
}  // namespace
