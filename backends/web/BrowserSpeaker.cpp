/*
 * Passes speech requests to the page's Module.fsServices object, which has to be in place before
 * the first call.
 */
#include "backends/web/BrowserSpeaker.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, fs_speech_has_voice, (const char* language), {
    return Module.fsServices.hasVoice(UTF8ToString(language)) ? 1 : 0;
});
// The arguments arrive as addresses in the module's memory, so UTF8ToString turns them into
// JavaScript strings first.
EM_JS(void, fs_speech_speak, (const char* text, const char* language), {
    Module.fsServices.speak(UTF8ToString(text), UTF8ToString(language));
});
EM_JS(void, fs_speech_cancel, (), { Module.fsServices.cancel(); });
// clang-format on

namespace backends {

// An empty voice is answered false without asking the page.
bool BrowserSpeaker::HasVoice(const std::string& voice) const { return !voice.empty() && fs_speech_has_voice(voice.c_str()); }

void BrowserSpeaker::Cancel() { fs_speech_cancel(); }

void BrowserSpeaker::Speak(const std::string& text, const std::string& voice) { fs_speech_speak(text.c_str(), voice.c_str()); }

}  // namespace backends
