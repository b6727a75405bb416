#include "engine/ui/FontMetrics.h"

#include "engine/core/Utf8.h"

namespace engine {

float ApproximateFontMetrics::Advance(std::string_view text, float size, bool bold, bool) {
    // Code points, not bytes.
    return static_cast<float>(utf8::Count(text)) * size * (bold ? 0.6f : 0.55f);
}

}  // namespace engine
