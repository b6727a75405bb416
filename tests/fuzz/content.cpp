// The content loader on one document read as a game mode, as a grown-up's sheet file, as
// languages.json and as a strings file: it never throws, and what it keeps is what a round can play.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/content/ContentLibrary.h"
#include "app/content/JsonPositions.h"
#include "engine/core/Log.h"
#include "tests/fuzz/common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Log log;
    app::ContentLibrary content(log, nullptr);

    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_discarded()) {
        content.LoadGameMode(doc, "mode.json");
        const std::size_t modes = content.gameModes().size();
        // The same file again: its game mode and every sheet are taken now.
        FUZZ_CHECK(content.LoadGameMode(doc, "again.json") > 0 || modes == 0);
        FUZZ_CHECK(content.gameModes().size() == modes);
        for (const auto& mode : content.gameModes()) {
            FUZZ_CHECK(mode->LocalizedName);
            for (const auto& sheet : mode->List) {
                FUZZ_CHECK(sheet->questions.size() == sheet->answers.size());
                std::set<std::string> distinct(sheet->answers.begin(), sheet->answers.end());
                FUZZ_CHECK(distinct.size() >= app::ContentLibrary::CardsShownFor(sheet->answers.size()));
                FUZZ_CHECK(content.SheetByCode(sheet->groupCode) == sheet);
                FUZZ_CHECK(content.GameModeOfSheet(sheet) == mode);
                sheet->GetSubGameName();
            }
        }
    }

    // The same text as a grown-up's sheet file, through the folder reader: the problems it
    // reports and the sheet it keeps agree, and the positions of a checker are found for any.
    {
        app::ContentLibrary own(log, nullptr);
        const fs::path sheets = fuzz::Folder() / "sheets";
        fs::create_directories(sheets);
        fuzz::WriteFile(sheets / "sheet.json", text);
        own.LoadMySheets(sheets);
        FUZZ_CHECK(own.mySheetFiles().size() == 1);
        const auto& file = own.mySheetFiles().front();
        FUZZ_CHECK(file.loaded == file.reasons.empty());
        FUZZ_CHECK(file.loaded == static_cast<bool>(own.mySheets()));
        if (own.mySheets()) FUZZ_CHECK(own.mySheets()->List.size() == 1);
        const auto positions = app::JsonValuePositions(text);
        for (const auto& problem : own.problems())
            FUZZ_CHECK(app::JsonPositionOf(positions, problem.path) <= text.size());
    }

    const fs::path languages = fuzz::Folder() / "languages.json";
    const fs::path strings = fuzz::Folder() / "strings";
    fs::create_directories(strings);
    fuzz::WriteFile(languages, text);
    fuzz::WriteFile(strings / "ui.json", text);
    content.LoadLanguages(languages);
    FUZZ_CHECK(content.languages().empty() == !content.defaultLanguage());
    content.LoadStrings(strings);
    for (const std::string& key : content.StringKeys()) {
        FUZZ_CHECK(content.String(key));
        content.English(key);
    }
    return 0;
}
