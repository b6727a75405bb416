#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Log;

// How a round ended. A round is written as abandoned when it starts, so one that never reaches
// its end (the pause menu, a closed window, a crash) stays that way with the answers it had.
enum class RoundOutcome : int { Abandoned = 0, Completed = 1 };

struct ProgressProfile {
    std::int64_t id = 0;
    std::string name;
    std::string picture;
    std::int64_t createdMs = 0;     // Unix time
    std::int64_t lastPlayedMs = 0;  // 0: never
};

struct RoundStart {
    std::int64_t profile = 0;
    std::string sheetCode;
    int gameMode = 0;
    bool timed = false;
    // Seconds on the clock for a timed round, otherwise the question limit.
    double setting = 0;
    std::int64_t startedMs = 0;
};

// One tap. A recorder keeps one and refills it, so the texts reuse their storage.
struct AttemptRecord {
    std::int64_t round = 0;
    int order = 0;  // 1, 2, ... within the round
    std::string prompt;
    std::string rightAnswer;
    std::string tapped;
    bool correct = false;
    std::int64_t responseMs = 0;  // from the prompt appearing to the tap, in game time
    double gameTime = 0;          // seconds of game time since the round started
    // The round's standing after the tap, so a round that never ends keeps it.
    int score = 0;
    int right = 0;
    int wrong = 0;
    std::int64_t atMs = 0;  // Unix time of the tap
};

struct RoundRow {
    std::int64_t id = 0;
    std::int64_t profile = 0;
    std::string sheetCode;
    int gameMode = 0;
    bool timed = false;
    double setting = 0;
    std::int64_t startedMs = 0;
    std::int64_t endedMs = 0;  // the last tap's time until the round ends; 0: no tap yet
    int score = 0;
    int right = 0;
    int wrong = 0;
    RoundOutcome outcome = RoundOutcome::Abandoned;
};

struct AttemptRow {
    int order = 0;
    std::string prompt;
    std::string rightAnswer;
    std::string tapped;
    bool correct = false;
    std::int64_t responseMs = 0;
    double gameTime = 0;
};

// One answer as a profile's history lists it: the attempt with its round's sheet and mode. The
// texts point into the store's row and are valid only during the call that hands it out.
struct FactAttempt {
    std::int64_t round = 0;
    int order = 0;
    std::string_view sheetCode;
    // A fact is its prompt within its game mode.
    int gameMode = 0;
    std::string_view prompt;
    std::string_view rightAnswer;
    std::string_view tapped;
    bool correct = false;
    std::int64_t responseMs = 0;
    // Unix time: its round's start plus the game time of the tap (the store keeps no time per
    // tap, and game time stands still while a round is paused, so this can be early by the
    // length of the pauses).
    std::int64_t atMs = 0;
};

// What the store keeps of one fact (a prompt within a game mode) for one player.
struct FactTotal {
    int gameMode = 0;
    std::string prompt;
    int answers = 0;
    int right = 0;
    std::int64_t lastSeenMs = 0;
    // The median answer time, to a tenth of a second (the middle of its tenth).
    std::int64_t medianMs = 0;
    // The latest answers (correct, response time), oldest first; at most three.
    std::vector<std::pair<bool, std::int64_t>> recent;
};

// A fact in the practice boxes (see Leitner.h), as the store keeps it while answers are recorded.
struct ScheduledFact {
    int gameMode = 0;
    std::string prompt;
    std::string rightAnswer;  // the latest answer's
    int box = 0;              // 1 and up
    std::int64_t lastMs = 0;  // its latest answer's time
    std::int64_t dueMs = 0;
};

// One day of a player's practice; days count from 1970-01-01, UTC.
struct PracticeDay {
    std::int64_t day = 0;
    int answers = 0;
    int right = 0;
    std::int64_t totalMs = 0;
};

inline constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

// How many players one device keeps.
inline constexpr int kMaxProfiles = 8;

// The learning memory: profiles, the rounds they played and every answer given. A world
// service. A store that cannot write any more turns recording off (one warning) and then
// ignores writes, so play never depends on it.
class ProgressStore {
public:
    virtual ~ProgressStore() = default;

    virtual bool recording() const = 0;

    // The profile that plays now: the one chosen (SelectProfile) while it exists, else the one
    // played last, or the first; when there is none a first-run "Player 1" is made. 0 when
    // recording is off.
    virtual std::int64_t CurrentProfile() = 0;
    virtual std::vector<ProgressProfile> Profiles() = 0;
    // The player chosen to play from now on, when it exists; CurrentProfile answers it until
    // another is chosen or it is deleted. Nothing is written: the game keeps the choice.
    virtual void SelectProfile(std::int64_t id) = 0;
    // A new player; its id, or 0 when the name is blank, kMaxProfiles exist or recording is off.
    virtual std::int64_t AddProfile(const std::string& name, const std::string& picture) = 0;
    // False when there is no such player, the name is blank or recording is off.
    virtual bool RenameProfile(std::int64_t id, const std::string& name) = 0;
    virtual bool SetProfilePicture(std::int64_t id, const std::string& picture) = 0;
    // The player with every round and answer it gave.
    virtual bool DeleteProfile(std::int64_t id) = 0;

    // The new round's id, or 0 when recording is off.
    virtual std::int64_t BeginRound(const RoundStart& round) = 0;
    virtual void RecordAttempt(const AttemptRecord& attempt) = 0;
    virtual void EndRound(std::int64_t round, RoundOutcome outcome, int score, int right, int wrong,
                          std::int64_t endedMs) = 0;

    virtual std::vector<RoundRow> Rounds(std::int64_t profile) = 0;
    // In tap order.
    virtual std::vector<AttemptRow> Attempts(std::int64_t round) = 0;
    // Every fact the player answered, with its figures; kept as answers are recorded, so this
    // reads a row per fact.
    virtual std::vector<FactTotal> FactTotals(std::int64_t profile) = 0;
    // How many of the player's facts in the practice boxes are due at `nowMs`.
    virtual int DueFactCount(std::int64_t profile, std::int64_t nowMs) = 0;
    // Those facts, the longest overdue first (equal times by game mode, then prompt).
    virtual std::vector<ScheduledFact> DueFacts(std::int64_t profile, std::int64_t nowMs) = 0;
    // The days from `fromDay` on that the player answered anything, in order.
    virtual std::vector<PracticeDay> PracticeDays(std::int64_t profile, std::int64_t fromDay) = 0;
    // Every answer the player gave, oldest first (rounds in the order they began, taps in order
    // within each), without building a row for each.
    virtual void ForEachAttempt(std::int64_t profile, const std::function<void(const FactAttempt&)>& visit) = 0;
    // The part of its player's answers that concerns the facts answered in `round`: every answer
    // to those prompts in that round's game mode, oldest first. Its cost follows those facts,
    // not the player's whole history.
    virtual void ForEachAttemptOfFactsIn(std::int64_t round, const std::function<void(const FactAttempt&)>& visit) = 0;
};

// The file the app keeps the store in, inside its data folder.
inline constexpr const char* kProgressFileName = "progress.sqlite3";

// A store on an SQLite file: a corrupt or unreadable file is moved aside and a fresh one
// started; a folder that cannot be written gives a store with recording off.
std::unique_ptr<ProgressStore> OpenProgressStore(const std::filesystem::path& file, Log& log);
// A store on an SQLite database in memory, for tests.
std::unique_ptr<ProgressStore> OpenMemoryProgressStore(Log& log);

}  // namespace engine
