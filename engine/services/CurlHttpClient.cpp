#include "engine/services/CurlHttpClient.h"

#include "engine/services/CurlLibrary.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

// What libcurl's call-backs fill in while a transfer runs.
struct Received {
    HttpResponse response;
    std::string reason;  // of the last status line
    char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Received*>(user)->response.text.append(data, size * count);
    return size * count;
}

std::string Trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Each status line starts a new header block (a "100 Continue" comes before the real one), so
// only the last block is kept.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& received = *static_cast<Received*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        received.response.headers.clear();
        received.reason.clear();
        auto code = line.find(' ');
        auto reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (reason != std::string_view::npos) received.reason = Trim(line.substr(reason + 1));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        received.response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

HttpResult Outcome(const CurlLibrary& curl, CURL* easy, CURLcode code, Received& received) {
    HttpExchange exchange;
    exchange.response = std::move(received.response);
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &exchange.response.statusCode);
    exchange.reason = std::move(received.reason);
    if (code != CURLE_OK) exchange.transportError = received.errorText[0] ? received.errorText : curl.easy_strerror(code);
    exchange.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    return Conclude(std::move(exchange));
}

}  // namespace

struct CurlHttpClient::Transfer {
    const CurlLibrary* curl = nullptr;
    HttpRequest request;  // owns the body libcurl reads from
    AsyncOp<HttpResult> op;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Received received;
    std::string startError;  // set when it could not be handed to libcurl

    ~Transfer() {
        if (!curl) return;
        if (easy) curl->easy_cleanup(easy);
        curl->slist_free_all(headers);
    }
};

struct CurlHttpClient::Finished {
    AsyncOp<HttpResult> op;
    HttpResult result;
};

CurlHttpClient::CurlHttpClient(Settings settings, std::string library)
    : settings_(std::move(settings)), library_(std::move(library)) {}

CurlHttpClient::~CurlHttpClient() {
    if (curl_)
        for (auto& transfer : transfers_) curl_->multi_remove_handle(multi_, transfer->easy);
    transfers_.clear();
    if (curl_) curl_->multi_cleanup(multi_);
}

bool CurlHttpClient::Ready() {
    if (curl_) return true;
    if (!curlError_.empty()) return false;
    const CurlLibrary* curl = CurlLibrary::Get(&curlError_, library_);
    if (!curl) return false;
    multi_ = curl->multi_init();
    if (!multi_) {
        curlError_ = "libcurl did not start: no multi handle";
        return false;
    }
    curl_ = curl;
    return true;
}

AsyncOp<HttpResult> CurlHttpClient::Send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    AsyncOp<HttpResult> op = transfer->op;
    const HttpRequest& r = transfer->request;
    if (!Ready()) {
        transfer->startError = "could not start the request: " + curlError_;
        unstarted_.push_back(std::move(transfer));
        return op;
    }
    const CurlLibrary& curl = *curl_;
    transfer->curl = curl_;

    CURL* easy = transfer->easy = curl.easy_init();
    if (!easy) {
        transfer->startError = "could not start the request: libcurl has no handle to spare";
        unstarted_.push_back(std::move(transfer));
        return op;
    }
    curl.easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    // Nothing but HTTP(S), and no signals: they would reach whatever thread the game runs.
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A name lookup still running when its transfer ends (a time-out) is left to finish on its
    // own: otherwise cleaning the transfer up waits for it, on the main thread.
    curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->received.errorText);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->received);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->received);
    if (r.timeoutSeconds > 0) curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(r.timeoutSeconds * 1000)));
    // Peer and host verification stay at libcurl's defaults: on.
    if (!settings_.caFile.empty()) curl.easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());

    if (r.method != "GET") {
        // A body makes it a POST; any other method name replaces that word on the wire.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        if (r.method != "POST") curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    if (!r.contentType.empty()) {
        transfer->headers = curl.slist_append(nullptr, ("Content-Type: " + r.contentType).c_str());
        curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }

    if (CURLMcode added = curl.multi_add_handle(multi_, easy); added != CURLM_OK) {
        transfer->startError = std::string("could not start the request: ") + curl.multi_strerror(added);
        unstarted_.push_back(std::move(transfer));
        return op;
    }
    transfers_.push_back(std::move(transfer));
    return op;
}

void CurlHttpClient::Poll() {
    std::vector<Finished> finished;
    for (auto& transfer : unstarted_) {
        HttpExchange exchange;
        exchange.transportError = transfer->startError;
        finished.push_back({transfer->op, Conclude(std::move(exchange))});
    }
    unstarted_.clear();

    if (!transfers_.empty()) {
        const CurlLibrary& curl = *curl_;
        int running = 0;
        curl.multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message does not outlive the removal of its handle.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto it = std::find_if(transfers_.begin(), transfers_.end(), [easy](const auto& t) { return t->easy == easy; });
            if (it == transfers_.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(*it);
            transfers_.erase(it);
            curl.multi_remove_handle(multi_, easy);
            finished.push_back({transfer->op, Outcome(curl, easy, code, transfer->received)});
        }
    }

    // A completion step may send again or even replace this client: nothing of it is touched here.
    for (auto& f : finished) f.op.Complete(std::move(f.result));
}

}  // namespace engine
