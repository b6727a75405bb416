/*
 * Hands requests to the page and turns their outcomes back into completed operations. Send files
 * each operation under a new id and passes that id to the page; Poll takes the finished outcomes
 * one by one, finds the operation by id and completes it with what Conclude makes of the exchange.
 * An operation therefore completes only from Poll, never inside Send.
 */
#include "backends/web/FetchHttpClient.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

// clang-format off
EM_JS(void, fs_http_send, (int id, const char* url, const char* method, const std::uint8_t* body, int bodySize,
                           const char* contentType, double timeoutMs), {
    Module.fsServices.httpSend(id, UTF8ToString(url), UTF8ToString(method), HEAPU8.slice(body, body + bodySize),
                               UTF8ToString(contentType), timeoutMs);
});
// Returns 0 when nothing more has finished. Otherwise the text is in a malloc block that the
// caller must free.
EM_JS(char*, fs_http_take, (), {
    const text = Module.fsServices.httpTake();
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, fs_http_body_size, (), { return Module.fsServices.httpBodySize(); });
EM_JS(void, fs_http_body, (std::uint8_t* out), { Module.fsServices.httpBody(out); });
// clang-format on

namespace backends {

engine::AsyncOp<engine::HttpResult> FetchHttpClient::Send(engine::HttpRequest request) {
    const int id = ++lastId_;
    engine::AsyncOp<engine::HttpResult> op;
    // Filed before the page is asked, so the id is known by the time an outcome can carry it. A
    // time-out of 2.5 seconds is passed as 2500 ms, zero or less as 0.
    inFlight_.emplace(id, op);
    fs_http_send(id, request.url.c_str(), request.method.c_str(), reinterpret_cast<const std::uint8_t*>(request.body.data()),
                 static_cast<int>(request.body.size()), request.contentType.c_str(),
                 request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000 : 0);
    return op;
}

void FetchHttpClient::Poll() {
    std::vector<std::pair<engine::AsyncOp<engine::HttpResult>, engine::HttpResult>> finished;
    while (char* taken = fs_http_take()) {
        const nlohmann::json outcome = nlohmann::json::parse(taken, nullptr, false);
        std::free(taken);
        // The body calls carry no id: they belong to the outcome just taken, so the body is
        // fetched before the next take and before any check can skip this outcome.
        std::string body(static_cast<std::size_t>(fs_http_body_size()), '\0');
        fs_http_body(reinterpret_cast<std::uint8_t*>(body.data()));
        if (!outcome.is_object()) continue;
        // Ids start at 1, so an outcome without one reads as 0 and matches no request.
        auto it = inFlight_.find(outcome.value("id", 0));
        if (it == inFlight_.end()) continue;
        engine::HttpExchange exchange;
        exchange.response.statusCode = outcome.value("status", 0L);
        exchange.response.text = std::move(body);
        if (const auto headers = outcome.find("headers"); headers != outcome.end() && headers->is_array())
            for (const auto& header : *headers)
                if (header.is_array() && header.size() == 2 && header[0].is_string() && header[1].is_string())
                    exchange.response.headers.emplace_back(header[0].get<std::string>(), header[1].get<std::string>());
        exchange.reason = outcome.value("reason", std::string());
        exchange.transportError = outcome.value("error", std::string());
        exchange.timedOut = outcome.value("timeout", false);
        exchange.hiddenRedirect = outcome.value("redirect", false);
        finished.emplace_back(std::move(it->second), engine::Conclude(std::move(exchange)));
        inFlight_.erase(it);
    }
    // A completion step may send again or even replace this client: nothing of it is touched here.
    for (auto& [op, result] : finished) op.Complete(std::move(result));
}

}  // namespace backends
