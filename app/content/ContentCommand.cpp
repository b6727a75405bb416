/*
 * Checks content files and prints starter sheets from the command line. RunContentCommand picks
 * the work by its first word, and the number it returns is the exit status. Check goes through
 * stages that build on each other: it reads the files, parses them to learn which are game modes,
 * loads them into a ContentLibrary of its own, and turns the problems found into lines and
 * columns. NewTable builds one sheet and prints it. Results go to standard output, while
 * complaints about the command line and the "no problems" message go to standard error, so output
 * can be redirected to a file.
 */
#include "app/content/ContentCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "app/content/JsonPositions.h"
#include "app/content/SheetFolder.h"
#include "engine/core/Log.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kUsage =
    "Usage: factsprint content check [--json] DIR|FILE...\n"
    "       factsprint content new --table N\n"
    "\n"
    "check  reads every sheet and game-mode file given (a folder: its .json files) with the\n"
    "       game's own rules and prints each problem as FILE:LINE:COLUMN: what is wrong.\n"
    "       --json prints them as one JSON object instead. A file with \"GameMode\" in it is a\n"
    "       game mode; any other is a sheet of the kind kept in the \"My sheets\" folder.\n"
    "new    prints a sheet of the N times table (N from 1 to 99) to standard output, to\n"
    "       start a sheet of your own from: factsprint content new --table 7 > sevens.json\n"
    "\n"
    "Exit status: 0 when every file is sound, 1 when any has a problem, 2 for a bad command line.\n"
    "docs/teachers.md describes the sheets and where to put them.\n";

// Returns the status for a bad command line, so callers can write return Usage(...).
int Usage(const char* problem) {
    std::fprintf(stderr, "factsprint content: %s\n%s", problem, kUsage);
    return 2;
}

// One file on its way through Check. A filled readError means that text was not parsed, and doc is
// of use only when both readError and parseFault are empty.
struct Checked {
    std::string shown;  // the name as given on the command line
    fs::path path;
    std::string text;
    std::string readError;
    json doc;
    std::optional<ContentParseFault> parseFault;
    bool gameMode = false;
};

// Returns 0 or 1 by whether any problem was found, and 2 for a path that does not exist, in which
// case no file is checked.
int Check(const std::vector<std::string>& args, bool asJson) {
    std::vector<Checked> files;
    for (const std::string& arg : args) {
        // With an error code the file tests return false on failure and do not throw.
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (SheetFolderFile& f : ReadSheetFolder(arg)) {
                Checked c;
                // The name is joined to the folder as the user typed it, so the output does not
                // show a path the user never gave.
                c.shown = (fs::path(arg) / f.path.filename()).string();
                c.path = f.path;
                c.text = std::move(f.text);
                c.readError = std::move(f.error);
                files.push_back(std::move(c));
            }
        } else if (fs::exists(arg, ec)) {
            Checked c;
            c.shown = arg;
            c.path = fs::canonical(arg, ec);
            // A file named directly gets the default size limit of SheetFolderLimits.
            c.readError = ReadSheetFile(c.path, SheetFolderLimits{}.maxBytes, c.text);
            files.push_back(std::move(c));
        } else {
            std::fprintf(stderr, "factsprint content: %s: no such file or folder\n", arg.c_str());
            return 2;
        }
    }

    // Parsing is a stage of its own because the choice below, whether to load the game's own
    // modes, depends on having seen all the files.
    for (Checked& c : files) {
        if (!c.readError.empty()) continue;
        c.parseFault = ParseContent(c.text, c.doc);
        // A file that cannot be read or parsed keeps gameMode false and is therefore reported
        // along with the sheets.
        c.gameMode = !c.parseFault && c.doc.is_object() && c.doc.contains("GameMode");
    }

    // No sink is added to this log; what the library finds is taken from problems() instead.
    engine::Log quiet;
    ContentLibrary library(quiet, nullptr);
    const bool anyMode = std::any_of(files.begin(), files.end(), [](const Checked& c) { return c.gameMode; });
    // Sheets on their own are checked against the game's modes, whose codes they may not take.
    if (!anyMode) library.LoadGameModes(ContentFolder(Options{}) / "gamemodes");

    // Points into files, which must not grow or be reordered from here on.
    struct Line {
        const Checked* file;
        ContentLibrary::Problem problem;
    };
    std::vector<Line> lines;
    // Copies the problems added since from, so that they belong to the file just loaded.
    auto collect = [&](const Checked& c, std::size_t from) {
        for (std::size_t i = from; i < library.problems().size(); ++i) lines.push_back({&c, library.problems()[i]});
    };
    // Game modes first, in the order given, as the game loads them before the sheets.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Checked& c : files) {
            const bool sheetPass = pass == 1;
            const bool isSheet = !c.gameMode;
            if (sheetPass != isSheet) continue;
            if (!c.readError.empty()) {
                // There is no text to point into, so the problem is put at the start of the file.
                lines.push_back({&c, {c.shown, "/", c.readError, std::size_t{0}}});
            } else if (c.parseFault) {
                lines.push_back({&c, {c.shown, "/", "not valid JSON (" + c.parseFault->what + ")", c.parseFault->offset}});
            } else {
                // Problems of the game's own modes, loaded above, and of earlier files lie before
                // this index and are not reported for this file.
                const std::size_t from = library.problems().size();
                try {
                    if (c.gameMode) library.LoadGameMode(c.doc, c.shown);
                    else library.LoadSheet(c.doc, c.shown);
                } catch (const std::exception& e) {
                    // An exception brings no offset, so the place is looked up from the path "/".
                    lines.push_back({&c, {c.shown, "/", e.what(), std::nullopt}});
                }
                collect(c, from);
            }
        }
    }

    // Keeps the map from JSON path to offset for each file. It is made on the first problem that
    // needs it, so a file with many problems is scanned once and a sound one not at all.
    std::map<const Checked*, std::map<std::string, std::size_t>> positions;
    json out = {{"files", json::array()}, {"problems", json::array()}};
    for (const Checked& c : files) out["files"].push_back(c.shown);
    for (const Line& l : lines) {
        std::size_t offset = 0;
        // Read and parse failures bring their own offset. The rules work on parsed JSON, which no
        // longer knows where it stood, so their problems are found again through the path.
        if (l.problem.offset) {
            offset = *l.problem.offset;
        } else {
            auto it = positions.find(l.file);
            if (it == positions.end()) it = positions.emplace(l.file, JsonValuePositions(l.file->text)).first;
            offset = JsonPositionOf(it->second, l.problem.path);
        }
        const TextPosition at = PositionAt(l.file->text, offset);
        if (asJson) {
            out["problems"].push_back({{"file", l.file->shown}, {"line", at.line}, {"column", at.column},
                                       {"path", l.problem.path}, {"message", l.problem.what}});
        } else {
            // The path "/" means the whole document and would tell the reader nothing, so it is
            // left out.
            const std::string where = l.problem.path == "/" ? "" : " (at " + l.problem.path + ")";
            std::printf("%s:%zu:%zu: %s%s\n", l.file->shown.c_str(), at.line, at.column, l.problem.what.c_str(), where.c_str());
        }
    }
    if (asJson) std::printf("%s\n", out.dump(2).c_str());
    else if (lines.empty()) std::fprintf(stderr, "factsprint content: %zu file(s), no problems\n", files.size());
    return lines.empty() ? 0 : 1;
}

