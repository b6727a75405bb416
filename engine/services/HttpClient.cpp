/*
 * Holds what HTTP clients share whatever their transport. Conclude turns a finished exchange into
 * a result, with an error for a transport failure, a redirect or a status of 400 and above.
 * InstallHttpClient puts a client into the world together with a system that polls it each frame.
 * CheckServiceAddress decides whether a base address may be used, relying on ParseUrl for its
 * parts.
 */
#include "engine/services/HttpClient.h"

#include <arpa/inet.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "engine/core/World.h"
#include "engine/services/UrlParser.h"

namespace engine {

// The sizes are compared first because strncasecmp alone would accept a longer key that merely
// starts with the name. The pointer leads into `headers` and lasts only as long as that entry.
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
    // While a request is under way the next frame is asked for at once, as finished transfers are
    // only noticed by Poll.
    void Layout(World& world) override {
        if (auto client = world.Service<HttpClient>(); client && client->Busy()) world.WakeAfter(0.0);
    }
};

bool IsLoopbackHost(const std::string& host) {
    if (::strcasecmp(host.c_str(), "localhost") == 0) return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    // An IPv6 host is written in brackets, which inet_pton does not take: "[::1]" is cut to "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        std::string inner = host.substr(1, host.size() - 2);
        return ::inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    }
    return false;
}

}  // namespace

HttpResult Conclude(HttpExchange exchange) {
    HttpResult result;
    HttpResponse& response = exchange.response;
    const long status = response.statusCode;
    auto fail = [&](std::string message, bool http) {
        HttpRequestError error;
        error.message = std::move(message);
        error.isHttpError = http;
        error.isNetworkError = !http;
        error.isTimeout = !http && exchange.timedOut;
        error.statusCode = status;
        error.serverMessage = exchange.reason;
        error.response = response.text;
        result.error = std::move(error);
    };
    const std::string statusLine =
        "HTTP " + std::to_string(status) + (exchange.reason.empty() ? "" : " " + exchange.reason);
    // The order matters: a transport error wins over a status that had already arrived, and a
    // hidden redirect has to be caught before the tests that go by status.
    if (!exchange.transportError.empty()) {
        response.error = exchange.transportError;
        fail(exchange.transportError, false);
    } else if (exchange.hiddenRedirect) {
        fail("the server answered with a redirect, which is not followed", true);
    } else if (status >= 300 && status < 400) {
        fail(statusLine + ": a redirect, which is not followed", true);
    } else if (status >= 400) {
        fail(statusLine, true);
    }
    // The bytes are copied before the response is moved into the result.
    response.data.assign(response.text.begin(), response.text.end());
    result.response = std::move(response);
    return result;
}

HttpClient& InstallHttpClient(World& world, std::unique_ptr<HttpClient> client) {
    // Read before SetService, after which there would be a client in any case. Replacing a client
    // adds no second poll system, since the existing one looks the service up each frame.
    bool first = world.Service<HttpClient>() == nullptr;
    HttpClient* installed = world.SetService<HttpClient>(std::move(client));
    if (first) world.AddSystem(std::make_unique<HttpPollSystem>());
    return *installed;
}

ServiceAddressCheck CheckServiceAddress(std::string_view address) {
    if (address.empty()) return {};
    auto refuse = [](std::string why) { return ServiceAddressCheck{{}, std::move(why)}; };
    std::string text(address);
    // ParseUrl passes the text on as a C string, so what follows a zero byte would go unchecked.
    if (text.find('\0') != std::string::npos) return refuse("it contains a zero byte");
    const std::optional<UrlParts> url = ParseUrl(text);
    if (!url) return refuse("it is not an address of the form https://host/path");
    const std::string& scheme = url->scheme;
    const std::string& host = url->host;
    if (scheme != "https" && scheme != "http") return refuse("only https addresses are accepted");
    if (host.empty()) return refuse("it names no host");
    if (scheme == "http" && !IsLoopbackHost(host))
        return refuse("plain http is only accepted to this machine (127.0.0.1, ::1, localhost); use https");
    if (!url->user.empty() || !url->password.empty())
        return refuse("it carries a user name or password");
    // Searched in the text itself, as UrlParts has no field for either; this also catches a lone
    // "?" at the end.
    if (text.find_first_of("?#") != std::string::npos)
        return refuse("it has a query or fragment, so a path cannot be appended to it");
    // Built from libcurl's form of the address rather than the given text; a path ending in
    // "/api//" becomes "/api".
    std::string usable = url->url;
    while (!usable.empty() && usable.back() == '/') usable.pop_back();
    return {usable, {}};
}

}  // namespace engine
