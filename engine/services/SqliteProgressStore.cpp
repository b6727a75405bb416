#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/services/Leitner.h"
#include "engine/services/ProgressFigures.h"
#include "engine/services/ProgressStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// How long a write waits for another running copy of the game to finish its own. Writes are a
// few rows, so this only runs out when the other copy is stuck.
constexpr int kBusyTimeoutMs = 2000;

// Each entry brings a database of the version before it to its own version (its index + 1).
// Entries are never edited once shipped; a change is a new entry.
void ComputeBoxes(SQLite::Database& db);

struct Migration {
    const char* sql;
    // Run after the SQL, for what SQL cannot say once.
    void (*then)(SQLite::Database&) = nullptr;
};
const Migration kMigrations[] = {
    // 1: profiles, their rounds and every answer.
    {"CREATE TABLE profiles ("
    "  id INTEGER PRIMARY KEY,"
    "  name TEXT NOT NULL,"
    "  picture TEXT NOT NULL DEFAULT '',"
    "  created_ms INTEGER NOT NULL,"
    "  last_played_ms INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE rounds ("
    "  id INTEGER PRIMARY KEY,"
    "  profile INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,"
    "  sheet_code TEXT NOT NULL,"
    "  game_mode INTEGER NOT NULL,"
    "  timed INTEGER NOT NULL,"
    "  setting REAL NOT NULL,"
    "  started_ms INTEGER NOT NULL,"
    "  ended_ms INTEGER NOT NULL DEFAULT 0,"
    "  score INTEGER NOT NULL DEFAULT 0,"
    "  right_count INTEGER NOT NULL DEFAULT 0,"
    "  wrong_count INTEGER NOT NULL DEFAULT 0,"
    "  completed INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE attempts ("
    "  round INTEGER NOT NULL REFERENCES rounds(id) ON DELETE CASCADE,"
    "  ord INTEGER NOT NULL,"
    "  prompt TEXT NOT NULL,"
    "  right_answer TEXT NOT NULL,"
    "  tapped TEXT NOT NULL,"
    "  correct INTEGER NOT NULL,"
    "  response_ms INTEGER NOT NULL,"
    "  game_time REAL NOT NULL,"
    "  PRIMARY KEY (round, ord)) WITHOUT ROWID;"},
    // 2: a fact is its prompt within its game mode; a profile's rounds by time, and the attempts
    // of a fact across rounds, without reading every attempt.
    {"CREATE INDEX rounds_by_profile ON rounds(profile, game_mode, started_ms);"
    "CREATE INDEX attempts_by_prompt ON attempts(prompt, round);"},
    // 3: what the facts map shows, kept up to date by a trigger on every answer so that opening
    // it reads a row per fact and per day instead of every answer: each fact's totals and latest
    // three answers (1 the newest), its answer times in tenths of a second (the last bucket
    // holds everything from a minute on), and each day's practice (days since 1970, UTC). The
    // answers given before are counted in first. Rounds in order for reading every answer.
    {"CREATE INDEX rounds_in_order ON rounds(profile, id, game_mode, started_ms);"
    "CREATE TABLE fact_totals ("
    "  profile INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,"
    "  game_mode INTEGER NOT NULL,"
    "  prompt TEXT NOT NULL,"
    "  answers INTEGER NOT NULL,"
    "  right_count INTEGER NOT NULL,"
    "  last_ms INTEGER NOT NULL,"
    "  c1 INTEGER, t1 INTEGER, c2 INTEGER, t2 INTEGER, c3 INTEGER, t3 INTEGER,"
    "  PRIMARY KEY (profile, game_mode, prompt)) WITHOUT ROWID;"
    "CREATE TABLE fact_times ("
    "  profile INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,"
    "  game_mode INTEGER NOT NULL,"
    "  prompt TEXT NOT NULL,"
    "  tenths INTEGER NOT NULL,"
    "  answers INTEGER NOT NULL,"
    "  PRIMARY KEY (profile, game_mode, prompt, tenths)) WITHOUT ROWID;"
    "CREATE TABLE practice_days ("
    "  profile INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,"
    "  day INTEGER NOT NULL,"
    "  answers INTEGER NOT NULL,"
    "  right_count INTEGER NOT NULL,"
    "  total_ms INTEGER NOT NULL,"
    "  PRIMARY KEY (profile, day)) WITHOUT ROWID;"
    "INSERT INTO fact_totals"
    " SELECT profile, game_mode, prompt, count(*), sum(correct), max(at_ms),"
    "  max(CASE WHEN n = 1 THEN correct END), max(CASE WHEN n = 1 THEN response_ms END),"
    "  max(CASE WHEN n = 2 THEN correct END), max(CASE WHEN n = 2 THEN response_ms END),"
    "  max(CASE WHEN n = 3 THEN correct END), max(CASE WHEN n = 3 THEN response_ms END)"
    " FROM (SELECT r.profile, r.game_mode, a.prompt, a.correct, a.response_ms,"
    "   r.started_ms + CAST(a.game_time * 1000 AS INTEGER) AS at_ms,"
    "   row_number() OVER (PARTITION BY r.profile, r.game_mode, a.prompt ORDER BY a.round DESC, a.ord DESC) AS n"
    "  FROM attempts a JOIN rounds r ON r.id = a.round)"
    " GROUP BY profile, game_mode, prompt;"
    "INSERT INTO fact_times"
    " SELECT r.profile, r.game_mode, a.prompt, min(max(a.response_ms, 0) / 100, 600), count(*)"
    " FROM attempts a JOIN rounds r ON r.id = a.round GROUP BY 1, 2, 3, 4;"
    "INSERT INTO practice_days"
    " SELECT r.profile, (r.started_ms + CAST(a.game_time * 1000 AS INTEGER)) / 86400000, count(*), sum(a.correct),"
    "  sum(a.response_ms)"
    " FROM attempts a JOIN rounds r ON r.id = a.round GROUP BY 1, 2;"
    "CREATE TRIGGER attempts_counted AFTER INSERT ON attempts BEGIN"
    "  INSERT INTO fact_totals (profile, game_mode, prompt, answers, right_count, last_ms, c1, t1)"
    "   SELECT profile, game_mode, NEW.prompt, 1, NEW.correct, started_ms + CAST(NEW.game_time * 1000 AS INTEGER),"
    "    NEW.correct, NEW.response_ms FROM rounds WHERE id = NEW.round"
    "   ON CONFLICT (profile, game_mode, prompt) DO UPDATE SET"
    "    answers = answers + 1, right_count = right_count + excluded.right_count,"
    "    last_ms = max(last_ms, excluded.last_ms),"
    "    c3 = c2, t3 = t2, c2 = c1, t2 = t1, c1 = excluded.c1, t1 = excluded.t1;"
    "  INSERT INTO fact_times (profile, game_mode, prompt, tenths, answers)"
    "   SELECT profile, game_mode, NEW.prompt, min(max(NEW.response_ms, 0) / 100, 600), 1 FROM rounds WHERE id = NEW.round"
    "   ON CONFLICT (profile, game_mode, prompt, tenths) DO UPDATE SET answers = answers + 1;"
    "  INSERT INTO practice_days (profile, day, answers, right_count, total_ms)"
    "   SELECT profile, (started_ms + CAST(NEW.game_time * 1000 AS INTEGER)) / 86400000, 1, NEW.correct,"
    "    NEW.response_ms FROM rounds WHERE id = NEW.round"
    "   ON CONFLICT (profile, day) DO UPDATE SET answers = answers + 1,"
    "    right_count = right_count + excluded.right_count, total_ms = total_ms + excluded.total_ms;"
    " END;"},
    // 4: each fact's practice box, when it is due and its right answer, so the facts due are
    // one read of an index instead of a replay of every answer. RecordAttempt keeps them with
    // the rule in Leitner.h; the answers given before are replayed once, here.
    {"ALTER TABLE fact_totals ADD COLUMN box INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE fact_totals ADD COLUMN due_ms INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE fact_totals ADD COLUMN right_answer TEXT NOT NULL DEFAULT '';"
     "CREATE INDEX fact_totals_due ON fact_totals(profile, due_ms) WHERE box > 0;",
     ComputeBoxes},
};
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The text stays put until the statement has run, so SQLite need not copy it.
void BindText(SQLite::Statement& s, int index, const std::string& text) { s.bindNoCopy(index, text); }

