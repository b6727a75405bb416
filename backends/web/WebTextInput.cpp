#include "backends/web/WebTextInput.h"

#include <emscripten.h>

#include "engine/platform/Screen.h"

// clang-format off
EM_JS(void, fs_text_start, (float x, float y, float w, float h), { Module.fsWeb.textStart(x, y, w, h); });
EM_JS(void, fs_text_stop, (), { Module.fsWeb.textStop(); });
// clang-format on

namespace backends {

void WebTextInput::Start(engine::Rect area) {
    active_ = true;
    // The page counts y downward from the top.
    fs_text_start(area.x, static_cast<float>(screen_.height()) - area.y - area.height, area.width, area.height);
}

void WebTextInput::Stop() {
    active_ = false;
    fs_text_stop();
}

}  // namespace backends
