#include "engine/services/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "engine/core/World.h"

namespace engine {

const std::string* HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) return &value;
    return nullptr;
}

namespace {

class HttpPollSystem : public FrameSystem {
public:
    void CollectInput(World& world) override {
        if (auto client = world.Service<HttpClient>()) client->Poll();
    }
    void Layout(World& world) override {
        if (auto client = world.Service<HttpClient>(); client && client->Busy()) world.WakeAfter(0.0);
    }
};

// A URL handle of curl's own parser: the host checked is then the host the transfer connects to.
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

bool IsLoopbackHost(const std::string& host) {
    if (::strcasecmp(host.c_str(), "localhost") == 0) return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        std::string inner = host.substr(1, host.size() - 2);
        return ::inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    }
    return false;
}

}  // namespace

HttpClient& InstallHttpClient(World& world, std::unique_ptr<HttpClient> client) {
    bool first = world.Service<HttpClient>() == nullptr;
    HttpClient* installed = world.SetService<HttpClient>(std::move(client));
    if (first) world.AddSystem(std::make_unique<HttpPollSystem>());
    return *installed;
}

ServiceAddressCheck CheckServiceAddress(std::string_view address) {
    if (address.empty()) return {};
    auto refuse = [](std::string why) { return ServiceAddressCheck{{}, std::move(why)}; };
    std::string text(address);
    if (text.find('\0') != std::string::npos) return refuse("it contains a zero byte");
    ParsedUrl url;
    if (!url.Parse(text)) return refuse("it is not an address of the form https://host/path");
    std::string scheme = url.Part(CURLUPART_SCHEME);
    std::string host = url.Part(CURLUPART_HOST);
    if (scheme != "https" && scheme != "http") return refuse("only https addresses are accepted");
    if (host.empty()) return refuse("it names no host");
    if (scheme == "http" && !IsLoopbackHost(host))
        return refuse("plain http is only accepted to this machine (127.0.0.1, ::1, localhost); use https");
    if (!url.Part(CURLUPART_USER).empty() || !url.Part(CURLUPART_PASSWORD).empty())
        return refuse("it carries a user name or password");
    if (text.find_first_of("?#") != std::string::npos)
        return refuse("it has a query or fragment, so a path cannot be appended to it");
    std::string usable = url.Part(CURLUPART_URL);
    while (!usable.empty() && usable.back() == '/') usable.pop_back();
    return {usable, {}};
}

}  // namespace engine
