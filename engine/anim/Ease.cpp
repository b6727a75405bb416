/*
 * Turns tween progress into eased progress with one closed formula per curve, after pinning both
 * ends.
 */
#include "engine/anim/Ease.h"

namespace engine {

namespace {
// The usual overshoot amount: about 10% past the end for BackOut.
constexpr float kBack = 1.70158f;
}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::In: return t * t;
        case Ease::Out: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::BackIn: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::BackOut: {
            float u = t - 1.0f;
            // At t = 0.5, u is -0.5 and the result is about 1.088.
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        // Only the t >= 1 return above lets a held value jump to its key.
        case Ease::Hold: return 0.0f;
    }
    return t;
}

}  // namespace engine
