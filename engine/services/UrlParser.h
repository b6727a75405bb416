#pragma once

#include <optional>
#include <string>

namespace engine {

// An absolute URL taken apart by the platform's own parser, so the host checked is the host a
// request goes to: curl's on the desktop, the browser's URL in a page.
struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // an IPv6 address in brackets
    std::string user;
    std::string password;
    std::string url;  // the whole address, normalised
};

// Nothing when the text is not an absolute URL.
std::optional<UrlParts> ParseUrl(const std::string& text);

}  // namespace engine
