/*
 * Passes game texts to the speech service when the player's choice is on and a service exists. The
 * choice is stored as 1 or 0, and a missing key reads as off. Prompts are first put into their
 * spoken form and then take the same path as other texts, which strips tags.
 */
#include "game/localization/ReadAloud.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Speaker.h"
#include "game/localization/GameTexts.h"
#include "game/localization/MathsNotation.h"

namespace ReadAloud {

void ApplyFirstRunDefault(engine::World& world) {
    auto& prefs = world.prefs();
    // Any stored value marks the profile as used, so a preference written before this call
    // prevents the default.
    if (!prefs.values().empty()) return;
    engine::Speaker* speech = engine::Speaker::Of(world);
    if (speech && speech->HasVoice(VoiceFor(CurrentLanguageName()))) prefs.SetInt(kPreferenceKey, 1);
}

bool IsOn(engine::World& world) { return world.prefs().GetInt(kPreferenceKey, 0) != 0; }

void SetOn(engine::World& world, bool on) {
    world.prefs().SetInt(kPreferenceKey, on ? 1 : 0);
    if (!on)
        if (engine::Speaker* speech = engine::Speaker::Of(world)) speech->Stop();
}

void Say(engine::World& world, const std::string& text) {
    engine::Speaker* speech = engine::Speaker::Of(world);
    if (!speech || !IsOn(world)) return;
    const std::string language = CurrentLanguageName();
    const std::string voice = VoiceFor(language);
    // Rich-text tags are for the eye only.
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        // A '>' outside a tag is kept: "<b>Go</b> 3 > 2" is spoken as "Go 3 > 2".
        if (c == '<') inTag = true;
        else if (c == '>' && inTag) inTag = false;
        else if (!inTag) plain += c;
    }
    speech->Say(plain, voice);
}

void SayPrompt(engine::World& world, std::string_view prompt) {
    // Tested before Say repeats it, to avoid building a spoken form that would be dropped.
    if (!IsOn(world) || !engine::Speaker::Of(world)) return;
    Say(world, SpokenMaths(world, prompt, CurrentLanguageName()));
}

}  // namespace ReadAloud