using progress_figures::IsBlankName;
using progress_figures::MedianOfTenths;

// Errors that say the file is not a database we can use, as opposed to one we cannot write.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

// Left beside the file when damage shows during play.
fs::path DamageMarker(const fs::path& file) { return file.string() + ".damaged"; }

// A plain read of the header and the schema: a file that is not a database, or whose schema
// pages are damaged, fails here rather than in the middle of a round.
void CheckReadable(SQLite::Database& db) {
    SQLite::Statement check(db, "SELECT count(*) FROM sqlite_master");
    check.executeStep();
}

// Copies the log back into the database file on a thread and a connection of its own, when a
// round has ended. The copy syncs the file, which on a busy disk took over a second: on the
// game's thread that froze the end screen. Passive, so it never holds up a write; what it cannot
// copy yet (a reader in another copy still needs it) waits for the next round's end. Durability
// is the log's: a commit is whole in it before the copy starts.
class Checkpointer {
public:
    explicit Checkpointer(fs::path file) : file_(std::move(file)), thread_([this] { Run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        // Its connection closes first, so the game's, the last one, copies the rest as it closes.
        thread_.join();
    }
    void Request() {
        {
            std::lock_guard lock(mutex_);
            wanted_ = true;
        }
        wake_.notify_one();
    }

private:
    void Run() {
        std::unique_ptr<SQLite::Database> db;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return wanted_ || stop_; });
            if (stop_) break;
            wanted_ = false;
            // The log starts again from its beginning only at a write that finds all of it
            // copied, so a copy overtaken by the next taps is tried again between taps (a
            // child taps every second or so) until it catches up.
            for (int attempt = 0; attempt < kCopyAttempts && !stop_; ++attempt) {
                lock.unlock();
                const bool caughtUp = Copy(db);
                lock.lock();
                if (caughtUp) break;
                wake_.wait_for(lock, kCopyRetry, [this] { return stop_; });
            }
        }
    }

    // True when the whole log is in the file.
    bool Copy(std::unique_ptr<SQLite::Database>& db) {
        try {
            if (!db) {
                db = std::make_unique<SQLite::Database>(file_.string(), SQLite::OPEN_READWRITE);
                db->exec("PRAGMA wal_autocheckpoint = 0");
            }
            SQLite::Statement q(*db, "PRAGMA wal_checkpoint(PASSIVE)");
            if (!q.executeStep()) return true;
            // Frames in the log, and those copied.
            return q.getColumn(1).getInt() == q.getColumn(2).getInt();
        } catch (const std::exception&) {
            // Nothing is lost: the log keeps it all, and the next try opens a fresh connection.
            db.reset();
            return false;
        }
    }

    static constexpr int kCopyAttempts = 20;
    static constexpr std::chrono::milliseconds kCopyRetry{150};

    fs::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false, stop_ = false;
    std::thread thread_;
};

