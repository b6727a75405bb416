#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

// How one language's schools write a sum. The content keeps one neutral form ("6 × 7",
// "56 ÷ 8", "0.5", "Double 3", "Half of 7", "3 + ? = 10"); this is applied only where a prompt
// or an answer is shown, so the round still compares the content's own values.
struct SchoolNotation {
    std::string decimalSeparator = ".";
    std::string times = "\u00d7";
    std::string divide = "\u00f7";
    // Word prompts; {0} is the number, already in this notation.
    std::string doubleForm = "Double {0}";
    std::string halfForm = "Half of {0}";
};

// The signs a language's schools use (see content/README.md), with the word prompts of the
// world's text table in that language. A language the game does not know keeps the content's
// own signs.
SchoolNotation NotationFor(engine::World& world, const std::string& language);

// A prompt or an answer from the content, written in the notation.
std::string WriteMaths(std::string_view text, const SchoolNotation& notation);
// The same in the current language's notation.
std::string ShowMaths(engine::World& world, std::string_view text);
std::string ShowMaths(engine::World& world, std::string_view text, const std::string& language);

// What the voice says for a prompt from the content: "6 × 7" reads "6 times 7" in English and
// "6 mal 7" in German (the voice says the digits in its own language), "0.5" reads "0 point 5".
// A text of no known form is read as it is shown.
std::string SpokenMaths(engine::World& world, std::string_view text, const std::string& language);

// The voice a language is read with ("en", "fr", "es", "de", "it", "pl"); empty when the game
// has none for it.
std::string VoiceFor(const std::string& language);
