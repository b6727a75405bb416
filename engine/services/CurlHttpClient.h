#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpClient.h"

namespace engine {

struct CurlLibrary;

// The HTTP client on libcurl's multi interface. It starts no thread of its own and never blocks:
// Poll moves the transfers on as far as they can go without waiting and completes those that have
// finished (name lookups run on libcurl's resolver thread). Certificates and host names are
// verified against the system's CA bundle, or against the one in the settings. libcurl is loaded
// by the first request; without it every request fails with the reason.
class CurlHttpClient : public HttpClient {
public:
    struct Settings {
        std::string caFile;  // a PEM bundle to trust instead of the system's; empty: the system's
    };

    CurlHttpClient() : CurlHttpClient(Settings{}) {}
    // `library`: the libcurl file to load instead of the system's; empty: the system's.
    explicit CurlHttpClient(Settings settings, std::string library = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    AsyncOp<HttpResult> Send(HttpRequest request) override;
    void Poll() override;
    bool Busy() const override { return inFlight() > 0; }

    // Requests sent and not yet completed.
    std::size_t inFlight() const { return transfers_.size() + unstarted_.size(); }

private:
    struct Transfer;
    struct Finished;

    // libcurl and the multi handle, once the first request has loaded them; else why not.
    bool Ready();

    const CurlLibrary* curl_ = nullptr;
    std::string curlError_;
    void* multi_ = nullptr;  // CURLM*
    Settings settings_;
    std::string library_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Transfer>> unstarted_;  // could not be handed to libcurl
};

}  // namespace engine
