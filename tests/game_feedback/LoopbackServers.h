#pragma once

// Servers on this machine for the feedback tests: an HTTP(S) server that records what it is sent,
// and a TCP server that answers with bytes that are not HTTP.

#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace feedback_test {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

// Records every request, then answers as reply says (200 "thanks" unless set). A reply may wait
// on the gate, which opens when the test opens it or when the server stops.
class RecordingServer {
public:
    using Reply = std::function<void(const httplib::Request&, httplib::Response&, RecordingServer&)>;

    RecordingServer();  // plain HTTP
    RecordingServer(const std::string& certFile, const std::string& keyFile);  // HTTPS
    ~RecordingServer();

    void SetReply(Reply reply);
    std::string base() const;  // "http://127.0.0.1:<port>" (https for the HTTPS server)
    int port() const { return port_; }
    std::vector<ReceivedRequest> requests() const;

    void OpenGate();
    // Waits (at most five seconds) for the gate to open.
    void WaitForGate();

private:
    void Start();

    std::unique_ptr<httplib::Server> server_;
    bool https_ = false;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable gateChanged_;
    bool gateOpen_ = false;
    Reply reply_;
    std::vector<ReceivedRequest> requests_;
};

// Accepts one connection, reads the request and answers with a line that is not HTTP.
class GarbageServer {
public:
    GarbageServer();
    ~GarbageServer();
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int socket_ = -1;
    int port_ = -1;
    std::thread thread_;
};

// A port on this machine that nothing listens on.
int ClosedPort();

// A self-signed certificate for 127.0.0.1 and localhost, with its key, written as PEM files.
struct SelfSignedCertificate {
    explicit SelfSignedCertificate(const std::filesystem::path& folder);
    std::string certFile;
    std::string keyFile;
};

}  // namespace feedback_test
