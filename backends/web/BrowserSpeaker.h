#pragma once

#include "engine/services/Speaker.h"

namespace backends {

// Reads aloud through the browser's own speech (speechSynthesis): the text goes to the browser
// as it is, with the first of its voices for the language. The browser may list its voices only
// some time after the page opens; until then every language counts as having none.
class BrowserSpeaker final : public engine::Speaker {
public:
    using Speaker::Speaker;
    bool HasVoice(const std::string& voice) const override;

protected:
    void Cancel() override;
    void Speak(const std::string& text, const std::string& voice) override;
};

}  // namespace backends
