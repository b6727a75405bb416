/*
 * Turns JSON files into game modes, sheets, languages and texts, takes in sounds, and answers
 * lookups on them. Sheets, modes and translations share one route: readers check each field and
 * copy it into plain values, noting faults with their At path, and an accepted record is then made
 * into objects the library owns. These are held by unique_ptr and given out as Ref. Faults go
 * through Error or Report and cost a record or a file, while loading goes on. Game modes and texts
 * belong before LoadMySheets, which relies on the codes already taken and on the translated name.
 */
#include "app/content/ContentLibrary.h"

#include <algorithm>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include "app/content/SheetFolder.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/core/ReadFile.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

// Counts the fault whatever its level, because the loaders give back the growth of errors_ as
// their result. While a grown-up's own sheets are read it is logged as a warning.
void ContentLibrary::Error(const std::string& text) {
    ++errors_;
    if (readingOwnSheets_) log_.Warning("Content: " + text);
    else log_.Error("Content: " + text);
}

// Logs through Error and also keeps the fault in problems_, from which the content command and
// LoadMySheets read it. A fault passed straight to Error is not in that list. An empty path is
// left out of the log line but stored as "/", so a kept problem always has a path.
void ContentLibrary::Report(const std::string& file, const std::string& path, const std::string& note,
                            const std::string& what, std::optional<std::size_t> offset) {
    Error(file + (path.empty() ? "" : " " + path) + note + ": " + what);
    problems_.push_back({file, path.empty() ? "/" : path, what, offset});
}

// ---- reading records ----------------------------------------------------------------------
//
// A record is read in two steps: every field is checked and copied into plain values, with each
// fault noted at its JSON path; only a record without faults is then made into assets. So a bad
// record leaves nothing behind, not even a language its translations named.

namespace {

// Where a value sits in its document. Each level refers to the one above, and the path is
// spelled out only for a fault, so checking a field costs no allocation. Because a level refers
// to its parent, every level that outlives one expression is a named variable.
class At {
public:
    // Makes the root, the one level without a parent.
    At() = default;
    // The result points at this level and only views the key, so both must live at least as long
    // as it does.
    At operator/(std::string_view key) const { return At(this, key, 0, false); }
    At operator/(std::size_t index) const { return At(this, {}, index, true); }

    // "/List/3/questions/2" (a JSON pointer); the whole document is "/".
    std::string Path() const {
        std::string path;
        Append(path);
        return path.empty() ? "/" : path;
    }

private:
    At(const At* parent, std::string_view key, std::size_t index, bool isIndex)
        : parent_(parent), key_(key), index_(index), isIndex_(isIndex) {}
    // Goes up to the root first and adds its own part on the way back, so the parts come out in
    // reading order. The root adds nothing, which is why Path has to supply the "/".
    void Append(std::string& path) const {
        if (!parent_) return;
        parent_->Append(path);
        path += '/';
        if (isIndex_) {
            path += std::to_string(index_);
            return;
        }
        // A JSON pointer uses / as its separator and ~ as its escape sign, so both are escaped
        // inside a key: "a/b" becomes "a~1b" and "a~b" becomes "a~0b".
        for (char c : key_) path += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }

