/*
 * Splits an address into its parts with libcurl's URL parser, whose handle ParsedUrl owns for the
 * length of one ParseUrl call.
 */
#include "engine/services/CurlLibrary.h"
#include "engine/services/UrlParser.h"

namespace engine {

namespace {

class ParsedUrl {
public:
    explicit ParsedUrl(const CurlLibrary& curl) : curl_(curl), url_(curl.url()) {}
    ~ParsedUrl() { curl_.url_cleanup(url_); }
    ParsedUrl(const ParsedUrl&) = delete;
    ParsedUrl& operator=(const ParsedUrl&) = delete;

    // Flags of 0 let libcurl guess no scheme, so a text without one is refused.
    bool Parse(const std::string& text) { return url_ && curl_.url_set(url_, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK; }
    // A part the address does not have comes back as an empty string, just like one that is empty.
    // libcurl allocates the text, so it is copied and then released with libcurl's own free.
    std::string Part(CURLUPart part) const {
        char* value = nullptr;
        if (curl_.url_get(url_, part, &value, 0) != CURLUE_OK || !value) return {};
        std::string result = value;
        curl_.free(value);
        return result;
    }

private:
    const CurlLibrary& curl_;
    CURLU* url_;
};

}  // namespace

std::optional<UrlParts> ParseUrl(const std::string& text) {
    // Without libcurl no address can be checked, so none is accepted (and none could be used).
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return std::nullopt;
    ParsedUrl url(*curl);
    if (!url.Parse(text)) return std::nullopt;
    return UrlParts{url.Part(CURLUPART_SCHEME), url.Part(CURLUPART_HOST), url.Part(CURLUPART_USER),
                    url.Part(CURLUPART_PASSWORD), url.Part(CURLUPART_URL)};
}

}  // namespace engine
