#pragma once

#include <memory>

#include "backends/sdl/FontSet.h"
#include "engine/ui/FontMetrics.h"

namespace backends {

// Measures text with the faces the renderer draws it with, at a reference size.
class TtfFontMetrics : public engine::RunFontMetrics {
public:
    explicit TtfFontMetrics(std::shared_ptr<FontSet> fonts = FontSet::Shared());

    static constexpr int referencePixels = 128;

protected:
    float MeasureRun(std::string_view utf8, bool bold, bool italic) override;

private:
    std::shared_ptr<FontSet> fonts_;
};

}  // namespace backends