class SqliteProgressStore : public ProgressStore {
public:
    // `file` is where the database lives, empty for one in memory.
    SqliteProgressStore(std::unique_ptr<SQLite::Database> db, fs::path file, Log& log)
        : db_(std::move(db)), file_(std::move(file)), log_(log) {
        Prepare();
        if (recording() && !file_.empty()) checkpointer_.emplace(file_);
    }
    // Recording off from the start.
    SqliteProgressStore(Log& log) : log_(log) {}

    bool recording() const override { return statements_.has_value(); }

    std::int64_t CurrentProfile() override {
        if (!recording()) return 0;
        try {
            auto& s = *statements_;
            // Under the write lock: two copies starting together make one first-run profile.
            Begin();
            std::int64_t id = Exists(selected_) ? selected_ : 0;
            s.current.reset();
            if (id == 0 && s.current.executeStep()) id = s.current.getColumn(0).getInt64();
            // A statement left on a row keeps its read open, and with it an old snapshot that
            // would make this connection's next write fail at once.
            s.current.reset();
            if (id == 0) {
                s.addProfile.reset();
                s.addProfile.bind(1, "Player 1");
                s.addProfile.bind(2, NowMs());
                s.addProfile.exec();
                id = db_->getLastInsertRowid();
            }
            Commit();
            return id;
        } catch (const std::exception& e) {
            Stop(e);
            return 0;
        }
    }

    std::vector<ProgressProfile> Profiles() override {
        std::vector<ProgressProfile> all;
        if (!recording()) return all;
        try {
            SQLite::Statement q(*db_, "SELECT id, name, picture, created_ms, last_played_ms FROM profiles ORDER BY id");
            while (q.executeStep())
                all.push_back({q.getColumn(0).getInt64(), q.getColumn(1).getString(), q.getColumn(2).getString(),
                               q.getColumn(3).getInt64(), q.getColumn(4).getInt64()});
        } catch (const std::exception& e) {
            log_.Warning(std::string("Progress: could not read the profiles: ") + e.what());
        }
        return all;
    }

    void SelectProfile(std::int64_t id) override { selected_ = id; }

    std::int64_t AddProfile(const std::string& name, const std::string& picture) override {
        if (!recording() || IsBlankName(name)) return 0;
        return Write("add a player", std::int64_t{0}, [&]() -> std::int64_t {
            if (db_->execAndGet("SELECT count(*) FROM profiles").getInt() >= kMaxProfiles) return 0;
            SQLite::Statement add(*db_, "INSERT INTO profiles (name, picture, created_ms) VALUES (?, ?, ?)");
            add.bind(1, name);
            add.bind(2, picture);
            add.bind(3, NowMs());
            add.exec();
            return db_->getLastInsertRowid();
        });
    }

    bool RenameProfile(std::int64_t id, const std::string& name) override {
        if (!recording() || IsBlankName(name)) return false;
        return Write("rename a player", false, [&] {
            SQLite::Statement q(*db_, "UPDATE profiles SET name = ? WHERE id = ?");
            q.bind(1, name);
            q.bind(2, id);
            return q.exec() == 1;
        });
    }

    bool SetProfilePicture(std::int64_t id, const std::string& picture) override {
        if (!recording()) return false;
        return Write("change a player's picture", false, [&] {
            SQLite::Statement q(*db_, "UPDATE profiles SET picture = ? WHERE id = ?");
            q.bind(1, picture);
            q.bind(2, id);
            return q.exec() == 1;
        });
    }

