#pragma once

namespace app {

// "factsprint content ...": tools for grown-ups who write their own sheets.
//   content check [--json] PATH...  checks sheet and game-mode files with the game's own loader;
//                                   exit 0 when all are sound, 1 when any is not, 2 on bad use
//   content new --table N           writes a times-table sheet to standard output
// `argv[0]` is "content".
int RunContentCommand(int argc, char** argv);

}  // namespace app
