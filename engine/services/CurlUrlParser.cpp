#include <curl/curl.h>

#include "engine/services/UrlParser.h"

namespace engine {

namespace {

class ParsedUrl {
public:
    ParsedUrl() : url_(curl_url()) {}
    ~ParsedUrl() { curl_url_cleanup(url_); }
    ParsedUrl(const ParsedUrl&) = delete;
    ParsedUrl& operator=(const ParsedUrl&) = delete;

    bool Parse(const std::string& text) { return url_ && curl_url_set(url_, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK; }
    std::string Part(CURLUPart part) const {
        char* value = nullptr;
        if (curl_url_get(url_, part, &value, 0) != CURLUE_OK || !value) return {};
        std::string result = value;
        curl_free(value);
        return result;
    }

private:
    CURLU* url_;
};

}  // namespace

std::optional<UrlParts> ParseUrl(const std::string& text) {
    ParsedUrl url;
    if (!url.Parse(text)) return std::nullopt;
    return UrlParts{url.Part(CURLUPART_SCHEME), url.Part(CURLUPART_HOST), url.Part(CURLUPART_USER),
                    url.Part(CURLUPART_PASSWORD), url.Part(CURLUPART_URL)};
}

}  // namespace engine