    bool DeleteProfile(std::int64_t id) override {
        if (!recording()) return false;
        // The rounds and their answers go with it (the foreign keys cascade).
        bool gone = Write("delete a player", false, [&] {
            SQLite::Statement q(*db_, "DELETE FROM profiles WHERE id = ?");
            q.bind(1, id);
            return q.exec() == 1;
        });
        if (gone && selected_ == id) selected_ = 0;
        // Its rounds' ids may be given out again.
        roundKey_ = RoundKey{};
        return gone;
    }

    std::int64_t BeginRound(const RoundStart& round) override {
        if (!recording()) return 0;
        try {
            auto& s = *statements_;
            Begin();
            s.addRound.reset();
            s.addRound.bind(1, round.profile);
            BindText(s.addRound, 2, round.sheetCode);
            s.addRound.bind(3, round.gameMode);
            s.addRound.bind(4, round.timed ? 1 : 0);
            s.addRound.bind(5, round.setting);
            s.addRound.bind(6, round.startedMs);
            s.addRound.exec();
            std::int64_t id = db_->getLastInsertRowid();
            roundKey_ = {id, round.profile, round.gameMode, round.startedMs};
            s.played.reset();
            s.played.bind(1, round.startedMs);
            s.played.bind(2, round.profile);
            s.played.exec();
            Commit();
            return id;
        } catch (const std::exception& e) {
            Stop(e);
            return 0;
        }
    }

    void RecordAttempt(const AttemptRecord& a) override {
        if (!recording() || a.round == 0) return;
        try {
            auto& s = *statements_;
            Begin();
            s.addAttempt.reset();
            s.addAttempt.bind(1, a.round);
            s.addAttempt.bind(2, a.order);
            BindText(s.addAttempt, 3, a.prompt);
            BindText(s.addAttempt, 4, a.rightAnswer);
            BindText(s.addAttempt, 5, a.tapped);
            s.addAttempt.bind(6, a.correct ? 1 : 0);
            s.addAttempt.bind(7, a.responseMs);
            s.addAttempt.bind(8, a.gameTime);
            // The fact's box before the answer; the trigger then counts the answer in.
            const RoundKey& key = KeyOf(a.round);
            int box = 0;
            if (!a.prompt.empty()) {
                s.box.reset();
                s.box.bind(1, key.profile);
                s.box.bind(2, key.gameMode);
                BindText(s.box, 3, a.prompt);
                if (s.box.executeStep()) box = s.box.getColumn(0).getInt();
                s.box.reset();
            }
            s.addAttempt.exec();
            if (!a.prompt.empty()) {
                box = LeitnerBoxes::NextBox(box, a.correct, a.responseMs);
                const std::int64_t atMs = progress_figures::AnswerMs(key.startedMs, a.gameTime);
                s.setBox.reset();
                s.setBox.bind(1, box);
                s.setBox.bind(2, box > 0 ? LeitnerBoxes::DueMs(box, atMs) : 0);
                BindText(s.setBox, 3, a.rightAnswer);
                s.setBox.bind(4, key.profile);
                s.setBox.bind(5, key.gameMode);
                BindText(s.setBox, 6, a.prompt);
                s.setBox.exec();
            }
            Standing(a.round, RoundOutcome::Abandoned, a.score, a.right, a.wrong, a.atMs);
            Commit();
        } catch (const std::exception& e) {
            Stop(e);
        }
    }

    void EndRound(std::int64_t round, RoundOutcome outcome, int score, int right, int wrong, std::int64_t endedMs) override {
        if (!recording() || round == 0) return;
        try {
            Begin();
            Standing(round, outcome, score, right, wrong, endedMs);
            Commit();
            if (checkpointer_) checkpointer_->Request();
        } catch (const std::exception& e) {
            Stop(e);
        }
    }

    std::vector<RoundRow> Rounds(std::int64_t profile) override {
        std::vector<RoundRow> rows;
        if (!db_) return rows;
        try {
            SQLite::Statement q(*db_,
                                "SELECT id, profile, sheet_code, game_mode, timed, setting, started_ms, ended_ms, score,"
                                " right_count, wrong_count, completed FROM rounds WHERE profile = ? ORDER BY id");
            q.bind(1, profile);
            while (q.executeStep()) {
                RoundRow r;
                r.id = q.getColumn(0).getInt64();
                r.profile = q.getColumn(1).getInt64();
                r.sheetCode = q.getColumn(2).getString();
                r.gameMode = q.getColumn(3).getInt();
                r.timed = q.getColumn(4).getInt() != 0;
                r.setting = q.getColumn(5).getDouble();
                r.startedMs = q.getColumn(6).getInt64();
                r.endedMs = q.getColumn(7).getInt64();
                r.score = q.getColumn(8).getInt();
                r.right = q.getColumn(9).getInt();
                r.wrong = q.getColumn(10).getInt();
                r.outcome = q.getColumn(11).getInt() != 0 ? RoundOutcome::Completed : RoundOutcome::Abandoned;
                rows.push_back(std::move(r));
            }
        } catch (const std::exception& e) {
            log_.Warning(std::string("Progress: could not read the rounds: ") + e.what());
        }
        return rows;
    }

