/*
 * Turns the content's neutral sums into what a language shows or speaks. A table row gives a
 * language's signs, decimal separator and voice; NotationFor joins it with the word prompts of the
 * text table, and WriteMaths applies the result. SpokenMaths takes another path: it splits the
 * text into words, matches a few fixed shapes and fills a spoken sentence, or falls back on the
 * shown form. The matching relies on the neutral signs, so text already written for a language
 * must not be passed in: "0,5" is no longer a number here.
 */
#include "game/localization/MathsNotation.h"

#include <array>
#include <cctype>
#include <vector>

#include "game/localization/GameTexts.h"

namespace {

constexpr std::string_view kTimes = "\u00d7";
constexpr std::string_view kDivide = "\u00f7";
constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kMiddleDot = "\u00b7";

struct Conventions {
    std::string_view language;
    std::string_view voice;
    std::string_view decimalSeparator;
    std::string_view times;
    std::string_view divide;
};

// Which sign each country's primary schools use; content/README.md gives the reasons.
constexpr std::array<Conventions, 6> kConventions{{
    {"English", "en", ".", kTimes, kDivide},
    {"Français", "fr", ",", kTimes, ":"},
    {"Español", "es", ",", kTimes, ":"},
    {"Deutsch", "de", ",", kMiddleDot, ":"},
    {"Italiano", "it", ",", kTimes, ":"},
    {"Polski", "pl", ",", kMiddleDot, ":"},
}};

// The name must equal the table's exactly, accents and capitals included: "Français" finds its
// row, "francais" gives null.
const Conventions* ConventionsOf(const std::string& language) {
    for (const auto& c : kConventions)
        if (c.language == language) return &c;
    return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits must stand at both ends, with at most one point between them: "12" and "0.5" pass, while
// ".5", "5.", "-3" and "1.2.3" do not.
bool IsNumber(std::string_view word) {
    if (word.empty() || !IsDigit(word.front()) || !IsDigit(word.back())) return false;
    int points = 0;
    for (char c : word)
        if (c == '.') ++points;
        else if (!IsDigit(c)) return false;
    return points <= 1;
}

// Runs of spaces produce no empty words. The views point into the caller's text, which has to
// outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from == to) return text;
    // The search resumes behind the inserted text, so a replacement that itself contains `from` is
    // not replaced again without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A word prompt's number, when the text is that prompt ("Double 3" -> "3").
std::string_view WordPromptNumber(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return {};
    std::string_view number = text.substr(prefix.size());
    return IsNumber(number) ? number : std::string_view();
}

}  // namespace

SchoolNotation NotationFor(engine::World& world, const std::string& language) {
    SchoolNotation notation;
    if (const Conventions* c = ConventionsOf(language)) {
        notation.decimalSeparator = c->decimalSeparator;
        notation.times = c->times;
        notation.divide = c->divide;
    }
    notation.doubleForm = LocalText(world, "prompt.double", notation.doubleForm, language);
    notation.halfForm = LocalText(world, "prompt.half", notation.halfForm, language);
    return notation;
}

// Word prompts are tried first. They call this function again on the number alone, which matches
// no prompt, so the recursion stops there. With a decimal comma, "Double 2.5" becomes the double
// form filled with "2,5".
std::string WriteMaths(std::string_view text, const SchoolNotation& notation) {
    if (auto n = WordPromptNumber(text, "Double "); !n.empty())
        return FillIn(notation.doubleForm, {WriteMaths(n, notation)});
    if (auto n = WordPromptNumber(text, "Half of "); !n.empty())
        return FillIn(notation.halfForm, {WriteMaths(n, notation)});
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a point between two digits is a decimal point; a full stop ends a sentence.
        if (text[i] == '.' && i > 0 && i + 1 < text.size() && IsDigit(text[i - 1]) && IsDigit(text[i + 1]))
            out += notation.decimalSeparator;
        else
            out += text[i];
    }
    // The signs are swapped on the finished string. The loop above can work byte by byte because
    // no byte of a multi-byte UTF-8 sign equals '.', so it copies them whole. For "Deutsch", "6 ×
    // 7" becomes "6 · 7" and "56 ÷ 8" becomes "56 : 8".
    return ReplaceAll(ReplaceAll(std::move(out), kTimes, notation.times), kDivide, notation.divide);
}

std::string ShowMaths(engine::World& world, std::string_view text, const std::string& language) {
    return WriteMaths(text, NotationFor(world, language));
}

std::string ShowMaths(engine::World& world, std::string_view text) {
    return ShowMaths(world, text, CurrentLanguageName());
}

namespace {

// Expects a word that IsNumber accepts, so a point, if found, has digits on both sides.
std::string SpokenNumber(engine::World& world, std::string_view number, const std::string& language) {
    std::size_t point = number.find('.');
    if (point == std::string_view::npos) return std::string(number);
    // The digits after the point are read one by one, as children learn them: 0.25 is
    // "0 point 2 5", never "0 point 25".
    std::string digits;
    for (char c : number.substr(point + 1)) {
        if (!digits.empty()) digits += ' ';
        digits += c;
    }
    std::string whole(number.substr(0, point));
    return FillIn(LocalText(world, "speech.decimal", "{0} point {1}", language), {whole, digits});
}

}  // namespace

std::string SpokenMaths(engine::World& world, std::string_view text, const std::string& language) {
    const std::vector<std::string_view> w = Words(text);
    // Indexes without a bounds check, so each use has to come after a test of w.size().
    auto number = [&](std::size_t i) { return SpokenNumber(world, w[i], language); };
    auto say = [&](std::string_view key, std::string_view english, std::initializer_list<std::string_view> args) {
        return FillIn(LocalText(world, key, english, language), args);
    };
    // The sign must be a word of its own: "6 × 7" has three words and matches, "6×7" is one word
    // and ends at the last return. So does a sum with a sign not tested here.
    if (w.size() == 3 && IsNumber(w[0]) && IsNumber(w[2])) {
        const std::string a = number(0), b = number(2);
        if (w[1] == "+") return say("speech.add", "{0} plus {1}", {a, b});
        // Both the typographic minus and the plain hyphen are accepted; multiplication and
        // division know only the content's own signs.
        if (w[1] == kMinus || w[1] == "-") return say("speech.subtract", "{0} minus {1}", {a, b});
        if (w[1] == kTimes) return say("speech.times", "{0} times {1}", {a, b});
        if (w[1] == kDivide) return say("speech.divide", "{0} divided by {1}", {a, b});
    }
    if (w.size() == 2 && w[0] == "Double" && IsNumber(w[1])) return say("speech.double", "double {0}", {number(1)});
    if (w.size() == 3 && w[0] == "Half" && w[1] == "of" && IsNumber(w[2]))
        return say("speech.half", "half of {0}", {number(2)});
    // "3 + ? = 10" splits into five words; the first and the last are the numbers, giving "3 and
    // what make 10?" in English.
    if (w.size() == 5 && IsNumber(w[0]) && w[1] == "+" && w[2] == "?" && w[3] == "=" && IsNumber(w[4]))
        return say("speech.bond", "{0} and what make {1}?", {number(0), number(4)});
    return ShowMaths(world, text, language);
}

std::string VoiceFor(const std::string& language) {
    const Conventions* c = ConventionsOf(language);
    return c ? std::string(c->voice) : std::string();
}
