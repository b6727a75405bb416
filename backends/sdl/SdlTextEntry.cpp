/*
 * Forwards clipboard and text-entry calls to SDL, which itself holds the clipboard text and
 * whether entry is active.
 */
#include "backends/sdl/SdlTextEntry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace backends {

std::string SdlClipboard::GetText() {
    // SDL allocates this string, so it is copied and then released with SDL_free; a null result
    // becomes an empty string.
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void SdlClipboard::SetText(std::string_view text) { SDL_SetClipboardText(std::string(text).c_str()); }

void SdlTextInput::Start(engine::Rect area) {
    // The area is in y-up renderer pixels; SDL wants y-down window points.
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pw > 0 && ph > 0 && ww > 0 && wh > 0) {
        const float sx = static_cast<float>(ww) / pw, sy = static_cast<float>(wh) / ph;
        // In a window 200 points high with 400 pixels of output, sy is 0.5, so an area whose
        // yMax() is 100 starts at (400 - 100) * 0.5 = 150 points down.
        SDL_Rect r{static_cast<int>(std::lround(area.x * sx)), static_cast<int>(std::lround((ph - area.yMax()) * sy)),
                   std::max(1, static_cast<int>(std::lround(area.width * sx))),
                   std::max(1, static_cast<int>(std::lround(area.height * sy)))};
        SDL_SetTextInputRect(&r);
    }
    SDL_StartTextInput();
}

void SdlTextInput::Stop() { SDL_StopTextInput(); }

bool SdlTextInput::active() const { return SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace backends