    const At* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

struct Fault {
    std::string path;
    std::string reason;
};
using Faults = std::vector<Fault>;

// The path is written out now, since the levels behind it may be gone by the time the fault is
// reported.
void Note(Faults& faults, const At& at, std::string reason) { faults.push_back({at.Path(), std::move(reason)}); }

// Words for a message that says what stood in the place of the expected value. Whole numbers and
// fractions share the default.
std::string Found(const json& v) {
    switch (v.type()) {
        case json::value_t::string: return "a text";
        case json::value_t::boolean: return "true or false";
        case json::value_t::null: return "null";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        case json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

// Hands ok back, so a reader can note the fault and leave in one line.
bool Expect(bool ok, const json& v, const At& at, const std::string& expected, Faults& faults) {
    if (!ok) Note(faults, at, "expected " + expected + ", found " + Found(v));
    return ok;
}

// Null stands for an absent key. A key whose value is JSON null gives a pointer to that value, so
// it counts as present and fails the type check later. The pointer is good only while the object
// lives unchanged.
const json* Field(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool ReadText(const json& v, const At& at, std::string& out, Faults& faults) {
    if (!Expect(v.is_string(), v, at, "a text", faults)) return false;
    out = v.get<std::string>();
    return true;
}

// A field that may be left out; when it is there it must be a text.
bool ReadOptionalText(const json& object, const At& at, const char* key, std::optional<std::string>& out,
                      Faults& faults) {
    // A missing key leaves out empty and counts as success, so callers can tell "not given" from
    // an empty text.
    const json* v = Field(object, key);
    if (!v) return true;
    std::string text;
    if (!ReadText(*v, at / key, text, faults)) return false;
    out = std::move(text);
    return true;
}

bool ReadRequiredText(const json& object, const At& at, const char* key, std::string& out, Faults& faults) {
    const json* v = Field(object, key);
    if (!v) {
        // The fault is put at the path the key would have had, although the document holds nothing
        // there.
        Note(faults, at / key, "a text is needed here");
        return false;
    }
    return ReadText(*v, at / key, out, faults);
}

// Stops at the first entry that is no text. The entries before it stay in out, so the list must
// not be used after a false.
bool ReadTexts(const json& v, const At& at, std::vector<std::string>& out, Faults& faults) {
    if (!Expect(v.is_array(), v, at, "a list of texts", faults)) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string text;
        if (!ReadText(v[i], at / i, text, faults)) return false;
        out.push_back(std::move(text));
    }
    return true;
}

// Here at is the colour's own place and v may be null, so the result of Field can be passed in
// directly.
bool ReadColour(const json* v, const At& at, engine::Color& out, Faults& faults) {
    const char* expected = "[r, g, b] or [r, g, b, a] with values from 0 to 1";
    if (!v) {
        Note(faults, at, std::string("a colour is needed here: ") + expected);
        return false;
    }
    if (!v->is_array() || v->size() < 3 || v->size() > 4) {
        Note(faults, at, std::string("expected ") + expected);
        return false;
    }
    // Alpha starts at 1, so [1, 0.5, 0] becomes an opaque colour.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v->size(); ++i) {
        const json& e = (*v)[i];
        if (!Expect(e.is_number(), e, at / i, "a number from 0 to 1", faults)) return false;
        c[i] = e.get<float>();
        if (!(c[i] >= 0.0f && c[i] <= 1.0f)) {
            Note(faults, at / i, "expected a number from 0 to 1");
            return false;
        }
    }
    // Written only after all the channels have passed, so a faulty colour leaves out as it was.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// One translation as written; its language is looked up only once the whole record is sound.
struct Translation {
    std::optional<std::string> language;
    std::string text;
};

// Stops at the first fault. "Language" may be left out, but "Translation" is required.
bool ReadTranslations(const json& v, const At& at, std::vector<Translation>& out,
                      Faults& faults) {
    if (!Expect(v.is_array(), v, at, "a list of {\"Language\", \"Translation\"}", faults)) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const json& o = v[i];
        if (!Expect(o.is_object(), o, at / i, "a {\"Language\", \"Translation\"} record", faults)) return false;
        Translation t;
        if (!ReadOptionalText(o, at / i, "Language", t.language, faults)) return false;
        if (!ReadRequiredText(o, at / i, "Translation", t.text, faults)) return false;
        out.push_back(std::move(t));
    }
    return true;
}

// Language adds a name it does not know to the library, so this must be called only for a record
// that has been accepted. An entry without a language keeps the option's default.
std::vector<StringOption> Resolve(ContentLibrary& content, const std::vector<Translation>& translations) {
    std::vector<StringOption> options;
    for (const Translation& t : translations) {
        StringOption option;
        if (t.language) option.Language = content.Language(*t.language);
        option.Translation = t.text;
        options.push_back(std::move(option));
    }
    return options;
}

}  // namespace

std::optional<ContentParseFault> ParseContent(const std::string& text, json& doc) {
    try {
        // doc is assigned only when the parse succeeds; after a fault it still holds what it held
        // before.
        doc = json::parse(text);
        return std::nullopt;
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error ..."
        // keeps only what went wrong; the caller gives the place.
        std::string what = e.what();
        // The prefix is cut only when "parse error" stands before the first ": ". A message of
        // another form is kept whole.
        if (auto colon = what.find(": "); colon != std::string::npos && what.find("parse error") < colon) what.erase(0, colon + 2);
        // The parser counts the byte it stopped at from 1.
        return ContentParseFault{e.byte > 0 ? e.byte - 1 : 0, what};
    }
}

// ---- game modes ---------------------------------------------------------------------------

int ContentLibrary::LoadGameModes(const fs::path& folder) {
    int before = errors_;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Error(folder.string() + ": the game-mode folder is missing");
        return errors_ - before;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // The order of a directory listing is not defined. When two files name the same mode, or a
    // group of modes is full, the first one read wins, so the sort gives the same result on each
    // start.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        json doc;
        // A file that cannot be read counts as an empty text, which is not valid JSON, and is
        // reported that way.
        if (auto fault = ParseContent(engine::ReadFile(file).value_or(""), doc)) {
            Report(file.string(), "", "", "not valid JSON (" + fault->what + "); the file is left out", fault->offset);
            continue;
        }
        // Every read is checked, so nothing should throw; should a fault slip through, it still
        // costs this one file and never the start of the game.
        try {
            LoadGameMode(doc, file.string());
        } catch (const std::exception& e) {
            Error(file.string() + ": " + e.what() + "; the file is left out");
        }
    }
    return errors_ - before;
}

namespace {

// The values of one sheet before the rules across fields are applied. The optional fields tell a
// missing entry from an empty one.
struct SheetRecord {
    std::string groupCode;
    std::optional<std::string> subGameName;
    std::optional<std::vector<Translation>> localizedName;
    std::vector<std::string> questions;
    std::vector<std::string> answers;
};

// The sheet's fields, each of its own type; false when any is not.
bool ReadSheet(const json& s, const At& at, SheetRecord& sheet, Faults& faults) {
    if (!Expect(s.is_object(), s, at, "a sheet record (an object)", faults)) return false;
    bool ok = ReadRequiredText(s, at, "groupCode", sheet.groupCode, faults);
    // The reader stands to the left of && so that it runs even after an earlier fault. In this way
    // one pass notes the faults of all the fields.
    ok = ReadOptionalText(s, at, "subGameName", sheet.subGameName, faults) && ok;
    if (const json* v = Field(s, "LocalizedSubGameName")) {
        std::vector<Translation> translations;
        // Moved into the record only when the whole list is sound, so no partial translations get
        // there.
        if (ReadTranslations(*v, at / "LocalizedSubGameName", translations, faults)) sheet.localizedName = std::move(translations);
        else ok = false;
    }
    // Both lists follow the same rules, so they are read by one loop that writes through pointers
    // into the record.
    for (auto [key, list] : {std::pair{"questions", &sheet.questions}, std::pair{"answers", &sheet.answers}}) {
        const json* v = Field(s, key);
        if (!v) {
            Note(faults, at / key, "a list of texts is needed here");
            ok = false;
        } else {
            ok = ReadTexts(*v, at / key, *list, faults) && ok;
        }
    }
    return ok;
}

// A sheet record checked against every rule and made into a sheet; nothing when it breaks one,
// each fault reported with the sheet's code (" (TT-07)") when it has one. `pending` holds the
// sheets read before it that are not in the library yet, whose codes are taken too.
std::unique_ptr<DataSheet> TakeSheet(ContentLibrary& content, const json& s, const At& at,
                                     const std::vector<std::unique_ptr<DataSheet>>& pending,
                                     const std::function<void(const Fault&, const std::string&)>& report) {
    SheetRecord record;
    Faults faults;
    bool ok = ReadSheet(s, at, record, faults);
    // Taken after the read, so a sheet with a fault elsewhere is still named by its code; without
    // a code the note is empty.
    const std::string code = record.groupCode.empty() ? "" : " (" + record.groupCode + ")";
    for (const Fault& f : faults) report(f, code);
    if (!ok) return nullptr;
    // Returns nullptr, so a broken rule can be reported and the function left in one statement.
    auto fail = [&](const std::string& reason) {
        report({at.Path(), reason}, code);
        return nullptr;
    };
    // The sheets of a game mode join the library only once its file is accepted. Without the look
    // at pending, two sheets in the same file could share a code.
    bool taken = content.SheetByCode(record.groupCode) ||
                 std::any_of(pending.begin(), pending.end(), [&](const auto& p) { return p->groupCode == record.groupCode; });
    if (taken) return fail("the code is used by another sheet already");
    // Question and answer belong together by their index, so the lists must be equally long.
    if (record.questions.size() != record.answers.size())
        return fail(std::to_string(record.questions.size()) + " questions but " + std::to_string(record.answers.size()) + " answers");
    // The set drops repeats: the answers 4, 4, 8, 8, 12 count as three. If CardsShownFor(5) is
    // more than three, the sheet is refused.
    std::size_t distinct = std::set<std::string>(record.answers.begin(), record.answers.end()).size();
    std::size_t needed = ContentLibrary::CardsShownFor(record.answers.size());
    if (distinct < needed)
        return fail(std::to_string(distinct) + " different answers, but a round shows " + std::to_string(needed) + " cards");
    auto sheet = std::make_unique<DataSheet>();
    sheet->groupCode = record.groupCode;
    if (record.subGameName) sheet->subGameName = *record.subGameName;
    // The last rule has been passed by now, so languages may be added to the library.
    if (record.localizedName) sheet->LocalizedSubGameName.Localizations = Resolve(content, *record.localizedName);
    sheet->questions = std::move(record.questions);
    sheet->answers = std::move(record.answers);
    return sheet;
}

}  // namespace

// Works in two halves. The first reads and checks while changing nothing in the library but its
// faults; after the test of faults further down, the second makes the objects and adds them.
// Returns the number of faults, which can be above zero although the mode was added, since a bad
// sheet costs only itself.
int ContentLibrary::LoadGameMode(const json& doc, const std::string& source) {
    int before = errors_;
    const At root;
    const std::string leftOut = "; the file is left out";
    auto report = [&](const Fault& f, const std::string& note, const std::string& consequence) {
        Report(source, f.path, note, f.reason + consequence);
    };
    if (!doc.is_object()) {
        report({root.Path(), "expected a game-mode record (an object), found " + Found(doc)}, "", leftOut);
        return errors_ - before;
    }

    // The mode's own fields: any fault leaves the whole file out.
    Faults faults;
    auto mode = std::make_unique<GameModeData>();
    std::optional<AppMode> appMode;
    std::string text;
    if (ReadRequiredText(doc, root, "GameMode", text, faults)) {
        auto parsed = ParseGameMode(text);
        // My_Sheets is made by LoadMySheets, so a file that claims it is refused even though the
        // name can be parsed.
        if (parsed == GameMode::My_Sheets) Note(faults, root / "GameMode", "\"" + text + "\" is made by the game of a grown-up's own sheets; a file cannot have it");
        else if (parsed) mode->GameMode = *parsed;
        else Note(faults, root / "GameMode", "\"" + text + "\" names no game mode");
    }
    if (ReadRequiredText(doc, root, "AppMode", text, faults)) {
        appMode = ParseAppMode(text);
        if (!appMode)
            Note(faults, root / "AppMode", "\"" + text + "\" names no app mode (" + AppModeName(AppMode::PlayByTopic) +
                                               " or " + AppModeName(AppMode::PlayByLevel) + ")");
    }
    std::vector<Translation> name, helpTexts;
    // The results of these readers are not looked at one by one; what they find gathers in faults
    // and is judged in one place below.
    if (const json* v = Field(doc, "LocalizedName")) ReadTranslations(*v, root / "LocalizedName", name, faults);
    if (const json* v = Field(doc, "LocalizedHelpScreenText"))
        ReadTranslations(*v, root / "LocalizedHelpScreenText", helpTexts, faults);
    ReadColour(Field(doc, "PrimaryColour"), root / "PrimaryColour", mode->PrimaryColour, faults);
    ReadColour(Field(doc, "SecondaryColour"), root / "SecondaryColour", mode->SecondaryColour, faults);
    std::optional<std::string> background, help;
    ReadOptionalText(doc, root, "BackgroundSprite", background, faults);
    ReadOptionalText(doc, root, "HelpScreenText", help, faults);
    const json* list = Field(doc, "List");
    if (!list) Note(faults, root / "List", "a list of sheets is needed here");
    else Expect(list->is_array(), *list, root / "List", "a list of sheets", faults);

    // Every mode has its one place on the game-mode screen.
    if (faults.empty()) {
        for (std::size_t i = 0; i < gameModes_.size(); ++i)
            if (gameModes_[i]->GameMode == mode->GameMode)
                Note(faults, root / "GameMode",
                     "\"" + GameModeName(mode->GameMode) + "\" is the game mode of " + modeSources_[i] + " already");
        auto taken = static_cast<std::size_t>(std::count(modeAppModes_.begin(), modeAppModes_.end(), *appMode));
        // Tested again because the loop above may have noted a duplicate; such a file is not also
        // told that there is no room.
        if (faults.empty() && taken >= ModeSlots(*appMode))
            Note(faults, root / "AppMode", "the game-mode screen has room for " + std::to_string(ModeSlots(*appMode)) +
                                               " modes under " + AppModeName(*appMode) + ", and all are taken");
    }

    // The sheets: a bad one is left out and the others load.
    std::vector<std::unique_ptr<DataSheet>> sheets;
    const At listAt = root / "List";
    // The sheets are checked even when the mode has faults, so the author of the file sees all its
    // problems in one run. The first two conditions skip the loop when "List" is missing or no
    // list.
    for (std::size_t i = 0; list && list->is_array() && i < list->size(); ++i) {
        auto sheet = TakeSheet(*this, (*list)[i], listAt / i, sheets,
                               [&](const Fault& f, const std::string& code) { report(f, code, "; the sheet is left out"); });
        if (sheet) sheets.push_back(std::move(sheet));
    }

    // Up to here nothing has been added to the library. Leaving now destroys the mode and the
    // sheets read for it.
    if (!faults.empty()) {
        for (const Fault& f : faults) report(f, "", leftOut);
        return errors_ - before;
    }
    auto localizedName = std::make_unique<LocalizedStringData>();
    localizedName->Localizations = Resolve(*this, name);
    mode->LocalizedName = localizedName.get();
    // Moving the unique_ptr does not move the object, so the reference stored in the mode just
    // before stays good.
    strings_.push_back(std::move(localizedName));
    // Without a sprite library the background is left unset, and the mode still loads.
    if (sprites_ && background) mode->BackgroundSprite = sprites_->Get(*background);
    if (help) mode->HelpScreenText = *help;
    if (!helpTexts.empty()) {
        auto localizedHelp = std::make_unique<LocalizedStringData>();
        localizedHelp->Localizations = Resolve(*this, helpTexts);
        mode->LocalizedHelpScreenText = localizedHelp.get();
        strings_.push_back(std::move(localizedHelp));
    }
    for (auto& sheet : sheets) {
        mode->List.emplace_back(sheet.get());
        sheets_.push_back(std::move(sheet));
    }
    // These four lists are read by the same index, so a mode must be added to each of them in the
    // same place. The reference is taken first, since mode is empty after the move.
    gameModeRefs_.emplace_back(mode.get());
    gameModes_.push_back(std::move(mode));
    modeAppModes_.push_back(*appMode);
    modeSources_.push_back(source);
    return errors_ - before;
}

// ---- a grown-up's own sheets ----------------------------------------------------------------

int ContentLibrary::LoadSheet(const json& doc, const std::string& source) {
    int before = errors_;
    const std::vector<std::unique_ptr<DataSheet>> none;
    auto sheet = TakeSheet(*this, doc, At(), none, [&](const Fault& f, const std::string& code) {
        Report(source, f.path, code, f.reason + "; the file is skipped");
    });
    if (sheet) {
        mySheetList_.emplace_back(sheet.get());
        sheets_.push_back(std::move(sheet));
    }
    return errors_ - before;
}

// Reads a grown-up's sheets and gathers them in a mode made here. That mode skips the test for
// room, but it is counted by later LoadGameMode calls, so the game's own modes have to be loaded
// first; that order also lets them keep their codes.
void ContentLibrary::LoadMySheets(const fs::path& folder) {
    mySheetsFolder_ = folder;
    // Makes Error log warnings from here until the flag is cleared below.
    readingOwnSheets_ = true;
    for (SheetFolderFile& file : ReadSheetFolder(folder)) {
        const std::string source = file.path.string();
        // Problems from this index on belong to the current file.
        const std::size_t before = problems_.size();
        json doc;
        if (!file.error.empty()) {
            Report(source, "", "", file.error + "; the file is skipped");
        } else if (auto fault = ParseContent(file.text, doc)) {
            Report(source, "", "", "not valid JSON (" + fault->what + "); the file is skipped", fault->offset);
        } else {
            try {
                LoadSheet(doc, source);
            } catch (const std::exception& e) {
                Report(source, "", "", std::string(e.what()) + "; the file is skipped");
            }
        }
        SheetFile entry;
        entry.name = file.path.filename().string();
        // Success is judged by the absence of new problems, so a read fault, a parse fault, a
        // broken rule and an exception all count alike.
        entry.loaded = problems_.size() == before;
        for (std::size_t i = before; i < problems_.size(); ++i)
            entry.reasons.push_back(problems_[i].path == "/" ? problems_[i].what : problems_[i].path + ": " + problems_[i].what);
        mySheetFiles_.push_back(std::move(entry));
    }
    readingOwnSheets_ = false;
    // Without a usable sheet no mode is made, but the outcome for each file has been kept in
    // mySheetFiles_.
    if (mySheetList_.empty()) return;
    log_.Info("Content: " + std::to_string(mySheetList_.size()) + " of your own sheets from " + folder.string());

    auto mode = std::make_unique<GameModeData>();
    mode->GameMode = GameMode::My_Sheets;
    // A chalkboard slate that none of the game's own modes has; white text on it keeps a contrast
    // of about 8 : 1.
    mode->PrimaryColour = {0.24f, 0.33f, 0.42f, 1.0f};
    mode->SecondaryColour = {0.75f, 0.82f, 0.90f, 1.0f};
    // The translated name is there only if LoadStrings has run before; otherwise the English name
    // below is used.
    if (auto it = keyedStrings_.find("mysheets.name"); it != keyedStrings_.end()) {
        mode->LocalizedName = it->second;
    } else {
        auto name = std::make_unique<LocalizedStringData>();
        name->Localizations.push_back({Language("English"), "My sheets"});
        mode->LocalizedName = name.get();
        strings_.push_back(std::move(name));
    }
    if (sprites_) mode->BackgroundSprite = sprites_->Get("backgrounds/level2");
    mode->HelpScreenText = "Read the question at the top. Tap the card with the answer!";
    // The list is copied, so sheets added to mySheetList_ later would not appear in this mode.
    mode->List = mySheetList_;
    mySheets_ = mode.get();
    gameModeRefs_.emplace_back(mode.get());
    gameModes_.push_back(std::move(mode));
    modeAppModes_.push_back(AppMode::PlayByTopic);
    modeSources_.push_back(folder.string());
}

// Gives the modes in the order they were loaded. The two lists are read by the same index.
std::vector<engine::Ref<GameModeData>> ContentLibrary::GameModesOf(AppMode appMode) const {
    std::vector<engine::Ref<GameModeData>> modes;
    for (std::size_t i = 0; i < gameModeRefs_.size(); ++i)
        if (modeAppModes_[i] == appMode) modes.push_back(gameModeRefs_[i]);
    return modes;
}

// The folder is only handed over here. The clips reach sounds_ on the first call of Sound.
void ContentLibrary::LoadSounds(const fs::path& folder) { pendingSounds_ = std::make_unique<engine::PendingSounds>(folder); }

// ---- languages and texts ------------------------------------------------------------------

namespace {
// The caller must look at error before it uses the result: an unreadable file gives a null
// document and a bad one a discarded value. On success error is left as it was.
json ReadJsonFile(const fs::path& file, std::string& error) {
    const std::optional<std::string> text = engine::ReadFile(file);
    if (!text) {
        error = "cannot be read";
        return json();
    }
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) error = "is not valid JSON";
    return doc;
}
}  // namespace