    std::vector<AttemptRow> Attempts(std::int64_t round) override {
        std::vector<AttemptRow> rows;
        if (!db_) return rows;
        try {
            SQLite::Statement q(*db_,
                                "SELECT ord, prompt, right_answer, tapped, correct, response_ms, game_time FROM attempts"
                                " WHERE round = ? ORDER BY ord");
            q.bind(1, round);
            while (q.executeStep())
                rows.push_back({q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getString(),
                                q.getColumn(3).getString(), q.getColumn(4).getInt() != 0, q.getColumn(5).getInt64(),
                                q.getColumn(6).getDouble()});
        } catch (const std::exception& e) {
            log_.Warning(std::string("Progress: could not read the attempts: ") + e.what());
        }
        return rows;
    }

    std::vector<FactTotal> FactTotals(std::int64_t profile) override {
        std::vector<FactTotal> facts;
        if (!db_) return facts;
        try {
            SQLite::Statement q(*db_,
                                "SELECT game_mode, prompt, answers, right_count, last_ms, c3, t3, c2, t2, c1, t1"
                                " FROM fact_totals WHERE profile = ? ORDER BY game_mode, prompt");
            q.bind(1, profile);
            while (q.executeStep()) {
                FactTotal f;
                f.gameMode = q.getColumn(0).getInt();
                f.prompt = q.getColumn(1).getString();
                f.answers = q.getColumn(2).getInt();
                f.right = q.getColumn(3).getInt();
                f.lastSeenMs = q.getColumn(4).getInt64();
                for (int i = 5; i < 11; i += 2)
                    if (!q.getColumn(i).isNull())
                        f.recent.push_back({q.getColumn(i).getInt() != 0, q.getColumn(i + 1).getInt64()});
                facts.push_back(std::move(f));
            }
            // The median from the times' tenths: the middle answer's tenth, and between two
            // middle ones their mean.
            SQLite::Statement times(*db_,
                                    "SELECT game_mode, prompt, tenths, answers FROM fact_times WHERE profile = ?"
                                    " ORDER BY game_mode, prompt, tenths");
            times.bind(1, profile);
            std::size_t at = 0;
            std::vector<std::pair<int, int>> counts;
            auto finish = [&](FactTotal& f) {
                f.medianMs = MedianOfTenths(counts, f.answers);
                counts.clear();
            };
            while (times.executeStep()) {
                const int mode = times.getColumn(0).getInt();
                const char* prompt = times.getColumn(1).getText();
                while (at < facts.size() && (facts[at].gameMode != mode || facts[at].prompt != prompt)) {
                    finish(facts[at]);
                    ++at;
                }
                if (at == facts.size()) break;
                counts.emplace_back(times.getColumn(2).getInt(), times.getColumn(3).getInt());
            }
            for (; at < facts.size(); ++at) finish(facts[at]);
        } catch (const std::exception& e) {
            log_.Warning(std::string("Progress: could not read the facts: ") + e.what());
        }
        return facts;
    }

    int DueFactCount(std::int64_t profile, std::int64_t nowMs) override {
        if (!db_) return 0;
        try {
            SQLite::Statement q(*db_, "SELECT count(*) FROM fact_totals WHERE profile = ? AND box > 0 AND due_ms <= ?");
            q.bind(1, profile);
            q.bind(2, nowMs);
            q.executeStep();
            return q.getColumn(0).getInt();
        } catch (const std::exception& e) {
            log_.Warning(std::string("Progress: could not count the facts due: ") + e.what());
            return 0;
        }
    }

    std::vector<ScheduledFact> DueFacts(std::int64_t profile, std::int64_t nowMs) override {
        std::vector<ScheduledFact> facts;
        if (!db_) return facts;
        try {
            SQLite::Statement q(*db_,
                                "SELECT game_mode, prompt, right_answer, box, last_ms, due_ms FROM fact_totals"
                                " WHERE profile = ? AND box > 0 AND due_ms <= ? ORDER BY due_ms, game_mode, prompt");
            q.bind(1, profile);
            q.bind(2, nowMs);
            while (q.executeStep())
                facts.push_back({q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getString(),
                                 q.getColumn(3).getInt(), q.getColumn(4).getInt64(), q.getColumn(5).getInt64()});
        } catch (const std::exception& e) {
            log_.Warning(std::string("Progress: could not read the facts due: ") + e.what());
        }
        return facts;
    }

    std::vector<PracticeDay> PracticeDays(std::int64_t profile, std::int64_t fromDay) override {
        std::vector<PracticeDay> days;
        if (!db_) return days;
        try {
            SQLite::Statement q(*db_,
                                "SELECT day, answers, right_count, total_ms FROM practice_days"
                                " WHERE profile = ? AND day >= ? ORDER BY day");
            q.bind(1, profile);
            q.bind(2, fromDay);
            while (q.executeStep())
                days.push_back({q.getColumn(0).getInt64(), q.getColumn(1).getInt(), q.getColumn(2).getInt(),
                                q.getColumn(3).getInt64()});
        } catch (const std::exception& e) {
            log_.Warning(std::string("Progress: could not read the days: ") + e.what());
        }
        return days;
    }

