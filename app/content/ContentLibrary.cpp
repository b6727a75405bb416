#include "app/content/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/SoundLoader.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteLibrary.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

void ContentLibrary::Error(const std::string& text) {
    ++errors_;
    log_.Error("Content: " + text);
}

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
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        json doc = json::parse(text.str(), nullptr, false);
        if (doc.is_discarded()) {
            Error(file.string() + ": not valid JSON; the file is left out");
            continue;
        }
        LoadGameMode(doc, file.string());
    }
    return errors_ - before;
}

namespace {
bool ReadColour(const json& v, engine::Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[i] = v[i].get<float>();
        if (c[i] < 0.0f || c[i] > 1.0f) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool ReadTexts(const json& v, std::vector<std::string>& out) {
    if (!v.is_array()) return false;
    for (const auto& e : v) {
        if (!e.is_string()) return false;
        out.push_back(e.get<std::string>());
    }
    return true;
}
}  // namespace

bool ContentLibrary::ReadTranslations(const json& list, std::vector<StringOption>& out, const std::string& where) {
    if (!list.is_array()) {
        Error(where + ": expected a list of {\"Language\", \"Translation\"}");
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        if (!o.is_object() || !o.contains("Translation") || !o["Translation"].is_string()) {
            Error(where + "/" + std::to_string(i) + ": a translation needs a \"Translation\" text");
            return false;
        }
        StringOption option;
        if (o.contains("Language") && o["Language"].is_string()) option.Language = Language(o["Language"].get<std::string>());
        option.Translation = o["Translation"].get<std::string>();
        out.push_back(std::move(option));
    }
    return true;
}

int ContentLibrary::LoadGameMode(const json& doc, const std::string& source) {
    int before = errors_;
    if (!doc.is_object()) {
        Error(source + ": expected an object; the file is left out");
        return errors_ - before;
    }
    auto mode = std::make_unique<GameModeData>();
    auto modeName = doc.value("GameMode", std::string());
    auto parsed = ParseGameMode(modeName);
    if (!parsed) {
        Error(source + " /GameMode: \"" + modeName + "\" names no game mode; the file is left out");
        return errors_ - before;
    }
    mode->GameMode = *parsed;

    auto name = std::make_unique<LocalizedStringData>();
    if (doc.contains("LocalizedName")) ReadTranslations(doc["LocalizedName"], name->Localizations, source + " /LocalizedName");
    mode->LocalizedName = name.get();
    strings_.push_back(std::move(name));

    if (!ReadColour(doc.value("PrimaryColour", json()), mode->PrimaryColour))
        Error(source + " /PrimaryColour: expected [r, g, b] or [r, g, b, a] with values from 0 to 1");
    if (!ReadColour(doc.value("SecondaryColour", json()), mode->SecondaryColour))
        Error(source + " /SecondaryColour: expected [r, g, b] or [r, g, b, a] with values from 0 to 1");
    if (sprites_ && doc.contains("BackgroundSprite") && doc["BackgroundSprite"].is_string())
        mode->BackgroundSprite = sprites_->Get(doc["BackgroundSprite"].get<std::string>());
    mode->HelpScreenText = doc.value("HelpScreenText", std::string());

    const json& list = doc.contains("List") ? doc["List"] : json();
    if (!list.is_array()) Error(source + " /List: expected a list of sheets");
    for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
        const json& s = list[i];
        std::string where = source + " /List/" + std::to_string(i);
        auto sheet = std::make_unique<DataSheet>();
        if (!s.is_object() || !s.contains("groupCode") || !s["groupCode"].is_string()) {
            Error(where + ": a sheet needs a \"groupCode\" text; the sheet is left out");
            continue;
        }
        sheet->groupCode = s["groupCode"].get<std::string>();
        where += " (" + sheet->groupCode + ")";
        if (SheetByCode(sheet->groupCode)) {
            Error(where + ": the code is used by another sheet already; the sheet is left out");
            continue;
        }
        sheet->subGameName = s.value("subGameName", sheet->subGameName);
        if (s.contains("LocalizedSubGameName")) {
            std::vector<StringOption> options;
            if (ReadTranslations(s["LocalizedSubGameName"], options, where + "/LocalizedSubGameName"))
                sheet->LocalizedSubGameName.Localizations = std::move(options);
        }
        if (!ReadTexts(s.value("questions", json()), sheet->questions) || !ReadTexts(s.value("answers", json()), sheet->answers)) {
            Error(where + ": \"questions\" and \"answers\" must be lists of texts; the sheet is left out");
            continue;
        }
        if (sheet->questions.size() != sheet->answers.size()) {
            Error(where + ": " + std::to_string(sheet->questions.size()) + " questions but " +
                  std::to_string(sheet->answers.size()) + " answers; the sheet is left out");
            continue;
        }
        std::size_t distinct = std::set<std::string>(sheet->answers.begin(), sheet->answers.end()).size();
        std::size_t needed = CardsShownFor(sheet->answers.size());
        if (distinct < needed) {
            Error(where + ": " + std::to_string(distinct) + " different answers, but a round shows " +
                  std::to_string(needed) + " cards; the sheet is left out");
            continue;
        }
        mode->List.emplace_back(sheet.get());
        sheets_.push_back(std::move(sheet));
    }
    gameModeRefs_.emplace_back(mode.get());
    gameModes_.push_back(std::move(mode));
    return errors_ - before;
}

