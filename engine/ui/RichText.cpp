/*
 * Parsing takes two passes over the text. Tokenize first cuts it into runs of text and recognised
 * tags, then marks the tags that have a partner. Parse walks those tokens with a stack of styles:
 * a paired open tag pushes a changed copy of the style on top, its close pops it, and anything
 * else is appended as typed. Tokens are views into the caller's text, so that text must stay alive
 * and unchanged until the spans have copied it. Strip takes the same path and drops the styles.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace engine {

namespace {

enum class TagType { Color, Bold, Italic, Size };

// Only tags use type, color and size. For a tag, raw covers the angle brackets too, so one that
// turns out to be unpaired can be put back exactly as typed.
struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    std::string_view raw;
    TagType type = TagType::Bold;
    Color color;
    float size = 0.0f;
    bool paired = false;
};

// The casts to unsigned char matter here and in Trim: the cctype functions are undefined for
// negative values, which bytes of UTF-8 text can be where char is signed.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Both ends must carry the same quote, and the length check keeps a lone quote from matching
    // itself. Spaces inside the quotes stay: ParseColor trims them, but from_chars refuses a
    // leading one, so a size of " 20" in quotes is not markup.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

bool TagTypeOf(std::string_view name, TagType& type) {
    if (EqualsIgnoreCase(name, "color") || EqualsIgnoreCase(name, "colour")) type = TagType::Color;
    else if (EqualsIgnoreCase(name, "b")) type = TagType::Bold;
    else if (EqualsIgnoreCase(name, "i")) type = TagType::Italic;
    else if (EqualsIgnoreCase(name, "size")) type = TagType::Size;
    else return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The inside of <...> as a tag, or false when it is not markup.
bool ParseTag(std::string_view inside, Token& token) {
    inside = Trim(inside);
    if (!inside.empty() && inside.front() == '/') {
        token.kind = Token::Close;
        // The whole rest must be a tag name, so a close tag that repeats its value, such as
        // /color=red, is refused.
        return TagTypeOf(Trim(inside.substr(1)), token.type);
    }
    token.kind = Token::Open;
    std::size_t eq = inside.find('=');
    // Without '=' eq is npos, and substr then takes the whole inside as the name.
    std::string_view name = Trim(inside.substr(0, eq));
    if (!TagTypeOf(name, token.type)) return false;
    bool needsValue = token.type == TagType::Color || token.type == TagType::Size;
    // A value must be there exactly when the tag needs one: both b=1 and a bare color stay text.
    if (needsValue != (eq != std::string_view::npos)) return false;
    if (!needsValue) return true;
    std::string_view value = Unquote(inside.substr(eq + 1));
    if (token.type == TagType::Color) return RichText::ParseColor(value, token.color);
    float size = 0.0f;
    // The number must fill the whole value: for "12px" end stops at the 'p' and the tag is
    // refused. Fields already set on a refused tag do no harm, as Tokenize drops that token.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    token.size = size;
    // from_chars reads "inf" too, and a size past any font reaches layout as infinity.
    return error == std::errc() && end == value.data() + value.size() && size > 0.0f && size <= RichText::maxSize;
}

void Tokenize(std::string_view text, std::vector<Token>& tokens) {
    std::size_t textStart = 0;
    std::size_t i = 0;
    auto flushText = [&](std::size_t end) {
        // Tags that touch each other, or a tag at the very start, leave no text between them and
        // so give no empty token.
        if (end <= textStart) return;
        Token token;
        token.raw = text.substr(textStart, end - textStart);
        tokens.push_back(token);
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::size_t close = text.find('>', i + 1);
        std::size_t nextOpen = text.find('<', i + 1);
        Token tag;
        // A tag must close before the next '<'. In "1 < 2 <b>" the first '<' is at 2, the next at
        // 6 and the '>' at 8, so the first is literal and the scan can still find the real tag at
        // 6.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
            ParseTag(text.substr(i + 1, close - i - 1), tag)) {
            flushText(i);
            tag.raw = text.substr(i, close - i + 1);
            tokens.push_back(tag);
            i = close + 1;
            textStart = i;
        } else {
            // textStart stays where it was, so the '<' joins the run of text around it.
            ++i;  // a literal '<'
        }
    }
    flushText(text.size());

    // Pair each close with the innermost open tag still waiting; a close of another type
    // is text, and so is every open tag left without its close.
    std::vector<std::size_t> open;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        Token& token = tokens[t];
        if (token.kind == Token::Open) {
            open.push_back(t);
        } else if (token.kind == Token::Close) {
            // Only the top of the stack is compared. With b and i opened in that order and then
            // closed as b, i, the close of b meets i and stays text; the close of i then pairs,
            // and b is left unpaired. An inner tag that is never closed therefore also keeps the
            // tags around it from pairing.
            if (!open.empty() && tokens[open.back()].type == token.type) {
                tokens[open.back()].paired = true;
                token.paired = true;
                open.pop_back();
            }
        }
    }
}

void Append(std::vector<TextSpan>& out, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // Merging also rejoins an unpaired tag with the text on either side, so it doesn't split a
    // span.
    if (!out.empty() && out.back().style == style) out.back().text.append(text);
    else out.push_back(TextSpan{std::string(text), style});
}

}  // namespace

// out is written only on success; a failed parse leaves the caller's colour as it was.
bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 1, and six digits fill only the first three channels.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t c = 0; c < hex.size() / 2; ++c) {
            int hi = HexDigit(hex[2 * c]), lo = HexDigit(hex[2 * c + 1]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make one byte: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
            channels[c] = (hi * 16 + lo) / 255.0f;
        }
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    struct Named {
        const char* name;
        std::uint32_t rgb;
        float alpha;
    };
    static const Named names[] = {
        {"red", 0xff0000, 1},     {"green", 0x008000, 1},   {"blue", 0x0000ff, 1},    {"yellow", 0xffff00, 1},
        {"orange", 0xffa500, 1},  {"white", 0xffffff, 1},   {"black", 0x000000, 1},   {"grey", 0x808080, 1},
        {"gray", 0x808080, 1},    {"purple", 0x800080, 1},  {"cyan", 0x00ffff, 1},    {"magenta", 0xff00ff, 1},
        {"pink", 0xffc0cb, 1},    {"brown", 0xa52a2a, 1},   {"lime", 0x00ff00, 1},    {"navy", 0x000080, 1},
        {"teal", 0x008080, 1},    {"clear", 0x000000, 0},
    };
    for (const Named& n : names)
        if (EqualsIgnoreCase(value, n.name)) {
            out = Color::Hex(n.rgb, n.alpha);
            return true;
        }
    return false;
}

void RichText::Parse(std::string_view text, std::vector<TextSpan>& out) {
    // The old spans are destroyed before text is read, so text must not be a view into a string
    // held by out.
    out.clear();
    // Reused from parse to parse: a label whose text changes every frame costs no allocation.
    thread_local std::vector<Token> tokens;
    thread_local std::vector<TextStyle> styles;
    tokens.clear();
    Tokenize(text, tokens);
    // The bottom entry is the plain style. It is never popped, because only paired closes pop and
    // each has a paired open before it, so styles.back() is valid throughout.
    styles.assign(1, TextStyle{});
    for (const Token& token : tokens) {
        if (token.kind == Token::Text || !token.paired) {
            Append(out, token.raw, styles.back());
            continue;
        }
        if (token.kind == Token::Close) {
            styles.pop_back();
            continue;
        }
        // Starting from the enclosing style lets nested tags add up: colour inside bold gives
        // both. For colour and size the innermost tag wins until its close.
        TextStyle style = styles.back();
        switch (token.type) {
            case TagType::Color: style.color = token.color; style.hasColor = true; break;
            case TagType::Bold: style.bold = true; break;
            case TagType::Italic: style.italic = true; break;
            case TagType::Size: style.size = token.size; break;
        }
        styles.push_back(style);
    }
}

std::vector<TextSpan> RichText::Parse(std::string_view text) {
    std::vector<TextSpan> spans;
    Parse(text, spans);
    return spans;
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    for (const TextSpan& span : Parse(text)) plain += span.text;
    return plain;
}

}  // namespace engine
