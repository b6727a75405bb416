#include "engine/ui/FontMetrics.h"

namespace engine {

float ApproximateFontMetrics::Advance(std::string_view utf8, float size, bool bold, bool) {
    int characters = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++characters;  // count code points, not bytes
    return characters * size * (bold ? 0.6f : 0.55f);
}

}  // namespace engine
