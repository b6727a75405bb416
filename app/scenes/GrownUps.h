#pragma once

// The grown-ups' corner: a small button on the title that opens the parental lock and, once a
// grown-up has passed it, a menu with "Send feedback", "About Fact Sprint" and the players (see
// Players.h). Nothing in here
// is reachable by a child without the lock.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/scenes/Ui.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

// The multiplication table of the title's lock: products a young player does not know.
constexpr int kGrownUpsTimesTable = 17;

// The corner button (a lock and the word); the caller places it.
engine::Button* GrownUpsButton(ui::GameObject* parent);

// The lock, then the grown-ups menu.
void OpenGrownUps(engine::World& world);

// What the feedback form accepts before it lets the grown-up go on.
bool PlausibleEmailAddress(std::string_view address);
constexpr std::size_t kMaxFeedbackCharacters = 2000;
// The message's length in characters once blanks at either end are trimmed, and whether it may
// be sent (1 to kMaxFeedbackCharacters).
std::size_t FeedbackLength(std::string_view message);
bool SendableFeedback(std::string_view message);

}  // namespace app
