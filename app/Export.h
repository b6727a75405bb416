#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ProgressStore;
}

namespace app {

struct Options;

// `factsprint export`: the progress of one profile or of all, for teachers.
struct ExportRequest {
    std::string format = "csv";
    std::string profileName;  // empty: every profile
    std::string file;
};

// One field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break (the
// quotes doubled). A field that starts like a formula (=, +, -, @, a tab or a carriage return)
// gets a leading apostrophe, so a spreadsheet shows it instead of running it.
std::string CsvField(std::string_view text);
// A record: the fields joined by commas, ended by CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);

// The second file, of one line per fact: FILE with "-facts" before its extension
// ("class.csv" -> "class-facts.csv", "class" -> "class-facts").
std::filesystem::path FactsFileFor(const std::filesystem::path& file);

// The whole export from an open store into the two files. Returns the exit code (0, 2 for an
// unknown profile name, 5 when a file cannot be written, 6 when the progress cannot be read),
// with the reason on standard error.
int ExportProgress(engine::ProgressStore& store, const ExportRequest& request);

// `factsprint export` with these options: opens the store of the data folder and exports it.
int RunExport(const Options& options, const ExportRequest& request);

}  // namespace app
