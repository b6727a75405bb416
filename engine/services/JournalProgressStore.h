#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/services/ProgressStore.h"

namespace engine {

class Log;

// The file the browser keeps the store in, inside its data folder.
inline constexpr const char* kProgressJournalName = "progress.journal";

// A store without SQLite, for the browser: the rows and the running totals live in plain
// containers, and every change is appended to `file` as one line of a journal that is read
// back at the next start. A damaged or cut-off journal keeps every line that reads (one
// warning) and is rewritten without the rest. An empty `file` keeps nothing. `saved` is called
// when a round ends and when the players change, the moments a page copies its files away.
std::unique_ptr<ProgressStore> OpenJournalProgressStore(const std::filesystem::path& file, Log& log,
                                                        std::function<void()> saved = {});

}  // namespace engine
