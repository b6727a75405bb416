#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The names are reported to analytics, so they are spelled exactly.
enum class GameMode : std::int32_t {
    Addition = 0,
    Times_Tables = 1,
    Division_Facts = 2,
    Doubling = 3,
    Halving = 4,
    Number_Bonds = 5,
    Level1 = 6,
    Level2 = 7,
    Level3 = 8,
    Level4 = 9,
    // Made by the game of the sheets a grown-up puts in the sheets folder; no content file has it.
    My_Sheets = 10,
};

enum class AppMode : std::int32_t {
    PlayByTopic = 0,
    PlayByLevel = 1,
};

// The value's name; the decimal number for a value outside the named ones ("12").
std::string GameModeName(GameMode mode);
std::string AppModeName(AppMode mode);
std::optional<GameMode> ParseGameMode(std::string_view name);
std::optional<AppMode> ParseAppMode(std::string_view name);
