#pragma once

#include "engine/ui/FontMetrics.h"

namespace backends {

// Measures text with the browser's own text engine (measureText on the font the canvas draws
// with) at a reference size, so layout and drawing agree.
class CanvasFontMetrics final : public engine::RunFontMetrics {
public:
    CanvasFontMetrics();
    static constexpr int referencePixels = 128;

protected:
    float MeasureRun(std::string_view utf8, bool bold, bool italic) override;
};

}  // namespace backends
