/*
 * Decodes and encodes single UTF-8 code points and steps through text by code point. Take checks
 * its input in full, while the offset functions and Count only tell continuation bytes from the
 * rest.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

namespace {
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

bool Take(std::string_view& s, std::uint32_t& codePoint) {
    codePoint = kReplacement;
    if (s.empty()) return false;
    const auto lead = static_cast<unsigned char>(s[0]);
    // The leading one bits give the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3 and 11110xxx 4.
    // A stray continuation byte, or 0xF8 and above, gives 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0) {
        s.remove_prefix(1);
        return false;
    }
    // Masks off the length marker: for 0xE2, 0x7F >> 3 is 0x0F, which leaves 2. If 0x82 0xAC
    // follow, the loop builds 0x20AC.
    std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= s.size() || !Continuation(static_cast<unsigned char>(s[i]))) {
            // The byte at i stays in the view, as it may start the next character.
            s.remove_prefix(i);
            return false;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    s.remove_prefix(length);
    // Indexed by length: the least value that needs that many bytes. 0xC0 0x80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    codePoint = cp;
    return true;
}

// cp must be a valid code point: surrogates and values above 0x10FFFF are encoded without a check.
void Append(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t Next(std::string_view s, std::size_t offset) {
    if (offset >= s.size()) return s.size();
    ++offset;
    while (offset < s.size() && Continuation(static_cast<unsigned char>(s[offset]))) ++offset;
    return offset;
}

std::size_t Previous(std::string_view s, std::size_t offset) {
    if (offset > s.size()) offset = s.size();
    if (offset == 0) return 0;
    --offset;
    while (offset > 0 && Continuation(static_cast<unsigned char>(s[offset]))) --offset;
    return offset;
}

// A well-formed character has exactly one byte that is not a continuation byte, so counting those
// counts characters.
std::size_t Count(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if (!Continuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::size_t OffsetOf(std::string_view s, std::size_t codePoints) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < codePoints && offset < s.size(); ++i) offset = Next(s, offset);
    return offset;
}

}  // namespace engine::utf8