    void ForEachAttempt(std::int64_t profile, const std::function<void(const FactAttempt&)>& visit) override {
        Stream("FROM rounds r INDEXED BY rounds_in_order JOIN attempts a ON a.round = r.id WHERE r.profile = ?1",
               profile, visit);
    }

    void ForEachAttemptOfFactsIn(std::int64_t round, const std::function<void(const FactAttempt&)>& visit) override {
        // The prompts through their index, so the cost follows those facts, not the profile.
        Stream("FROM attempts a JOIN rounds r ON r.id = a.round"
               " WHERE a.prompt IN (SELECT DISTINCT prompt FROM attempts WHERE round = ?1)"
               " AND r.profile = (SELECT profile FROM rounds WHERE id = ?1)"
               " AND r.game_mode = (SELECT game_mode FROM rounds WHERE id = ?1)",
               round, visit);
    }

private:
    // Answers with their rounds, oldest first, from `from` (its joins and condition, with ?1
    // bound to `value`). Straight on the C interface: a hundred thousand rows are read while a
    // screen opens, and each column read through the wrapper would copy a shared handle.
    void Stream(const char* from, std::int64_t value, const std::function<void(const FactAttempt&)>& visit) {
        if (!db_ || !visit) return;
        sqlite3_stmt* q = nullptr;
        const std::string sql =
            std::string("SELECT a.round, a.ord, r.sheet_code, r.game_mode, a.prompt, a.right_answer, a.tapped,"
                        " a.correct, a.response_ms, r.started_ms + CAST(a.game_time * 1000 AS INTEGER) ") +
            from + " ORDER BY r.id, a.ord";
        int rc = sqlite3_prepare_v2(db_->getHandle(), sql.c_str(), -1, &q, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(q, 1, value);
        // The text first, then its length, as SQLite asks.
        auto text = [&q](int column) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
            return std::string_view(chars ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(q, column)));
        };
        FactAttempt a;
        try {
            while (rc == SQLITE_OK || rc == SQLITE_ROW) {
                rc = sqlite3_step(q);
                if (rc != SQLITE_ROW) break;
                a.round = sqlite3_column_int64(q, 0);
                a.order = sqlite3_column_int(q, 1);
                a.sheetCode = text(2);
                a.gameMode = sqlite3_column_int(q, 3);
                a.prompt = text(4);
                a.rightAnswer = text(5);
                a.tapped = text(6);
                a.correct = sqlite3_column_int(q, 7) != 0;
                a.responseMs = sqlite3_column_int64(q, 8);
                a.atMs = sqlite3_column_int64(q, 9);
                visit(a);
            }
        } catch (...) {
            sqlite3_finalize(q);
            throw;
        }
        if (rc != SQLITE_DONE)
            log_.Warning(std::string("Progress: could not read the answers: ") + sqlite3_errmsg(db_->getHandle()));
        sqlite3_finalize(q);
    }

    // Prepared once: a tap binds and steps, nothing more.
    struct Statements {
        explicit Statements(SQLite::Database& db)
            : begin(db, "BEGIN IMMEDIATE"),
              commit(db, "COMMIT"),
              rollback(db, "ROLLBACK"),
              current(db, "SELECT id FROM profiles ORDER BY last_played_ms DESC, id LIMIT 1"),
              addProfile(db, "INSERT INTO profiles (name, created_ms) VALUES (?, ?)"),
              addRound(db,
                       "INSERT INTO rounds (profile, sheet_code, game_mode, timed, setting, started_ms)"
                       " VALUES (?, ?, ?, ?, ?, ?)"),
              played(db, "UPDATE profiles SET last_played_ms = ? WHERE id = ?"),
              addAttempt(db,
                         "INSERT INTO attempts (round, ord, prompt, right_answer, tapped, correct, response_ms, game_time)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              standing(db,
                       "UPDATE rounds SET score = ?, right_count = ?, wrong_count = ?, ended_ms = ?, completed = ?"
                       " WHERE id = ?"),
              roundKey(db, "SELECT profile, game_mode, started_ms FROM rounds WHERE id = ?"),
              box(db, "SELECT box FROM fact_totals WHERE profile = ? AND game_mode = ? AND prompt = ?"),
              setBox(db,
                     "UPDATE fact_totals SET box = ?, due_ms = ?, right_answer = ?"
                     " WHERE profile = ? AND game_mode = ? AND prompt = ?") {}
        SQLite::Statement begin, commit, rollback, current, addProfile, addRound, played, addAttempt, standing,
            roundKey, box, setBox;
    };

    void Prepare() {
        try {
            statements_.emplace(*db_);
        } catch (const std::exception& e) {
            Stop(e);
        }
    }

    // Immediate: the write lock is taken at once, so a second copy waits at the start instead
    // of failing half-way when it tries to upgrade a read.
    void Begin() {
        statements_->begin.reset();
        statements_->begin.exec();
    }
    void Commit() {
        statements_->commit.reset();
        statements_->commit.exec();
    }

    // What a tap needs of its round, read once a round (a round never changes them).
    struct RoundKey {
        std::int64_t id = 0, profile = 0;
        int gameMode = 0;
        std::int64_t startedMs = 0;
    };
    const RoundKey& KeyOf(std::int64_t round) {
        if (roundKey_.id == round) return roundKey_;
        auto& q = statements_->roundKey;
        q.reset();
        q.bind(1, round);
        roundKey_ = RoundKey{};
        if (q.executeStep()) {
            roundKey_ = {round, q.getColumn(0).getInt64(), q.getColumn(1).getInt(), q.getColumn(2).getInt64()};
        }
        q.reset();
        return roundKey_;
    }

    bool Exists(std::int64_t id) {
        if (id == 0) return false;
        SQLite::Statement q(*db_, "SELECT 1 FROM profiles WHERE id = ?");
        q.bind(1, id);
        return q.executeStep();
    }

    // A grown-up's change to the players, in one transaction. A failure here leaves recording
    // on: the change did not happen, which the caller is told, and play goes on as it was.
    template <typename T, typename F>
    T Write(const char* what, T failed, F&& change) {
        try {
            Begin();
            T result = change();
            Commit();
            return result;
        } catch (const std::exception& e) {
            if (!sqlite3_get_autocommit(db_->getHandle())) {
                try {
                    statements_->rollback.reset();
                    statements_->rollback.exec();
                } catch (const std::exception&) {
                }
            }
            log_.Warning(std::string("Progress: could not ") + what + ": " + e.what());
            return failed;
        }
    }

    void Standing(std::int64_t round, RoundOutcome outcome, int score, int right, int wrong, std::int64_t atMs) {
        auto& s = statements_->standing;
        s.reset();
        s.bind(1, score);
        s.bind(2, right);
        s.bind(3, wrong);
        s.bind(4, atMs);
        s.bind(5, outcome == RoundOutcome::Completed ? 1 : 0);
        s.bind(6, round);
        s.exec();
    }

    // A failed write (a full disk, a folder that became read-only) ends recording for this run;
    // the game goes on.
    void Stop(const std::exception& e) {
        if (statements_) {
            if (!sqlite3_get_autocommit(db_->getHandle())) {
                try {
                    statements_->rollback.reset();
                    statements_->rollback.exec();
                } catch (const std::exception&) {
                }
            }
        }
        statements_.reset();
        auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
        if (sqlite && IsDamage(sqlite->getErrorCode()) && !file_.empty()) {
            // Damage past the first page only shows when a write reaches it; the next start
            // checks the whole file and, when it fails, keeps it aside.
            std::ofstream(DamageMarker(file_)).flush();
            log_.Warning("Progress: recording is off for this run: " + file_.string() + " is damaged (" + e.what() +
                         "); the next start keeps it aside and begins a new one");
            return;
        }
        log_.Warning(std::string("Progress: recording is off for this run: ") + e.what());
    }

    std::unique_ptr<SQLite::Database> db_;
    fs::path file_;
    Log& log_;
    std::optional<Statements> statements_;
    std::int64_t selected_ = 0;
    RoundKey roundKey_;
    // Last: it stops before the game's connection closes.
    std::optional<Checkpointer> checkpointer_;
};

