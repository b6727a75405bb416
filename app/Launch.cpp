/*
 * Checks the requested scene and sheet against what the world holds, then takes a run with a sheet
 * into its round. Both functions need the scenes and content that ConfigureWorld sets up.
 * FirstSceneFor runs before the first scene is built and AfterFirstScene once it exists.
 */
#include "app/Launch.h"

#include <cstdio>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "game/core/UseData.h"

namespace app {

std::optional<std::string> FirstSceneFor(engine::World& world, const Options& options) {
    std::string first = options.scene.empty() ? FirstScene() : options.scene;
    if (!world.scenes().Has(first)) {
        std::fprintf(stderr, "factsprint: there is no scene called \"%s\" (--list-scenes shows them)\n", first.c_str());
        return std::nullopt;
    }
    if (!options.sheet.empty() && !Content(world).SheetByCode(options.sheet)) {
        std::fprintf(stderr, "factsprint: there is no sheet with the code \"%s\"; the codes are:\n", options.sheet.c_str());
        for (const auto& mode : Content(world).gameModes()) {
            std::string line = "  " + GameModeName(mode->GameMode) + ":";
            for (const auto& sheet : mode->List) line += " " + sheet->groupCode;
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        return std::nullopt;
    }
    return first;
}

void AfterFirstScene(engine::World& world, const Options& options) {
    if (options.sheet.empty()) return;
    // Start-up hands over to the title within a few frames; the round is asked for after
    // that, the way the sub-game chooser asks for it.
    for (int i = 0; i < 600 && world.scenes().activeSceneName() != "Title Scene"; ++i) world.Step(1.0f / 60.0f);
    // The wait above ends after at most 600 steps of 1/60 s, ten seconds of game time, even if the
    // title has not come up. Without a UseData or the sheet, nothing is chosen and the game stays
    // where it is.
    auto data = UseData::instance.Get();
    auto sheet = Content(world).SheetByCode(options.sheet);
    if (!data || !sheet) return;
    data->ChooseGamemode(Content(world).GameModeOfSheet(sheet));
    data->ChooseSubGame(sheet, sheet->groupCode);
}

}  // namespace app