// Fills the list of languages and picks the default. A faulty entry costs one language, while a
// wrong outer shape ends the whole read.
void ContentLibrary::LoadLanguages(const fs::path& file) {
    std::string error;
    json doc = ReadJsonFile(file, error);
    if (!error.empty()) {
        Error(file.string() + " " + error);
        return;
    }
    const At root;
    auto report = [&](const Fault& f, const std::string& consequence) {
        Error(file.string() + " " + f.path + ": " + f.reason + consequence);
    };
    Faults faults;
    if (!Expect(doc.is_object(), doc, root, "an object with \"languages\" and \"default\"", faults)) {
        report(faults.front(), "");
        return;
    }
    const json* list = Field(doc, "languages");
    if (!list || !list->is_array()) {
        report({(root / "languages").Path(), "expected a list of languages"}, "");
        return;
    }
    const At listAt = root / "languages";
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& l = (*list)[i];
        const At at = listAt / i;
        // A list of its own for each entry, so one faulty language does not cause the next to be
        // left out.
        Faults languageFaults;
        std::string name;
        std::optional<std::string> flag;
        if (Expect(l.is_object(), l, at, "a language record (an object)", languageFaults)) {
            ReadRequiredText(l, at, "LanguageName", name, languageFaults);
            ReadOptionalText(l, at, "Flag", flag, languageFaults);
        }
        // The comparison uses languageRefs_, the listed languages, and not languages_. The latter
        // may already hold this name because a translation used it, and that is no duplicate.
        if (languageFaults.empty() &&
            std::any_of(languageRefs_.begin(), languageRefs_.end(), [&](const auto& known) { return known->LanguageName == name; }))
            Note(languageFaults, at / "LanguageName", "\"" + name + "\" is listed already");
        for (const Fault& f : languageFaults) report(f, "; the language is left out");
        if (!languageFaults.empty()) continue;
        // Finds the object that earlier translations may refer to, or makes it, so a flag set here
        // shows for them too.
        auto language = Language(name);
        if (sprites_ && flag) language->Flag = sprites_->Get(*flag);
        languageRefs_.push_back(language);
    }
    std::optional<std::string> defaultName;
    // The outer list of faults is still empty at this point, so back() is the fault from this
    // read.
    if (!ReadOptionalText(doc, root, "default", defaultName, faults)) {
        report(faults.back(), "; the first language is the default");
    } else if (defaultName) {
        auto known = std::find_if(languageRefs_.begin(), languageRefs_.end(),
                                  [&](const auto& l) { return l->LanguageName == *defaultName; });
        if (known != languageRefs_.end()) defaultLanguage_ = *known;
        else report({(root / "default").Path(), "\"" + *defaultName + "\" is not in the list"}, "; the first language is the default");
    }
    // Applies when no default was named or the named one is unknown. A default set by an earlier
    // call is kept.
    if (!defaultLanguage_ && !languageRefs_.empty()) defaultLanguage_ = languageRefs_.front();
}