// Every fact's box from the answers recorded, replayed in the order they were given.
void ComputeBoxes(SQLite::Database& db) {
    struct Fact {
        int box = 0;
        std::int64_t lastMs = 0;
        std::string rightAnswer;
    };
    std::map<std::tuple<std::int64_t, int, std::string>, Fact> facts;
    SQLite::Statement q(db,
                        "SELECT r.profile, r.game_mode, a.prompt, a.right_answer, a.correct, a.response_ms,"
                        " r.started_ms + CAST(a.game_time * 1000 AS INTEGER)"
                        " FROM attempts a JOIN rounds r ON r.id = a.round WHERE a.prompt <> '' ORDER BY r.id, a.ord");
    while (q.executeStep()) {
        Fact& f = facts[{q.getColumn(0).getInt64(), q.getColumn(1).getInt(), q.getColumn(2).getString()}];
        f.box = LeitnerBoxes::NextBox(f.box, q.getColumn(4).getInt() != 0, q.getColumn(5).getInt64());
        f.lastMs = q.getColumn(6).getInt64();
        f.rightAnswer = q.getColumn(3).getString();
    }
    SQLite::Statement set(db,
                          "UPDATE fact_totals SET box = ?, due_ms = ?, right_answer = ?"
                          " WHERE profile = ? AND game_mode = ? AND prompt = ?");
    for (const auto& [key, f] : facts) {
        set.reset();
        set.bind(1, f.box);
        set.bind(2, f.box > 0 ? LeitnerBoxes::DueMs(f.box, f.lastMs) : 0);
        set.bind(3, f.rightAnswer);
        set.bind(4, std::get<0>(key));
        set.bind(5, std::get<1>(key));
        set.bind(6, std::get<2>(key));
        set.exec();
    }
}