// The caller has checked that table is from 1 to 99. For 7 the code is "MY-07" and the answers run
// from "7" to "84"; they are all different, because the table is at least 1.
int NewTable(int table) {
    // An ordered_json prints keys in the order they are added, where a plain json would sort them.
    nlohmann::ordered_json sheet;
    char code[8];
    std::snprintf(code, sizeof code, "MY-%02d", table);
    sheet["groupCode"] = code;
    sheet["subGameName"] = std::to_string(table) + " times table";
    sheet["questions"] = nlohmann::ordered_json::array();
    sheet["answers"] = nlohmann::ordered_json::array();
    for (int i = 1; i <= 12; ++i) {
        sheet["questions"].push_back(std::to_string(i) + " \u00d7 " + std::to_string(table));
        sheet["answers"].push_back(std::to_string(i * table));
    }
    std::printf("%s\n", sheet.dump(2).c_str());
    return 0;
}

}  // namespace

int RunContentCommand(int argc, char** argv) {
    // The first element of argv is "content" itself and is skipped, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("say what to do: check or new");
    const std::string verb = args.front();
    args.erase(args.begin());
    // Help is looked for among the later words too, before any of them is checked, so "new --help"
    // prints the text and returns 0.
    if (verb == "--help" || verb == "-h" || std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (verb == "check") {
        bool asJson = false;
        std::vector<std::string> paths;
        for (const std::string& a : args) {
            // The option may stand before, between or after the paths. A lone "-" is taken as a
            // path, since an option needs at least two characters.
            if (a == "--json") asJson = true;
            else if (a.size() > 1 && a.front() == '-') return Usage(("unknown option " + a).c_str());
            else paths.push_back(a);
        }
        if (paths.empty()) return Usage("check wants a folder or a file");
        return Check(paths, asJson);
    }
    if (verb == "new") {
        if (args.size() != 2 || args[0] != "--table") return Usage("new wants --table N");
        int table = 0;
        char rest = 0;
        // The %c catches anything after the number: "7" reads one item and passes, "7x" reads two,
        // and "x" reads none.
        if (std::sscanf(args[1].c_str(), "%d%c", &table, &rest) != 1 || table < 1 || table > 99)
            return Usage("--table wants a whole number from 1 to 99");
        return NewTable(table);
    }
    return Usage(("unknown command " + verb).c_str());
}

}  // namespace app