void ContentLibrary::LoadStrings(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Error(folder.string() + ": the strings folder is missing");
        return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Files are read by name, and a later file replaces a key from an earlier one, so the order
    // decides which text is used.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        json doc = ReadJsonFile(file, error);
        if (!error.empty() || !doc.is_object()) {
            Error(file.string() + " " + (error.empty() ? "does not hold an object" : error));
            continue;
        }
        for (auto& [key, list] : doc.items()) {
            Faults faults;
            std::vector<Translation> translations;
            // A fault in one translation leaves out that key and goes on with the next one in the
            // same file.
            if (!ReadTranslations(list, At() / key, translations, faults)) {
                for (const Fault& f : faults) Error(file.string() + " " + f.path + ": " + f.reason + "; the text is left out");
                continue;
            }
            auto data = std::make_unique<LocalizedStringData>();
            data->Localizations = Resolve(*this, translations);
            // The lookup gets a reference while strings_ owns the object. A text replaced by a
            // later file stays in strings_, so references to it given out before remain good.
            keyedStrings_[key] = data.get();
            strings_.push_back(std::move(data));
        }
    }
}

// An unknown key is logged and counted as an error and gives an empty reference, which the caller
// must test.
engine::Ref<LocalizedStringData> ContentLibrary::String(std::string_view key) {
    auto it = keyedStrings_.find(key);
    if (it != keyedStrings_.end()) return it->second;
    Error("there is no text with the key \"" + std::string(key) + "\"");
    return {};
}

