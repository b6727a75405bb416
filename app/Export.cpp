/*
 * Writes the recorded answers of one profile or of all into two CSV files, one with a row per
 * answer and one with a row per fact. RunExport picks the store; ExportProgress goes through each
 * profile's attempts once, adding every row to the answers' text and to a FactSchedule that yields
 * the facts. Both texts are complete in memory before WriteWhole puts the first on disk. Failures
 * go to standard error and come back as an exit code.
 */
#include "app/Export.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/services/ProgressStore.h"
#include "game/core/GameMode.h"
#include "game/progress/FactSchedule.h"

namespace app {

namespace fs = std::filesystem;

// The apostrophe is added before the test for quoting, so it ends up inside the quotes: =A1,B1
// becomes "'=A1,B1". A negative number is caught as well: -3 becomes '-3.
std::string CsvField(std::string_view text) {
    std::string field;
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t' ||
                          text[0] == '\r'))
        field += '\'';
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvField(fields[i]);
    }
    return line + "\r\n";
}

// Only the last extension is split off, and the folder stays the same: out/class.v2.csv gives
// out/class.v2-facts.csv.
fs::path FactsFileFor(const fs::path& file) {
    fs::path facts = file;
    facts.replace_filename(file.stem().string() + "-facts" + file.extension().string());
    return facts;
}

namespace {

// UTC, in the form spreadsheets read as a date and time.
std::string UtcTime(std::int64_t ms) {
    // Zero or less gives an empty cell rather than a date. Milliseconds are cut off, so 1500
    // prints as 1970-01-01 00:00:01.
    if (ms <= 0) return {};
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

std::string ModeName(int mode) { return GameModeName(static_cast<GameMode>(mode)); }

// Written beside its place and renamed over it, so a failed export leaves no half file.
bool WriteWhole(const fs::path& file, const std::string& text, std::string& error) {
    // Kept in the target's own folder because a rename cannot cross file systems. The process id
    // keeps two exports running at once from sharing a temporary file.
    fs::path temporary = file;
    temporary += ".part-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the test, so that a failed write, as on a full disk, shows in the
        // stream's state here and not unnoticed in the destructor.
        out.flush();
        if (!out) {
            error = "cannot write " + file.string();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now. An existing file of that name is replaced.
    fs::rename(temporary, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        // The message is already built, so ec can be reused; the result of this removal changes
        // nothing.
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

int ExportProgress(engine::ProgressStore& store, const ExportRequest& request) {
    std::vector<engine::ProgressProfile> profiles = store.Profiles();
    if (!request.profileName.empty()) {
        std::vector<engine::ProgressProfile> chosen;
        // Names must match exactly, case included. Should several profiles share the name, all of
        // them are exported.
        for (const auto& p : profiles)
            if (p.name == request.profileName) chosen.push_back(p);
        if (chosen.empty()) {
            std::string names;
            for (const auto& p : profiles) names += (names.empty() ? "" : ", ") + ("\"" + p.name + "\"");
            std::fprintf(stderr, "factsprint: there is no profile called \"%s\" (%s%s)\n", request.profileName.c_str(),
                         profiles.empty() ? "nothing is recorded yet" : "the profiles are: ", names.c_str());
            return 2;
        }
        profiles = std::move(chosen);
    }

    std::string attempts = CsvRecord({"profile", "time_utc", "sheet", "mode", "prompt", "right_answer", "tapped",
                                      "correct", "ms"});
    std::string facts = CsvRecord({"profile", "mode", "prompt", "right_answer", "answers", "right", "wrong",
                                   "mean_ms", "box", "due_utc", "secure", "last_answer_utc"});
    for (const auto& profile : profiles) {
        // A new schedule for each profile, so that the same fact answered in two profiles is not
        // added up as one.
        FactSchedule schedule;
        store.ForEachAttempt(profile.id, [&](const engine::FactAttempt& row) {
            attempts += CsvRecord({profile.name, UtcTime(row.atMs), std::string(row.sheetCode), ModeName(row.gameMode),
                                   std::string(row.prompt), std::string(row.rightAnswer), std::string(row.tapped),
                                   row.correct ? "1" : "0", std::to_string(row.responseMs)});
            schedule.Add(row);
        });
        for (const auto& [key, state] : schedule.facts()) {
            // Whole-number division: three answers taking 1000 ms together give 333. The test
            // keeps a fact without answers from dividing by zero.
            const std::int64_t mean = state.answers > 0 ? state.totalMs / state.answers : 0;
            std::string due;
            // An empty cell means the fact is not scheduled, and UtcTime gives one for zero or
            // less. A scheduled time of 0 is therefore raised to 1, which prints as 1970-01-01
            // 00:00:00.
            if (state.scheduled()) due = UtcTime(std::max(state.dueMs, std::int64_t{1}));
            facts += CsvRecord({profile.name, ModeName(key.gameMode), key.prompt, state.rightAnswer,
                                std::to_string(state.answers), std::to_string(state.right),
                                std::to_string(state.answers - state.right), std::to_string(mean),
                                std::to_string(state.box), due, state.secure() ? "1" : "0", UtcTime(state.lastMs)});
        }
    }

    std::string error;
    const fs::path file = request.file;
    // The answers go first. If they fail, the facts file is not touched; if only the facts fail,
    // the new answers file stays in place.
    if (!WriteWhole(file, attempts, error) || !WriteWhole(FactsFileFor(file), facts, error)) {
        std::fprintf(stderr, "factsprint: %s\n", error.c_str());
        return 5;
    }
    return 0;
}

int RunExport(const Options& options, const ExportRequest& request) {
    const fs::path file = DataFolder(options) / engine::kProgressFileName;
    // The store's warnings (a damaged file kept aside) belong on standard error.
    engine::Log log;
    log.AddSink(std::make_shared<engine::ConsoleLogSink>());
    std::error_code ec;
    std::unique_ptr<engine::ProgressStore> store;
    if (fs::exists(file, ec)) {
        store = engine::OpenProgressStore(file, log);
        // A store that opened but is not recording counts as unreadable, so the export stops here
        // and leaves the output files alone.
        if (!store->recording()) {
            std::fprintf(stderr, "factsprint: the progress in %s cannot be read\n", file.string().c_str());
            return 6;
        }
    } else {
        // Nothing played yet: the files get their headers only.
        store = engine::OpenMemoryProgressStore(log);
    }
    return ExportProgress(*store, request);
}

}  // namespace app