// Settings and schema, on a fresh connection. Throws on any failure.
void Configure(SQLite::Database& db, bool file) {
    CheckReadable(db);
    if (file) {
        // WAL lets a reader (a second copy, the facts map) run beside a writer. With NORMAL a
        // commit is not synced: a game that crashes keeps every committed tap, a power cut may
        // lose the last few, and the file stays consistent either way.
        SQLite::Statement wal(db, "PRAGMA journal_mode = WAL");
        wal.executeStep();
    }
    db.exec("PRAGMA synchronous = NORMAL");
    // A checkpoint syncs the file and can take a second on a busy disk: never on the game's
    // thread while it plays, only on the store's own thread when a round ends (see
    // Checkpointer) and when the last connection closes.
    db.exec("PRAGMA wal_autocheckpoint = 0");
    db.exec("PRAGMA foreign_keys = ON");
    // SQLite's page cache grows with the file up to its default of about 2 MB, which the soak run
    // saw as the game's memory creeping up over thousands of rounds. The game writes a round at a
    // time and reads one profile's rows, so a quarter of that serves.
    db.exec("PRAGMA cache_size = -512");

    auto version = [&db] {
        SQLite::Statement q(db, "PRAGMA user_version");
        q.executeStep();
        return q.getColumn(0).getInt();
    };
    if (version() == kSchemaVersion) return;
    // Read again under the write lock: a second copy may have migrated in between.
    SQLite::Transaction upgrade(db, SQLite::TransactionBehavior::IMMEDIATE);
    int from = version();
    if (from > kSchemaVersion)
        throw std::runtime_error("it was written by a newer version of the game (schema " + std::to_string(from) + ")");
    for (int v = from; v < kSchemaVersion; ++v) {
        db.exec(kMigrations[v].sql);
        if (kMigrations[v].then) kMigrations[v].then(db);
    }
    // PRAGMA takes no bound parameter; the number is our own constant.
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    upgrade.commit();
}

std::unique_ptr<SQLite::Database> Connect(const fs::path& file) {
    auto db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);
    // The whole file is read only after a run found damage: it takes a while on a large one.
    std::error_code ec;
    if (fs::exists(DamageMarker(file), ec)) {
        std::string verdict = db->execAndGet("PRAGMA quick_check(1)").getString();
        if (verdict != "ok") throw SQLite::Exception("the check found damage: " + verdict, SQLITE_CORRUPT);
        fs::remove(DamageMarker(file), ec);
    }
    Configure(*db, true);
    return db;
}

std::string TimeTag() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

std::unique_ptr<ProgressStore> OpenProgressStore(const fs::path& file, Log& log) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        log.Warning("Progress: recording is off for this run: cannot make " + file.parent_path().string() + " (" +
                    ec.message() + ")");
        return std::make_unique<SqliteProgressStore>(log);
    }
    try {
        return std::make_unique<SqliteProgressStore>(Connect(file), file, log);
    } catch (const SQLite::Exception& e) {
        std::error_code statusError;
        bool damaged = IsDamage(e.getErrorCode()) ||
                       ((e.getErrorCode() & 0xff) == SQLITE_CANTOPEN && fs::is_regular_file(file, statusError));
        if (!damaged) {
            log.Warning(std::string("Progress: recording is off for this run: ") + file.string() + ": " + e.what());
            return std::make_unique<SqliteProgressStore>(log);
        }
        // The journal files belong to the damaged file: a fresh database must not replay them.
        fs::path aside = file;
        aside += ".corrupt-" + TimeTag();
        fs::rename(file, aside, ec);
        if (ec) {
            log.Warning("Progress: recording is off for this run: " + file.string() + " cannot be read (" + e.what() +
                        ") nor moved aside (" + ec.message() + ")");
            return std::make_unique<SqliteProgressStore>(log);
        }
        fs::remove(DamageMarker(file), ec);
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path from = file.string() + suffix;
            std::error_code ignored;
            if (fs::exists(from, ignored)) fs::rename(from, aside.string() + suffix, ignored);
        }
        log.Warning("Progress: " + file.string() + " cannot be read (" + e.what() + "); kept it as " + aside.string() +
                    " and started a new one");
    } catch (const std::exception& e) {
        log.Warning(std::string("Progress: recording is off for this run: ") + file.string() + ": " + e.what());
        return std::make_unique<SqliteProgressStore>(log);
    }
    try {
        return std::make_unique<SqliteProgressStore>(Connect(file), file, log);
    } catch (const std::exception& e) {
        log.Warning(std::string("Progress: recording is off for this run: ") + file.string() + ": " + e.what());
        return std::make_unique<SqliteProgressStore>(log);
    }
}

std::unique_ptr<ProgressStore> OpenMemoryProgressStore(Log& log) {
    auto db = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    Configure(*db, false);
    return std::make_unique<SqliteProgressStore>(std::move(db), fs::path(), log);
}

}  // namespace engine