// Takes the first translation marked as English, else the first of any language. An unknown key or
// an empty list gives an empty text.
std::string ContentLibrary::English(std::string_view key) {
    auto data = String(key);
    if (!data) return {};
    for (const auto& option : data->Localizations)
        if (option.Language && option.Language->LanguageName == "English") return option.Translation;
    return data->Localizations.empty() ? std::string() : data->Localizations.front().Translation;
}

// Searches the sheets of the game modes and a grown-up's own together, which is what makes a code
// unique across both. An unknown code gives an empty reference without an error.
engine::Ref<DataSheet> ContentLibrary::SheetByCode(std::string_view groupCode) const {
    for (const auto& s : sheets_)
        if (s->groupCode == groupCode) return s.get();
    return {};
}

// Compares references and not codes, and returns the first mode whose list holds the sheet.
engine::Ref<GameModeData> ContentLibrary::GameModeOfSheet(const engine::Ref<DataSheet>& sheet) const {
    for (const auto& mode : gameModeRefs_)
        if (mode && std::find(mode->List.begin(), mode->List.end(), sheet) != mode->List.end()) return mode;
    return {};
}

// The first call takes over the clips of the folder given to LoadSounds. Dropping the pending
// object afterwards makes later calls a plain lookup. An unknown name gives a warning and an empty
// reference, and does not raise errors_.
engine::Ref<engine::AudioClip> ContentLibrary::Sound(std::string_view name) {
    if (pendingSounds_) {
        for (auto& [key, clip] : pendingSounds_->Finish(log_)) sounds_[key] = std::move(clip);
        pendingSounds_.reset();
    }
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        log_.Warning("Content: there is no sound called \"" + std::string(name) + "\"");
        return {};
    }
    return it->second.get();
}

// Looks a language up by its exact name and makes it when it is new, so equal names share one
// object. Each object has its own allocation, so references stay good when languages_ grows.
engine::Ref<LanguageData> ContentLibrary::Language(const std::string& name) {
    for (const auto& l : languages_)
        if (l->LanguageName == name) return l.get();
    auto language = std::make_unique<LanguageData>();
    language->LanguageName = name;
    languages_.push_back(std::move(language));
    return languages_.back().get();
}

}  // namespace app