void ContentLibrary::LoadSounds(const fs::path& folder) { pendingSounds_ = std::make_unique<engine::PendingSounds>(folder); }

namespace {
json ReadJsonFile(const fs::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot be read";
        return json();
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) error = "is not valid JSON";
    return doc;
}
}  // namespace

void ContentLibrary::LoadLanguages(const fs::path& file) {
    std::string error;
    json doc = ReadJsonFile(file, error);
    if (!error.empty()) {
        Error(file.string() + " " + error);
        return;
    }
    const json& list = doc.contains("languages") ? doc["languages"] : json();
    if (!list.is_array()) {
        Error(file.string() + " /languages: expected a list of languages");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& l = list[i];
        if (!l.is_object() || !l.contains("LanguageName") || !l["LanguageName"].is_string()) {
            Error(file.string() + " /languages/" + std::to_string(i) + ": a language needs a \"LanguageName\" text");
            continue;
        }
        auto language = Language(l["LanguageName"].get<std::string>());
        if (sprites_ && l.contains("Flag") && l["Flag"].is_string()) language->Flag = sprites_->Get(l["Flag"].get<std::string>());
    }
    if (doc.contains("default") && doc["default"].is_string()) defaultLanguage_ = Language(doc["default"].get<std::string>());
    else if (!languageRefs_.empty()) defaultLanguage_ = languageRefs_.front();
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
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        json doc = ReadJsonFile(file, error);
        if (!error.empty() || !doc.is_object()) {
            Error(file.string() + " " + (error.empty() ? "does not hold an object" : error));
            continue;
        }
        for (auto& [key, list] : doc.items()) {
            auto data = std::make_unique<LocalizedStringData>();
            if (!ReadTranslations(list, data->Localizations, file.string() + " /" + key)) continue;
            keyedStrings_[key] = data.get();
            strings_.push_back(std::move(data));
        }
    }
}

engine::Ref<LocalizedStringData> ContentLibrary::String(std::string_view key) {
    auto it = keyedStrings_.find(key);
    if (it != keyedStrings_.end()) return it->second;
    Error("there is no text with the key \"" + std::string(key) + "\"");
    return {};
}

std::string ContentLibrary::English(std::string_view key) {
    auto data = String(key);
    if (!data) return {};
    for (const auto& option : data->Localizations)
        if (option.Language && option.Language->LanguageName == "English") return option.Translation;
    return data->Localizations.empty() ? std::string() : data->Localizations.front().Translation;
}

engine::Ref<GameModeData> ContentLibrary::GameModeOf(GameMode mode) const {
    for (const auto& m : gameModeRefs_)
        if (m && m->GameMode == mode) return m;
    return {};
}

engine::Ref<DataSheet> ContentLibrary::SheetByCode(std::string_view groupCode) const {
    for (const auto& s : sheets_)
        if (s->groupCode == groupCode) return s.get();
    return {};
}

engine::Ref<GameModeData> ContentLibrary::GameModeOfSheet(const engine::Ref<DataSheet>& sheet) const {
    for (const auto& mode : gameModeRefs_)
        if (mode && std::find(mode->List.begin(), mode->List.end(), sheet) != mode->List.end()) return mode;
    return {};
}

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

engine::Ref<LanguageData> ContentLibrary::Language(const std::string& name) {
    for (const auto& l : languages_)
        if (l->LanguageName == name) return l.get();
    auto language = std::make_unique<LanguageData>();
    language->LanguageName = name;
    languageRefs_.emplace_back(language.get());
    languages_.push_back(std::move(language));
    return languageRefs_.back();
}

}  // namespace app
