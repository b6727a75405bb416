#include "LoopbackServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace feedback_test {

namespace {

using namespace std::chrono_literals;

int BoundLoopbackSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback port for the test");
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

RecordingServer::RecordingServer() : server_(std::make_unique<httplib::Server>()) { Start(); }

RecordingServer::RecordingServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), https_(true) {
    Start();
}

void RecordingServer::Start() {
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.path, request.get_header_value("Content-Type"), request.body});
            reply = reply_;
        }
        if (reply) reply(request, response, *this);
        else response.set_content("thanks", "text/plain");
    });
    // One request a connection: a kept-alive one would hold the server's stop for its read time-out.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw std::runtime_error("the test server could not bind a loopback port");
    // Bound and listening already: connections wait in the queue until the loop accepts them.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

RecordingServer::~RecordingServer() {
    OpenGate();
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(10ms);
    server_->stop();
    thread_.join();
}

void RecordingServer::SetReply(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
}

std::string RecordingServer::base() const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::vector<ReceivedRequest> RecordingServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void RecordingServer::OpenGate() {
    {
        std::lock_guard lock(mutex_);
        gateOpen_ = true;
    }
    gateChanged_.notify_all();
}

void RecordingServer::WaitForGate() {
    std::unique_lock lock(mutex_);
    gateChanged_.wait_for(lock, 5s, [this] { return gateOpen_; });
}

GarbageServer::GarbageServer() {
    socket_ = BoundLoopbackSocket(port_);
    ::listen(socket_, 1);
    thread_ = std::thread([fd = socket_] {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 5000) != 1) return;
        int client = ::accept(fd, nullptr, nullptr);
        if (client < 0) return;
        pollfd reading{client, POLLIN, 0};
        char buffer[4096];
        if (::poll(&reading, 1, 5000) == 1) (void)!::recv(client, buffer, sizeof buffer, 0);
        const char reply[] = "this is not an answer\r\n\r\n";
        (void)!::send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
        ::close(client);
    });
}

GarbageServer::~GarbageServer() {
    thread_.join();
    ::close(socket_);
}

int ClosedPort() {
    int port = -1;
    ::close(BoundLoopbackSocket(port));
    return port;
}

SelfSignedCertificate::SelfSignedCertificate(const std::filesystem::path& folder)
    : certFile((folder / "cert.pem").string()), keyFile((folder / "key.pem").string()) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    X509_add_ext(cert, names, -1);
    X509_EXTENSION_free(names);
    X509_sign(cert, key, EVP_sha256());

    FILE* out = std::fopen(certFile.c_str(), "w");
    bool written = out && PEM_write_X509(out, cert) == 1;
    if (out) std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    written = written && out && PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (out) std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!written) throw std::runtime_error("could not write the test certificate");
}

}  // namespace feedback_test
