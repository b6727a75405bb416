#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

// The game's voice: prompts, the help text when a round opens, menu tiles under the pointer.
// Whether it speaks is the player's choice, kept in the preference store; it speaks through
// the world's speech service, in the current language, and says nothing when either is absent.
namespace ReadAloud {

inline constexpr std::string_view kPreferenceKey = "ReadAloud";

// A first-run profile (nothing saved yet) starts with reading aloud on when the system has a
// voice for the current language; any other profile keeps what it has, off when it has nothing.
// Called once at start, after the language is known.
void ApplyFirstRunDefault(engine::World& world);
bool IsOn(engine::World& world);
// Stores the choice and stops any speech when turned off.
void SetOn(engine::World& world, bool on);

// Says a text as it is, in the current language; a newer text cuts an older one short.
void Say(engine::World& world, const std::string& text);
// Says a prompt from the content in the spoken form of the current language.
void SayPrompt(engine::World& world, std::string_view prompt);

}  // namespace ReadAloud
