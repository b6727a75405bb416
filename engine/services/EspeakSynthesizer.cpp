#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/services/Speech.h"

namespace engine {

namespace {

// espeak-ng hands its PCM to one process-wide callback, in chunks, most of which carry no event
// that could name the text they belong to; only the speech worker synthesizes, one text at a
// time, so the text being synthesized is simply the current one.
struct Synthesis {
    std::vector<std::int16_t>* pcm;
    const std::function<bool()>* stale;
};
Synthesis* current = nullptr;

int Collect(short* samples, int count, espeak_EVENT*) {
    if (!current) return 1;
    if (samples && count > 0) current->pcm->insert(current->pcm->end(), samples, samples + count);
    // 1 asks espeak-ng to stop: a newer text has come.
    return (*current->stale)() ? 1 : 0;
}

// espeak-ng is one library-wide engine: it is set up once for the process and never shut down
// (shutting it down and setting it up again hangs in espeak-ng's own thread), and one text is
// synthesized at a time, whichever world asks.
struct Engine {
    int rate = 0;
    std::set<std::string> languages;
    std::mutex mutex;
};

Engine& TheEngine() {
    static Engine* engine = [] {
        auto* e = new Engine;
        // Synchronous output: espeak_Synth returns once the callback has seen every sample, on
        // the thread that called it.
        e->rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (e->rate <= 0) return e;
        espeak_SetSynthCallback(Collect);
        // A little slower than espeak-ng's default, for children.
        espeak_SetParameter(espeakRATE, 150, 0);
        if (const espeak_VOICE** voices = espeak_ListVoices(nullptr))
            for (const espeak_VOICE** v = voices; *v; ++v)
                // Pairs of a priority byte and a language name, ended by an empty name.
                for (const char* l = (*v)->languages; l && *l; l += std::strlen(l + 1) + 2) {
                    std::string language(l + 1);
                    e->languages.insert(language);
                    e->languages.insert(language.substr(0, language.find('-')));
                }
        return e;
    }();
    return *engine;
}

class EspeakSynthesizer final : public SpeechSynthesizer {
public:
    explicit EspeakSynthesizer(Log& log) : engine_(TheEngine()) {
        if (engine_.languages.empty()) log.Warning("Read aloud: espeak-ng found no voice data; the game stays silent");
    }

    bool HasVoice(const std::string& voice) const override { return engine_.languages.count(voice) > 0; }
    int sampleRate() const override { return engine_.rate > 0 ? engine_.rate : 22050; }

    std::vector<std::int16_t> Synthesize(const std::string& text, const std::string& voice,
                                         const std::function<bool()>& stale) override {
        std::vector<std::int16_t> pcm;
        if (!HasVoice(voice)) return pcm;
        std::lock_guard lock(engine_.mutex);
        espeak_VOICE wanted{};
        wanted.languages = voice.c_str();
        if (espeak_SetVoiceByProperties(&wanted) != EE_OK) return pcm;
        Synthesis synthesis{&pcm, &stale};
        current = &synthesis;
        const espeak_ERROR result =
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        current = nullptr;
        if (result != EE_OK) pcm.clear();
        return pcm;
    }

private:
    Engine& engine_;
};

}  // namespace

std::unique_ptr<SpeechSynthesizer> MakeEspeakSynthesizer(Log& log) { return std::make_unique<EspeakSynthesizer>(log); }

}  // namespace engine
