#include "engine/services/JournalProgressStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <unistd.h>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/services/Leitner.h"
#include "engine/services/ProgressFigures.h"

namespace engine {

namespace fs = std::filesystem;
using namespace progress_figures;

namespace {

// The journal's first line. A line is a record: its kind, its fields, and a checksum of the
// rest of the line, separated by tabs; texts have their backslashes, tabs and line ends escaped.
constexpr const char* kMagic = "factsprint-progress-journal 1";

// The journal is rewritten as a snapshot of what it holds once this many of its lines no longer
// count (a player renamed, repictured or deleted with all its rounds, a line that did not read)
// and they are an eighth of the lines that do: each sync copies the whole file away, so the dead
// ones would be copied again and again, but a rewrite for a handful is not worth it either.
constexpr std::size_t kCompactAtDeadLines = 64;
constexpr std::size_t kCompactAtDeadShare = 8;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::uint32_t Checksum(std::string_view text) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

void AppendText(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
}

bool UnescapeText(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

// A record being written: its fields, then Finish() for the line with its checksum.
class Line {
public:
    explicit Line(char kind) { text_ += kind; }
    Line& Int(std::int64_t v) {
        text_ += '\t';
        text_ += std::to_string(v);
        return *this;
    }
    Line& Real(double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", v);
        text_ += '\t';
        text_ += buffer;
        return *this;
    }
    Line& Text(std::string_view v) {
        text_ += '\t';
        AppendText(text_, v);
        return *this;
    }
    std::string Finish() const {
        char sum[16];
        std::snprintf(sum, sizeof sum, "\t%08x\n", static_cast<unsigned>(Checksum(text_)));
        return text_ + sum;
    }

private:
    std::string text_;
};

// A record being read back; any field that does not parse fails the whole line.
class Fields {
public:
    // False when the line's checksum does not match.
    bool Split(std::string_view line) {
        const auto last = line.rfind('\t');
        if (last == std::string_view::npos || line.size() - last - 1 != 8) return false;
        char sum[16];
        std::snprintf(sum, sizeof sum, "%08x", static_cast<unsigned>(Checksum(line.substr(0, last))));
        if (line.substr(last + 1) != sum) return false;
        parts_.clear();
        std::string_view body = line.substr(0, last);
        for (std::size_t from = 0;;) {
            const auto tab = body.find('\t', from);
            parts_.push_back(body.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        next_ = 1;
        return parts_.front().size() == 1;
    }
    char kind() const { return parts_.front()[0]; }
    std::size_t count() const { return parts_.size() - 1; }
    bool Int(std::int64_t& v) {
        if (next_ >= parts_.size()) return false;
        const std::string text(parts_[next_++]);
        char* end = nullptr;
        errno = 0;
        v = std::strtoll(text.c_str(), &end, 10);
        return !text.empty() && errno == 0 && *end == '\0';
    }
    bool Int(int& v) {
        std::int64_t wide = 0;
        if (!Int(wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
        v = static_cast<int>(wide);
        return true;
    }
    bool Real(double& v) {
        if (next_ >= parts_.size()) return false;
        const std::string text(parts_[next_++]);
        char* end = nullptr;
        v = std::strtod(text.c_str(), &end);
        return !text.empty() && *end == '\0';
    }
    bool Text(std::string& v) { return next_ < parts_.size() && UnescapeText(parts_[next_++], v); }

private:
    std::vector<std::string_view> parts_;
    std::size_t next_ = 1;
};

// Ids are given as SQLite gives a table's rows: one more than the highest there is, so both
// stores number the same play alike.
class JournalProgressStore : public ProgressStore {
public:
    JournalProgressStore(fs::path file, Log& log, std::function<void()> saved)
        : file_(std::move(file)), log_(log), saved_(std::move(saved)) {
        if (!file_.empty()) Load();
    }
    ~JournalProgressStore() override {
        if (out_) std::fclose(out_);
    }

    bool recording() const override { return recording_; }

    std::int64_t CurrentProfile() override {
        if (!recording_) return 0;
        if (profiles_.count(selected_)) return selected_;
        const ProgressProfile* latest = nullptr;
        for (const auto& [id, p] : profiles_)
            if (!latest || p.lastPlayedMs > latest->lastPlayedMs) latest = &p;
        if (latest) return latest->id;
        return AddProfile("Player 1", "");
    }

    std::vector<ProgressProfile> Profiles() override {
        std::vector<ProgressProfile> all;
        for (const auto& [id, p] : profiles_) all.push_back(p);
        return all;
    }

    void SelectProfile(std::int64_t id) override { selected_ = id; }

    std::int64_t AddProfile(const std::string& name, const std::string& picture) override {
        if (!recording_ || IsBlankName(name) || profiles_.size() >= static_cast<std::size_t>(kMaxProfiles)) return 0;
        const std::int64_t id = profiles_.empty() ? 1 : profiles_.rbegin()->first + 1;
        const std::int64_t now = NowMs();
        ApplyProfile(id, now, name, picture);
        Write(Line('P').Int(id).Int(now).Text(name).Text(picture), Moment::PlayersChanged);
        return id;
    }

    bool RenameProfile(std::int64_t id, const std::string& name) override {
        if (!recording_ || IsBlankName(name) || !ApplyRename(id, name)) return false;
        Write(Line('N').Int(id).Text(name), Moment::PlayersChanged);
        return true;
    }

    bool SetProfilePicture(std::int64_t id, const std::string& picture) override {
        if (!recording_ || !ApplyPicture(id, picture)) return false;
        Write(Line('C').Int(id).Text(picture), Moment::PlayersChanged);
        return true;
    }

    bool DeleteProfile(std::int64_t id) override {
        if (!recording_ || !ApplyDelete(id)) return false;
        if (selected_ == id) selected_ = 0;
        Write(Line('X').Int(id), Moment::PlayersChanged);
        return true;
    }

    std::int64_t BeginRound(const RoundStart& r) override {
        if (!recording_) return 0;
        const std::int64_t id = rounds_.empty() ? 1 : rounds_.rbegin()->first + 1;
        if (!ApplyRound(id, r)) {
            log_.Warning("Progress: a round was begun for a player that does not exist");
            return 0;
        }
        Write(Line('R')
                  .Int(id)
                  .Int(r.profile)
                  .Int(r.gameMode)
                  .Int(r.timed ? 1 : 0)
                  .Real(r.setting)
                  .Int(r.startedMs)
                  .Text(r.sheetCode),
              Moment::Play);
        return id;
    }

    void RecordAttempt(const AttemptRecord& a) override {
        if (!recording_ || a.round == 0 || !ApplyAttempt(a)) return;
        Write(Line('A')
                  .Int(a.round)
                  .Int(a.order)
                  .Int(a.correct ? 1 : 0)
                  .Int(a.responseMs)
                  .Real(a.gameTime)
                  .Int(a.score)
                  .Int(a.right)
                  .Int(a.wrong)
                  .Int(a.atMs)
                  .Text(a.prompt)
                  .Text(a.rightAnswer)
                  .Text(a.tapped),
              Moment::Play);
    }

    void EndRound(std::int64_t round, RoundOutcome outcome, int score, int right, int wrong,
                  std::int64_t endedMs) override {
        if (!recording_ || !ApplyEnd(round, outcome, score, right, wrong, endedMs)) return;
        Write(Line('E').Int(round).Int(static_cast<int>(outcome)).Int(score).Int(right).Int(wrong).Int(endedMs),
              Moment::RoundEnded);
    }

    std::vector<RoundRow> Rounds(std::int64_t profile) override {
        std::vector<RoundRow> rows;
        for (const auto& [id, r] : rounds_)
            if (r.row.profile == profile) rows.push_back(r.row);
        return rows;
    }

    std::vector<AttemptRow> Attempts(std::int64_t round) override {
        auto it = rounds_.find(round);
        return it == rounds_.end() ? std::vector<AttemptRow>{} : it->second.attempts;
    }

    std::vector<FactTotal> FactTotals(std::int64_t profile) override {
        std::vector<FactTotal> facts;
        for (auto it = facts_.lower_bound({profile, INT32_MIN, std::string()});
             it != facts_.end() && std::get<0>(it->first) == profile; ++it) {
            const Fact& f = it->second;
            FactTotal t;
            t.gameMode = std::get<1>(it->first);
            t.prompt = std::get<2>(it->first);
            t.answers = f.answers;
            t.right = f.right;
            t.lastSeenMs = f.lastMs;
            t.medianMs = MedianOfTenths({f.tenths.begin(), f.tenths.end()}, f.answers);
            t.recent.assign(f.recent.begin(), f.recent.end());
            facts.push_back(std::move(t));
        }
        return facts;
    }

    int DueFactCount(std::int64_t profile, std::int64_t nowMs) override {
        return static_cast<int>(DueFacts(profile, nowMs).size());
    }

    std::vector<ScheduledFact> DueFacts(std::int64_t profile, std::int64_t nowMs) override {
        std::vector<ScheduledFact> due;
        for (auto it = facts_.lower_bound({profile, INT32_MIN, std::string()});
             it != facts_.end() && std::get<0>(it->first) == profile; ++it) {
            const Fact& f = it->second;
            if (f.box > 0 && f.dueMs <= nowMs)
                due.push_back({std::get<1>(it->first), std::get<2>(it->first), f.rightAnswer, f.box, f.lastMs, f.dueMs});
        }
        // Stable over the map's order: equal times stay by game mode, then prompt.
        std::stable_sort(due.begin(), due.end(),
                         [](const ScheduledFact& a, const ScheduledFact& b) { return a.dueMs < b.dueMs; });
        return due;
    }

    std::vector<PracticeDay> PracticeDays(std::int64_t profile, std::int64_t fromDay) override {
        std::vector<PracticeDay> days;
        for (auto it = days_.lower_bound({profile, fromDay}); it != days_.end() && it->first.first == profile; ++it)
            days.push_back(it->second);
        return days;
    }

    void ForEachAttempt(std::int64_t profile, const std::function<void(const FactAttempt&)>& visit) override {
        if (!visit) return;
        for (const auto& [id, r] : rounds_)
            if (r.row.profile == profile)
                for (const AttemptRow& a : r.attempts) visit(Row(r.row, a));
    }

    void ForEachAttemptOfFactsIn(std::int64_t round, const std::function<void(const FactAttempt&)>& visit) override {
        auto it = rounds_.find(round);
        if (!visit || it == rounds_.end()) return;
        const RoundRow& of = it->second.row;
        std::set<std::string_view> prompts;
        for (const AttemptRow& a : it->second.attempts) prompts.insert(a.prompt);
        for (const auto& [id, r] : rounds_)
            if (r.row.profile == of.profile && r.row.gameMode == of.gameMode)
                for (const AttemptRow& a : r.attempts)
                    if (prompts.count(a.prompt)) visit(Row(r.row, a));
    }

private:
    struct Round {
        RoundRow row;
        std::vector<AttemptRow> attempts;
        // When each attempt was counted into its fact, in the store's order of all answers: a
        // fact's latest answers and box follow that order, which a late tap makes differ from
        // the rounds' order, so a snapshot replays the answers in it.
        std::vector<std::uint64_t> counted;
    };
    struct Fact {
        int answers = 0, right = 0;
        std::int64_t lastMs = 0;
        std::deque<std::pair<bool, std::int64_t>> recent;  // oldest first
        std::map<int, int> tenths;
        int box = 0;
        std::int64_t dueMs = 0;
        std::string rightAnswer;
    };

    static FactAttempt Row(const RoundRow& r, const AttemptRow& a) {
        FactAttempt f;
        f.round = r.id;
        f.order = a.order;
        f.sheetCode = r.sheetCode;
        f.gameMode = r.gameMode;
        f.prompt = a.prompt;
        f.rightAnswer = a.rightAnswer;
        f.tapped = a.tapped;
        f.correct = a.correct;
        f.responseMs = a.responseMs;
        f.atMs = AnswerMs(r.startedMs, a.gameTime);
        return f;
    }

    // The changes, made the same way when they happen and when the journal is read back. Each
    // is refused (false) when it does not fit what is there, as a database's keys would.
    void ApplyProfile(std::int64_t id, std::int64_t createdMs, const std::string& name, const std::string& picture) {
        profiles_[id] = {id, name, picture, createdMs, 0};
    }
    bool ApplyRename(std::int64_t id, const std::string& name) {
        auto it = profiles_.find(id);
        if (it == profiles_.end()) return false;
        it->second.name = name;
        return true;
    }
    bool ApplyPicture(std::int64_t id, const std::string& picture) {
        auto it = profiles_.find(id);
        if (it == profiles_.end()) return false;
        it->second.picture = picture;
        return true;
    }
    bool ApplyDelete(std::int64_t id) {
        if (!profiles_.erase(id)) return false;
        for (auto it = rounds_.begin(); it != rounds_.end();) {
            if (it->second.row.profile != id) {
                ++it;
                continue;
            }
            attempts_ -= it->second.attempts.size();
            it = rounds_.erase(it);
        }
        for (auto it = facts_.begin(); it != facts_.end();) it = std::get<0>(it->first) == id ? facts_.erase(it) : std::next(it);
        for (auto it = days_.begin(); it != days_.end();) it = it->first.first == id ? days_.erase(it) : std::next(it);
        return true;
    }
    bool ApplyRound(std::int64_t id, const RoundStart& r) {
        auto player = profiles_.find(r.profile);
        if (player == profiles_.end() || rounds_.count(id)) return false;
        Round& round = rounds_[id];
        round.row.id = id;
        round.row.profile = r.profile;
        round.row.sheetCode = r.sheetCode;
        round.row.gameMode = r.gameMode;
        round.row.timed = r.timed;
        round.row.setting = r.setting;
        round.row.startedMs = r.startedMs;
        player->second.lastPlayedMs = r.startedMs;
        return true;
    }
    bool ApplyAttempt(const AttemptRecord& a) {
        auto it = rounds_.find(a.round);
        if (it == rounds_.end()) return false;
        Round& round = it->second;
        for (const AttemptRow& seen : round.attempts)
            if (seen.order == a.order) return false;
        AttemptRow row{a.order, a.prompt, a.rightAnswer, a.tapped, a.correct, a.responseMs, a.gameTime};
        // In tap order, even when a tap comes late.
        auto at = std::upper_bound(round.attempts.begin(), round.attempts.end(), a.order,
                                   [](int order, const AttemptRow& r) { return order < r.order; });
        round.counted.insert(round.counted.begin() + (at - round.attempts.begin()), counted_++);
        round.attempts.insert(at, std::move(row));
        ++attempts_;
        ApplyEnd(a.round, RoundOutcome::Abandoned, a.score, a.right, a.wrong, a.atMs);

        const RoundRow& r = round.row;
        const std::int64_t atMs = AnswerMs(r.startedMs, a.gameTime);
        Fact& f = facts_[{r.profile, r.gameMode, a.prompt}];
        f.lastMs = f.answers == 0 ? atMs : std::max(f.lastMs, atMs);
        ++f.answers;
        if (a.correct) ++f.right;
        f.recent.emplace_back(a.correct, a.responseMs);
        if (f.recent.size() > 3) f.recent.pop_front();
        ++f.tenths[TenthOf(a.responseMs)];
        if (!a.prompt.empty()) {
            f.box = LeitnerBoxes::NextBox(f.box, a.correct, a.responseMs);
            f.dueMs = f.box > 0 ? LeitnerBoxes::DueMs(f.box, atMs) : 0;
            f.rightAnswer = a.rightAnswer;
        }
        const std::int64_t day = atMs / kMsPerDay;
        PracticeDay& d = days_[{r.profile, day}];
        d.day = day;
        ++d.answers;
        if (a.correct) ++d.right;
        d.totalMs += a.responseMs;
        return true;
    }
    bool ApplyEnd(std::int64_t round, RoundOutcome outcome, int score, int right, int wrong, std::int64_t endedMs) {
        auto it = rounds_.find(round);
        if (it == rounds_.end()) return false;
        RoundRow& r = it->second.row;
        r.outcome = outcome;
        r.score = score;
        r.right = right;
        r.wrong = wrong;
        r.endedMs = endedMs;
        return true;
    }

    // One journal line back into the containers; false when it does not read or does not fit.
    bool Replay(std::string_view line) {
        Fields f;
        if (!f.Split(line)) return false;
        switch (f.kind()) {
            case 'P': {
                std::int64_t id = 0, created = 0;
                std::string name, picture;
                if (f.count() != 4 || !f.Int(id) || !f.Int(created) || !f.Text(name) || !f.Text(picture) || id <= 0 ||
                    profiles_.count(id))
                    return false;
                ApplyProfile(id, created, name, picture);
                return true;
            }
            case 'N':
            case 'C': {
                std::int64_t id = 0;
                std::string text;
                if (f.count() != 2 || !f.Int(id) || !f.Text(text)) return false;
                return f.kind() == 'N' ? ApplyRename(id, text) : ApplyPicture(id, text);
            }
            case 'X': {
                std::int64_t id = 0;
                return f.count() == 1 && f.Int(id) && ApplyDelete(id);
            }
            case 'R': {
                std::int64_t id = 0, timed = 0;
                RoundStart r;
                if (f.count() != 7 || !f.Int(id) || !f.Int(r.profile) || !f.Int(r.gameMode) || !f.Int(timed) ||
                    !f.Real(r.setting) || !f.Int(r.startedMs) || !f.Text(r.sheetCode) || id <= 0)
                    return false;
                r.timed = timed != 0;
                return ApplyRound(id, r);
            }
            case 'A': {
                AttemptRecord a;
                std::int64_t correct = 0;
                if (f.count() != 12 || !f.Int(a.round) || !f.Int(a.order) || !f.Int(correct) || !f.Int(a.responseMs) ||
                    !f.Real(a.gameTime) || !f.Int(a.score) || !f.Int(a.right) || !f.Int(a.wrong) || !f.Int(a.atMs) ||
                    !f.Text(a.prompt) || !f.Text(a.rightAnswer) || !f.Text(a.tapped))
                    return false;
                a.correct = correct != 0;
                return ApplyAttempt(a);
            }
            case 'E': {
                std::int64_t round = 0, ended = 0;
                int outcome = 0, score = 0, right = 0, wrong = 0;
                if (f.count() != 6 || !f.Int(round) || !f.Int(outcome) || !f.Int(score) || !f.Int(right) ||
                    !f.Int(wrong) || !f.Int(ended))
                    return false;
                return ApplyEnd(round, outcome == 1 ? RoundOutcome::Completed : RoundOutcome::Abandoned, score, right,
                                wrong, ended);
            }
            default:
                return false;
        }
    }

    void Load() {
        std::error_code ec;
        fs::create_directories(file_.parent_path(), ec);
        // A snapshot cut short by a kill before it replaced the journal, which is whole.
        fs::remove(ReplacementFile(), ec);
        std::string text;
        {
            std::ifstream in(file_, std::ios::binary);
            if (in) {
                std::ostringstream all;
                all << in.rdbuf();
                text = all.str();
            }
        }
        std::string kept;
        std::size_t bad = 0;
        bool first = true;
        for (std::size_t from = 0; from < text.size();) {
            const auto end = text.find('\n', from);
            // A last line without its end was cut off while it was written.
            if (end == std::string::npos) {
                ++bad;
                break;
            }
            const std::string_view line(text.data() + from, end - from);
            from = end + 1;
            if (first) {
                first = false;
                if (line == kMagic) continue;
            }
            if (Replay(line)) {
                kept.append(line);
                kept += '\n';
                ++lines_;
            } else {
                ++bad;
            }
        }
        if (bad > 0 || text.empty()) {
            // Rewritten with what was kept, so what follows is appended after whole lines.
            if (!Replace(std::string(kMagic) + "\n" + kept)) {
                log_.Warning("Progress: recording is off for this run: cannot write " + file_.string());
                recording_ = false;
                return;
            }
            if (bad > 0)
                log_.Warning("Progress: " + std::to_string(bad) + " damaged line(s) of " + file_.string() +
                             " were left out; the rest is kept");
        }
        out_ = std::fopen(file_.c_str(), "ab");
        if (!out_) {
            log_.Warning("Progress: recording is off for this run: cannot write " + file_.string());
            recording_ = false;
            return;
        }
        if (DeadLines() >= kCompactAtDeadLines && DeadLines() * kCompactAtDeadShare >= LiveLines()) Compact();
    }

    fs::path ReplacementFile() const { return file_.string() + ".new"; }

    // `text` as the whole journal: written aside, synced and renamed over it, so a kill at any
    // moment leaves one whole journal, the old or the new. False (and the old one as it was)
    // when it cannot be written.
    bool Replace(const std::string& text) {
        const fs::path fresh = ReplacementFile();
        bool ok = false;
        if (std::FILE* out = std::fopen(fresh.c_str(), "wb")) {
            ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
            // On the disk before it takes the journal's name, so a power cut cannot leave the
            // name on a file that was never written.
            ok = ::fsync(::fileno(out)) == 0 && ok;
            ok = std::fclose(out) == 0 && ok;
        }
        std::error_code ec;
        if (ok) fs::rename(fresh, file_, ec);
        if (ok && !ec) return true;
        fs::remove(fresh, ec);
        return false;
    }

    // The lines a snapshot of the store has: each player, each round begun and ended, each answer.
    std::size_t LiveLines() const { return profiles_.size() + 2 * rounds_.size() + attempts_; }
    std::size_t DeadLines() const { return lines_ > LiveLines() ? lines_ - LiveLines() : 0; }

    // The journal rewritten as the lines that make what the store holds now, with the same ids,
    // read back to the same answers; appending goes on in the new one. When the snapshot cannot
    // be written the old journal stays and is appended to as before.
    void Compact() {
        std::string text = std::string(kMagic) + "\n";
        for (const auto& [id, p] : profiles_) text += Line('P').Int(id).Int(p.createdMs).Text(p.name).Text(p.picture).Finish();
        // In the order they began (their ids), which leaves each player's last played time as
        // it was; each round's standing comes last, from its end line.
        struct Answer {
            std::uint64_t counted;
            const Round* round;
            std::size_t index;
        };
        std::vector<Answer> answers;
        answers.reserve(attempts_);
        for (const auto& [id, r] : rounds_) {
            text += Line('R')
                        .Int(id)
                        .Int(r.row.profile)
                        .Int(r.row.gameMode)
                        .Int(r.row.timed ? 1 : 0)
                        .Real(r.row.setting)
                        .Int(r.row.startedMs)
                        .Text(r.row.sheetCode)
                        .Finish();
            for (std::size_t i = 0; i < r.attempts.size(); ++i) answers.push_back({r.counted[i], &r, i});
        }
        std::sort(answers.begin(), answers.end(),
                  [](const Answer& a, const Answer& b) { return a.counted < b.counted; });
        for (const Answer& answer : answers) {
            const AttemptRow& a = answer.round->attempts[answer.index];
            // The standing each answer carried is the round's end line's to give.
            text += Line('A')
                        .Int(answer.round->row.id)
                        .Int(a.order)
                        .Int(a.correct ? 1 : 0)
                        .Int(a.responseMs)
                        .Real(a.gameTime)
                        .Int(0)
                        .Int(0)
                        .Int(0)
                        .Int(0)
                        .Text(a.prompt)
                        .Text(a.rightAnswer)
                        .Text(a.tapped)
                        .Finish();
        }
        for (const auto& [id, r] : rounds_)
            text += Line('E')
                        .Int(id)
                        .Int(static_cast<int>(r.row.outcome))
                        .Int(r.row.score)
                        .Int(r.row.right)
                        .Int(r.row.wrong)
                        .Int(r.row.endedMs)
                        .Finish();

        if (!Replace(text)) {
            // Tried again once as many dead lines more have been written; the journal itself is
            // untouched.
            log_.Warning("Progress: could not rewrite " + file_.string() + " smaller; it goes on as it is");
            lines_ = LiveLines();
            return;
        }
        std::fclose(out_);
        out_ = std::fopen(file_.c_str(), "ab");
        lines_ = LiveLines();
        if (!out_) {
            log_.Warning("Progress: recording is off for this run: cannot write " + file_.string());
            recording_ = false;
        }
    }

    // Appends the record. A journal that cannot be written any more ends recording for this run.
    // When a line is written: the journal is copied away when a round ends and when the players
    // change; it is rewritten smaller only at the players' changes, which are what leave dead
    // lines, so a round's end never waits for a rewrite (on a long history a few tens of ms).
    enum class Moment { Play, RoundEnded, PlayersChanged };
    void Write(const Line& line, Moment moment) {
        if (file_.empty()) return;
        if (out_) {
            const std::string text = line.Finish();
            if (std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0) {
                ++lines_;
                if (moment == Moment::PlayersChanged && DeadLines() >= kCompactAtDeadLines &&
                    DeadLines() * kCompactAtDeadShare >= LiveLines())
                    Compact();
                if (moment != Moment::Play && saved_) saved_();
                return;
            }
            std::fclose(out_);
            out_ = nullptr;
        }
        if (recording_) log_.Warning("Progress: recording is off for this run: cannot write " + file_.string());
        recording_ = false;
    }

    fs::path file_;
    Log& log_;
    std::function<void()> saved_;
    std::FILE* out_ = nullptr;
    bool recording_ = true;
    // The lines in the journal after its first, and the attempts the store holds.
    std::size_t lines_ = 0, attempts_ = 0;
    std::uint64_t counted_ = 0;
    std::int64_t selected_ = 0;
    std::map<std::int64_t, ProgressProfile> profiles_;
    std::map<std::int64_t, Round> rounds_;
    std::map<std::tuple<std::int64_t, int, std::string>, Fact> facts_;
    std::map<std::pair<std::int64_t, std::int64_t>, PracticeDay> days_;
};

}  // namespace

std::unique_ptr<ProgressStore> OpenJournalProgressStore(const fs::path& file, Log& log, std::function<void()> saved) {
    return std::make_unique<JournalProgressStore>(file, log, std::move(saved));
}

}  // namespace engine
