/*
 * Builds a catalogue of SVG pictures by name, reading only each file's natural size and leaving
 * the drawing to others. LoadFolder gathers the files through CollectFiles, sizes each with
 * ReadSvgSize and registers it with Add; the lookups then work on the entries alone. The size
 * comes from a small scan of the root element's attributes, not from a full XML parse. The library
 * owns the sprites and hands out references or pointers to them.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/ReadFile.h"

namespace engine {

namespace {

// The comma counts as space because SVG number lists may use either: "0,0,24,24" reads like "0 0
// 24 24".
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// Reads one number at the front of `s` and drops it; nothing when there is none.
std::optional<float> TakeNumber(std::string_view& s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    // from_chars refuses a leading '+', which SVG allows.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc()) return std::nullopt;
    // What follows the number stays in s, so the next call or the unit check goes on from there.
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return value;
}

// A length in px; nothing for percentages, unknown units or garbage.
std::optional<float> ParseLength(std::string_view text) {
    // After this, text holds only what followed the number. "1in" leaves "in" and gives 96, "72pt"
    // gives 96, and "50%" leaves "%", which matches no unit. Units are matched in lower case only.
    auto value = TakeNumber(text);
    if (!value) return std::nullopt;
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    struct Unit {
        std::string_view name;
        float px;
    };
    static constexpr Unit units[] = {{"", 1.0f},          {"px", 1.0f},         {"pt", 96.0f / 72.0f},
                                     {"pc", 16.0f},       {"mm", 96.0f / 25.4f}, {"cm", 96.0f / 2.54f},
                                     {"in", 96.0f}};
    for (const Unit& u : units)
        if (text == u.name) return *value * u.px;
    return std::nullopt;
}

// The attributes of the first element named svg (any namespace prefix), after the prolog.
std::optional<std::unordered_map<std::string, std::string>> RootAttributes(std::string_view doc) {
    std::size_t pos = 0;
    while (true) {
        pos = doc.find('<', pos);
        if (pos == std::string_view::npos) return std::nullopt;
        std::string_view rest = doc.substr(pos);
        // Comments are tested before the "<!" case, which would match them too and stop at the
        // first '>', even one inside the comment.
        if (rest.starts_with("<!--")) {
            std::size_t end = doc.find("-->", pos);
            if (end == std::string_view::npos) return std::nullopt;
            pos = end + 3;
            continue;
        }
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            std::size_t end = doc.find('>', pos);
            if (end == std::string_view::npos) return std::nullopt;
            pos = end + 1;
            continue;
        }
        break;
    }
    std::size_t nameEnd = pos + 1;
    while (nameEnd < doc.size() && !IsSpace(doc[nameEnd]) && doc[nameEnd] != '>' && doc[nameEnd] != '/') ++nameEnd;
    std::string_view tag = doc.substr(pos + 1, nameEnd - pos - 1);
    // The first real element decides: an svg element nested in some other root is not looked for.
    if (tag != "svg" && !tag.ends_with(":svg")) return std::nullopt;

    std::unordered_map<std::string, std::string> attributes;
    std::size_t i = nameEnd;
    while (i < doc.size()) {
        while (i < doc.size() && IsSpace(doc[i])) ++i;
        if (i >= doc.size() || doc[i] == '>' || doc[i] == '/') break;
        std::size_t keyStart = i;
        while (i < doc.size() && doc[i] != '=' && !IsSpace(doc[i]) && doc[i] != '>') ++i;
        std::string key(doc.substr(keyStart, i - keyStart));
        while (i < doc.size() && IsSpace(doc[i])) ++i;
        // The name is dropped and the scan goes on with the next attribute.
        if (i >= doc.size() || doc[i] != '=') continue;  // an attribute with no value
        ++i;
        while (i < doc.size() && IsSpace(doc[i])) ++i;
        // An unquoted value or a missing end quote gives up on the whole document, not just on
        // that attribute.
        if (i >= doc.size() || (doc[i] != '"' && doc[i] != '\'')) return std::nullopt;
        char quote = doc[i++];
        std::size_t valueEnd = doc.find(quote, i);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        // If an attribute is repeated, the last one wins.
        attributes[key] = std::string(doc.substr(i, valueEnd - i));
        i = valueEnd + 1;
    }
    return attributes;
}

}  // namespace

std::optional<Vector2> SpriteLibrary::ReadSvgSize(std::string_view document) {
    auto attributes = RootAttributes(document);
    if (!attributes) return std::nullopt;
    auto attribute = [&](const char* name) -> const std::string* {
        auto it = attributes->find(name);
        return it == attributes->end() ? nullptr : &it->second;
    };
    std::optional<float> width, height;
    if (auto w = attribute("width")) width = ParseLength(*w);
    if (auto h = attribute("height")) height = ParseLength(*h);

    std::optional<Vector2> box;
    if (auto vb = attribute("viewBox")) {
        std::string_view s = *vb;
        // Separate declarators are evaluated from left to right, which the four reads rely on, as
        // each takes its number off the front of s.
        auto x = TakeNumber(s), y = TakeNumber(s), w = TakeNumber(s), h = TakeNumber(s);
        // Requiring positive sides also keeps the aspect divisions below from dividing by zero.
        if (x && y && w && h && *w > 0 && *h > 0) box = Vector2{*w, *h};
    }

    // Two usable lengths win over the viewBox. A width such as "100%" counts as not given, so the
    // box decides instead.
    if (width && height) return Vector2{*width, *height};
    if (box) {
        // One side given: the other follows the box's aspect.
        if (width) return Vector2{*width, *width * box->y / box->x};
        if (height) return Vector2{*height * box->x / box->y, *height};
        return box;
    }
    return std::nullopt;
}

namespace {

bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Paths are compared part by part, not as strings, so /artwork does not count as inside /art.
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace

void SpriteLibrary::CollectFiles(const std::filesystem::path& dir, std::vector<std::filesystem::path>& chain,
                                 std::vector<std::filesystem::path>& files) {
    namespace fs = std::filesystem;
    // chain holds the real paths of the folders being walked, from the art folder down to dir. The
    // root is copied because push_back below may move the elements of chain.
    const fs::path root = chain.front();
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    // A link that loops, leads out of the art folder or leads nowhere costs that entry alone,
    // never the pictures beside it.
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        std::error_code entryError;
        // The parent's real path plus the name is already the real path of an ordinary entry; only
        // links need resolving.
        fs::path real = chain.back() / path.filename();
        if (it->is_symlink(entryError)) {
            real = fs::canonical(path, entryError);
            if (entryError) {
                Warn("art: skipped " + path.string() + ": a link that leads nowhere (" + entryError.message() + ")");
                continue;
            }
            if (!IsWithin(real, root)) {
                Warn("art: skipped " + path.string() + ": a link that leads out of " + root.string());
                continue;
            }
        }
        // status follows links, so a link to a folder or picture is treated as its target. If it
        // fails, neither branch applies and the entry is passed over.
        auto status = it->status(entryError);
        if (fs::is_directory(status)) {
            // Only the folders above are checked, as that is enough to stop endless recursion. A
            // folder also reached by a link from elsewhere is walked again, and its pictures get a
            // second name.
            if (std::find(chain.begin(), chain.end(), real) != chain.end()) {
                Warn("art: skipped " + path.string() + ": a link back to a folder that holds it");
                continue;
            }
            chain.push_back(real);
            CollectFiles(path, chain, files);
            // The pop must match the push, or later siblings would be taken for folders inside
            // this one.
            chain.pop_back();
        } else if (fs::is_regular_file(status) && path.extension() == ".svg") {
            // The path as walked is kept, not the link's target, so that LoadFolder can name the
            // file relative to its folder.
            files.push_back(path);
        }
    }
    if (ec) Warn("art: could not read all of " + dir.string() + ": " + ec.message());
}

std::size_t SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(folder)) throw std::runtime_error("sprite folder not found: " + folder.string());
    std::vector<fs::path> files;
    std::error_code ec;
    std::vector<fs::path> chain{fs::canonical(folder, ec)};
    if (ec) throw std::runtime_error("sprite folder not readable: " + folder.string() + ": " + ec.message());
    CollectFiles(folder, chain, files);
    // Directories are listed in no fixed order; sorting gives the same order of loading and
    // warnings each time.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        fs::path relative = file.lexically_relative(folder);
        // For the folder art, the file art/icons/sword.svg becomes "icons/sword", with forward
        // slashes on every platform. Only the last extension goes: "a.b.svg" becomes "a.b".
        relative.replace_extension();
        std::string name = relative.generic_string();

        auto size = ReadSvgSize(ReadFile(file).value_or(""));
        // A missing, zero or negative size costs a warning, not the sprite, so the name can still
        // be found. The returned count includes such files.
        if (!size || size->x <= 0 || size->y <= 0) {
            Warn("sprite " + name + ": no width, height or viewBox in " + file.string() + "; taken as 100 x 100");
            size = Vector2{100, 100};
        }
        Add(std::move(name), file, *size);
    }
    return files.size();
}

Ref<Sprite> SpriteLibrary::Add(std::string name, std::filesystem::path file, Vector2 size) {
    Entry& entry = entries_[name];
    // Adding a name again destroys the earlier Sprite, so a raw pointer got from Find before that
    // must no longer be used.
    entry.sprite = std::make_unique<Sprite>(name, size.x, size.y);
    entry.file = std::move(file);
    warned_.erase(name);
    return Ref<Sprite>(entry.sprite.get());
}

Ref<Sprite> SpriteLibrary::Get(std::string_view name) {
    auto it = entries_.find(std::string(name));
    if (it != entries_.end()) return Ref<Sprite>(it->second.sprite.get());
    // insert reports true only for a new name, so asking for a missing sprite every frame logs one
    // warning.
    if (warned_.insert(std::string(name)).second) Warn("sprite not found: " + std::string(name));
    return {};
}

// Unlike Get, this stays silent about a missing name and returns null.
const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : it->second.sprite.get();
}

std::filesystem::path SpriteLibrary::PathOf(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? std::filesystem::path() : it->second.file;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void SpriteLibrary::Warn(const std::string& text) {
    Log* log = log_;
    // A log set on the library comes first, then the current world's; with neither, the warning is
    // dropped.
    if (!log && World::Current()) log = &World::Current()->log();
    if (log) log->Warning(text);
}

}  // namespace engine
