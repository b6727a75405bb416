// URLs taken apart by the browser's (or node's) WHATWG URL parser: the one fetch uses.
#include <emscripten.h>

#include <cstdlib>

#include "engine/services/UrlParser.h"

// clang-format off
EM_JS(char*, fs_parse_url, (const char* text), {
    let parts;
    try {
        const u = new URL(UTF8ToString(text));
        parts = [u.protocol.slice(0, -1), u.hostname, decodeURIComponent(u.username), decodeURIComponent(u.password), u.href];
    } catch (e) {
        return 0;
    }
    const zero = String.fromCharCode(0);
    const joined = parts.join(zero) + zero;
    const size = lengthBytesUTF8(joined) + 1;
    const out = _malloc(size);
    stringToUTF8(joined, out, size);
    return out;
});
// clang-format on

namespace engine {

std::optional<UrlParts> ParseUrl(const std::string& text) {
    char* joined = fs_parse_url(text.c_str());
    if (!joined) return std::nullopt;
    // Five texts, each ended by a zero byte.
    std::string fields[5];
    const char* at = joined;
    for (std::string& field : fields) {
        field = at;
        at += field.size() + 1;
    }
    std::free(joined);
    return UrlParts{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

}  // namespace engine
