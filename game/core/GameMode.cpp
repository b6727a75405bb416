/*
 * Converts the mode enums to their exact names and back. Parsing accepts just those spellings, so
 * the numeric text given for an unnamed value does not parse back.
 */
#include "game/core/GameMode.h"

#include <array>

namespace {
// The position is the enum value: index 5 is Number_Bonds = 5, so a new mode takes the same place
// in both.
constexpr std::array<const char*, 11> kGameModeNames{
    "Addition", "Times_Tables", "Division_Facts", "Doubling", "Halving",
    "Number_Bonds", "Level1", "Level2", "Level3", "Level4", "My_Sheets",
};
}  // namespace

std::string GameModeName(GameMode mode) {
    auto v = static_cast<std::int32_t>(mode);
    if (v >= 0 && v < static_cast<std::int32_t>(kGameModeNames.size())) return kGameModeNames[v];
    return std::to_string(v);
}

std::string AppModeName(AppMode mode) {
    switch (mode) {
        case AppMode::PlayByTopic: return "PlayByTopic";
        case AppMode::PlayByLevel: return "PlayByLevel";
    }
    return std::to_string(static_cast<std::int32_t>(mode));
}

std::optional<GameMode> ParseGameMode(std::string_view name) {
    for (std::size_t i = 0; i < kGameModeNames.size(); ++i)
        if (name == kGameModeNames[i]) return static_cast<GameMode>(i);
    return std::nullopt;
}

std::optional<AppMode> ParseAppMode(std::string_view name) {
    // Compares through AppModeName, so the spellings live in one place; a new mode must join this
    // list too.
    for (AppMode mode : {AppMode::PlayByTopic, AppMode::PlayByLevel})
        if (name == AppModeName(mode)) return mode;
    return std::nullopt;
}
