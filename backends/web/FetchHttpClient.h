#pragma once

#include <cstdint>
#include <map>

#include "engine/services/HttpClient.h"

namespace backends {

// The HTTP client over the browser's fetch, with the desktop client's contract: one attempt,
// redirects not followed (a browser does not disclose a redirect's status to the page, so it is
// reported without one), the request's time-out enforced by aborting. What ends is kept by the
// page until Poll completes it in the frame. A cross-origin service must allow the page's
// origin (CORS), and only the headers it exposes can be read.
class FetchHttpClient final : public engine::HttpClient {
public:
    FetchHttpClient() = default;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    engine::AsyncOp<engine::HttpResult> Send(engine::HttpRequest request) override;
    void Poll() override;
    bool Busy() const override { return !inFlight_.empty(); }

private:
    int lastId_ = 0;
    std::map<int, engine::AsyncOp<engine::HttpResult>> inFlight_;
};

}  // namespace backends
