#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/AsyncOp.h"

namespace engine {

class World;

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    std::string body;
    std::string contentType;    // sent as Content-Type when not empty
    double timeoutSeconds = 0;  // for the whole exchange; 0: none
};

// What came back, as far as it came: a request that got no answer has status 0 and no body.
struct HttpResponse {
    long statusCode = 0;
    std::string text;                 // the body as text
    std::vector<std::uint8_t> data;   // the same body as bytes
    std::vector<std::pair<std::string, std::string>> headers;  // in the order received
    std::string error;                // the transport's error text; empty when it had none

    // The first header of that name (compared without case), or nullptr.
    const std::string* Header(std::string_view name) const;
};

// Why a request failed: the server answered with an error status (400 and above), or there was
// no usable answer (no connection, a time-out, a refused certificate, a reply that is not HTTP).
struct HttpRequestError {
    std::string message;
    bool isHttpError = false;
    bool isNetworkError = false;
    bool isTimeout = false;     // a network error: no full answer within the request's time-out
    long statusCode = 0;
    std::string serverMessage;  // the reason phrase of the server's status line ("Not Found")
    std::string response;       // the body the server sent with its error status
};

struct HttpResult {
    HttpResponse response;
    std::optional<HttpRequestError> error;  // set when the request failed
};

// How an exchange ended, as a transport saw it; Conclude turns it into the result every client
// reports the same way.
struct HttpExchange {
    HttpResponse response;       // as far as it came, the body in `text`
    std::string reason;          // the reason phrase of the last status line
    std::string transportError;  // why no usable answer came; empty when one did
    bool timedOut = false;       // the request's time-out ended it
    bool hiddenRedirect = false; // a redirect whose status the transport does not disclose
};

// A transport error is a network error. A redirect is an HTTP error: it is not followed, so the
// request did not reach what it was sent to. So is a status of 400 and above.
HttpResult Conclude(HttpExchange exchange);

// An HTTP client with asynchronous completion. A request is sent once: no second attempt, and
// redirects are not followed.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts the request and returns at once. The operation completes later, on the main thread.
    virtual AsyncOp<HttpResult> Send(HttpRequest request) = 0;
    // Completes the operations of the requests that have finished, in the order they finished.
    // Called on the main thread in step 1 of every frame (see InstallHttpClient).
    virtual void Poll() {}
    // Whether a request is still on its way: the frame loop keeps polling rather than sleep.
    virtual bool Busy() const { return false; }
};

// Makes the client the world's HttpClient service and polls it at the start of every frame.
HttpClient& InstallHttpClient(World& world, std::unique_ptr<HttpClient> client);

// A service's base address as it may be used: https to any host; plain http only to this
// machine (127.0.0.0/8, ::1, localhost), where nothing crosses the network; no user name or
// password, query or fragment, since a path is appended to it.
struct ServiceAddressCheck {
    std::string address;  // the usable address without trailing slashes; empty when refused
    std::string problem;  // why it was refused; empty when it is usable or was empty
};
ServiceAddressCheck CheckServiceAddress(std::string_view address);

}  // namespace engine
