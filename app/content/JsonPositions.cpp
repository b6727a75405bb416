/*
 * Walks a JSON text once with a forward-only cursor, noting the byte offset where each value
 * starts, then finds offsets by pointer and turns an offset into a line and column. Value, Object
 * and Array call one another, share the cursor `i_` and write into the caller's map. A false from
 * one of them ends the walk at once, leaving the entries made so far. The three public functions
 * chain: positions from the text, an offset from the positions, then a line and column from that
 * same text.
 */
#include "app/content/JsonPositions.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

class Walker {
public:
    Walker(std::string_view text, std::map<std::string, std::size_t>& out) : text_(text), out_(out) {}

    // Records the offset before going into the value, so a container is in the map even when
    // something inside it fails. The root has depth 0, so a value at depth 512 is still walked and
    // one at 513 ends the walk.
    bool Value(const std::string& pointer, int depth) {
        SkipBlanks();
        if (i_ >= text_.size() || depth > kMaxDepth) return false;
        // The root's pointer stays empty while walking, so its children become "/List" and not
        // "//List"; only its map key is "/". A repeated key overwrites the earlier offset.
        out_[pointer.empty() ? "/" : pointer] = i_;
        const char c = text_[i_];
        if (c == '{') return Object(pointer, depth);
        if (c == '[') return Array(pointer, depth);
        if (c == '"') return String(nullptr);
        // A number or a literal: up to the next delimiter.
        while (i_ < text_.size() && !IsDelimiter(text_[i_])) ++i_;
        return true;
    }

private:
    // nlohmann refuses deeper documents anyway; this keeps the walk's stack bounded.
    static constexpr int kMaxDepth = 512;

    static bool IsDelimiter(char c) { return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    void SkipBlanks() {
        while (i_ < text_.size() && (text_[i_] == ' ' || text_[i_] == '\n' || text_[i_] == '\r' || text_[i_] == '\t')) ++i_;
    }

    bool Consume(char c) {
        SkipBlanks();
        if (i_ >= text_.size() || text_[i_] != c) return false;
        ++i_;
        return true;
    }

    // A string from its opening quote; `decoded` gets its value when asked for.
    bool String(std::string* decoded) {
        // `start` stays on the opening quote because the parser below needs the quotes as well. A
        // backslash is skipped together with the byte after it, so \" does not end the string;
        // that step may pass the end, which the size check catches.
        const std::size_t start = i_++;
        while (i_ < text_.size() && text_[i_] != '"') i_ += text_[i_] == '\\' ? 2 : 1;
        if (i_ >= text_.size()) return false;
        ++i_;
        if (decoded) {
            const std::string_view raw = text_.substr(start, i_ - start);
            if (raw.find('\\') == std::string_view::npos) {
                *decoded = std::string(raw.substr(1, raw.size() - 2));
            } else {
                auto value = nlohmann::json::parse(raw, nullptr, false);
                if (!value.is_string()) return false;
                *decoded = value.get<std::string>();
            }
        }
        return true;
    }

    // Goes character by character, so a "~" that was just written is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    static std::string Escaped(const std::string& key) {
        std::string out;
        for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        return out;
    }

    bool Object(const std::string& pointer, int depth) {
        ++i_;
        if (Consume('}')) return true;
        do {
            SkipBlanks();
            std::string key;
            // String takes it for granted that the cursor is on a quote, hence the test before it.
            // This also refuses a comma with no key after it.
            if (i_ >= text_.size() || text_[i_] != '"' || !String(&key) || !Consume(':')) return false;
            if (!Value(pointer + "/" + Escaped(key), depth + 1)) return false;
        } while (Consume(','));
        return Consume('}');
    }

    bool Array(const std::string& pointer, int depth) {
        ++i_;
        if (Consume(']')) return true;
        std::size_t index = 0;
        do {
            if (!Value(pointer + "/" + std::to_string(index++), depth + 1)) return false;
        } while (Consume(','));
        return Consume(']');
    }

    std::string_view text_;
    std::map<std::string, std::size_t>& out_;
    std::size_t i_ = 0;
};

}  // namespace

std::map<std::string, std::size_t> JsonValuePositions(std::string_view text) {
    std::map<std::string, std::size_t> positions;
    // A byte-order mark is not part of the document.
    Walker walker(text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text, positions);
    walker.Value("", 0);
    // The walker counted from after the mark; adding its three bytes makes the offsets fit the
    // caller's text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        for (auto& [pointer, offset] : positions) offset += 3;
    return positions;
}

// Cuts one step off the end until something matches: "/List/3/answers", "/List/3", "/List", then
// the empty pointer, which is looked up as "/".
std::size_t JsonPositionOf(const std::map<std::string, std::size_t>& positions, std::string pointer) {
    while (true) {
        if (auto it = positions.find(pointer.empty() ? "/" : pointer); it != positions.end()) return it->second;
        const auto slash = pointer.rfind('/');
        if (slash == std::string::npos || pointer == "/") return 0;
        pointer.resize(slash);
    }
}

TextPosition PositionAt(std::string_view text, std::size_t offset) {
    TextPosition p;
    // An editor shows no column for a byte-order mark.
    const std::size_t first = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (std::size_t i = first; i < offset && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++p.line;
            p.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            // Continuation bytes belong to the character before them.
            ++p.column;
        }
    }
    return p;
}

}  // namespace app
