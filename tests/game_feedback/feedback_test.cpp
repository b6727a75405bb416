// The feedback sender against real servers on this machine, through the real HTTP client and
// frame loop: what goes on the wire, what the caller hears back, and every way a request fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "LoopbackServers.h"
#include "engine/core/World.h"
#include "engine/services/CurlHttpClient.h"
#include "game/feedback/VantreFeedbackManager.h"

using engine::HttpRequestError;
using engine::HttpResponse;
using engine::LogLevel;
using feedback_test::RecordingServer;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the caller's two call-backs saw.
struct Outcome {
    int successes = 0;
    int errors = 0;
    HttpResponse response;
    HttpRequestError error;
    bool done() const { return successes + errors > 0; }
};

class Feedback : public ::testing::Test {
protected:
    Feedback() { engine::InstallHttpClient(world, std::make_unique<engine::CurlHttpClient>()); }

    VantreFeedbackManager& Manager(const std::string& base, double timeoutSeconds = VantreFeedbackManager::kTimeoutSeconds) {
        auto* manager = world.CreateObject("Feedback")->AddComponent<VantreFeedbackManager>(base, timeoutSeconds);
        EXPECT_EQ(VantreFeedbackManager::Instance().Get(), manager);
        return *manager;
    }

    void Send(Outcome& outcome, const std::string& email, const std::string& text) {
        VantreFeedbackManager::Instance()->SendFeedback(
            email, text,
            [&outcome](const HttpResponse& response) {
                ++outcome.successes;
                outcome.response = response;
            },
            [&outcome](const HttpRequestError& error) {
                ++outcome.errors;
                outcome.error = error;
            });
    }

    // Runs frames until done says so, for at most five seconds of real time.
    bool StepUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Sends and waits for the outcome, then runs a few more frames in which nothing more may come.
    Outcome SendAndWait(const std::string& email, const std::string& text) {
        Outcome outcome;
        Send(outcome, email, text);
        EXPECT_TRUE(StepUntil([&] { return outcome.done(); }));
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
        return outcome;
    }

    void ExpectOneNetworkError(const Outcome& outcome) {
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_TRUE(outcome.error.isNetworkError);
        EXPECT_FALSE(outcome.error.isHttpError);
        EXPECT_FALSE(outcome.error.message.empty());
    }

    engine::World world;
    engine::CaptureLogSink& log = world.log().Captured();
};

TEST_F(Feedback, ASuccessfulRequestIsOneJsonPostAndRunsSuccessOnce) {
    RecordingServer server;
    server.SetReply([](const httplib::Request&, httplib::Response& response, RecordingServer&) {
        response.set_header("X-Feedback", "received");
        response.set_content("thanks", "text/plain");
    });
    Manager(server.base());
    Outcome outcome = SendAndWait("kid@example.org", "Great game");

    const std::string body = R"({"email":"kid@example.org","feedback":"Great game"})";
    ASSERT_EQ(server.requests().size(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/sendUserFB");
    EXPECT_EQ(request.contentType, "application/json");
    EXPECT_EQ(request.body, body);

    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_EQ(outcome.response.statusCode, 200);
    EXPECT_EQ(outcome.response.text, "thanks");
    EXPECT_EQ(outcome.response.data, (std::vector<std::uint8_t>{'t', 'h', 'a', 'n', 'k', 's'}));
    ASSERT_NE(outcome.response.Header("x-feedback"), nullptr);
    EXPECT_EQ(*outcome.response.Header("x-feedback"), "received");
    EXPECT_EQ(outcome.response.error, "");
    EXPECT_TRUE(log.Contains(LogLevel::Info, body));
}

TEST_F(Feedback, TheBaseAddressKeepsItsPathAndLosesItsTrailingSlash) {
    RecordingServer server;
    Manager("http://localhost:" + std::to_string(server.port()) + "/api/v1/");
    EXPECT_EQ(SendAndWait("", "").successes, 1);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/api/v1/sendUserFB");
}

TEST_F(Feedback, TextsArriveUnchangedAndEscapedAsJsonRequires) {
    struct Case {
        const char* name;
        std::string email, feedback, body;
    };
    const Case cases[] = {
        {"empty", "", "", R"({"email":"","feedback":""})"},
        {"quotes", "a\"b@example.org", "say \"hi\"", R"({"email":"a\"b@example.org","feedback":"say \"hi\""})"},
        {"backslashes", "x@example.org", "C:\\maths\\", R"({"email":"x@example.org","feedback":"C:\\maths\\"})"},
        {"line breaks", "x", "one\ntwo\r\n\tthree", R"({"email":"x","feedback":"one\ntwo\r\n\tthree"})"},
        {"control bytes", "x", std::string("a\x01z\0", 4), R"({"email":"x","feedback":"a\u0001z\u0000"})"},
        {"emoji and accents", "zoë@example.org", "I ❤️ maths 😀", R"({"email":"zoë@example.org","feedback":"I ❤️ maths 😀"})"},
        {"malformed as sent", "not an address", "  ", R"({"email":"not an address","feedback":"  "})"},
        // A byte that is not UTF-8 cannot be written as JSON: it goes as U+FFFD, not as a failure.
        {"not UTF-8", "x", "bad \xff byte", "{\"email\":\"x\",\"feedback\":\"bad \xEF\xBF\xBD byte\"}"},
    };
    RecordingServer server;
    Manager(server.base());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t before = server.requests().size();
        EXPECT_EQ(SendAndWait(c.email, c.feedback).successes, 1);
        ASSERT_EQ(server.requests().size(), before + 1);
        EXPECT_EQ(server.requests().back().body, c.body);
    }
}

// A redirect is not followed, so the message never reached the service: a failure, not a success.
TEST_F(Feedback, AnErrorStatusOrARedirectRunsErrorOnceAsAnHttpError) {
    RecordingServer server;
    server.SetReply([](const httplib::Request& request, httplib::Response& response, RecordingServer&) {
        for (int status : {301, 404})
            if (request.body.find(std::to_string(status)) != std::string::npos) response.status = status;
        if (response.status == 301) response.set_header("Location", "/elsewhere");
        else if (response.status != 404) response.status = 500;
        response.set_content("no luck", "text/plain");
    });
    Manager(server.base());
    struct Case {
        int status;
        const char* reason;
    };
    for (Case c : {Case{404, "Not Found"}, Case{500, "Internal Server Error"}, Case{301, "Moved Permanently"}}) {
        SCOPED_TRACE(c.status);
        const std::size_t before = server.requests().size();
        Outcome outcome = SendAndWait("a@example.org", std::to_string(c.status));
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_TRUE(outcome.error.isHttpError);
        EXPECT_FALSE(outcome.error.isNetworkError);
        EXPECT_EQ(outcome.error.statusCode, c.status);
        EXPECT_EQ(outcome.error.serverMessage, c.reason);
        EXPECT_EQ(outcome.error.response, "no luck");
        EXPECT_THAT(outcome.error.message, HasSubstr(std::to_string(c.status)));
        EXPECT_EQ(server.requests().size(), before + 1);
    }
}

TEST_F(Feedback, AnUnansweredConnectionIsOneNetworkError) {
    Manager("http://127.0.0.1:" + std::to_string(feedback_test::ClosedPort()));
    ExpectOneNetworkError(SendAndWait("a@example.org", "hello"));
}

TEST_F(Feedback, AReplyThatIsNotHttpIsOneNetworkError) {
    feedback_test::GarbageServer server;
    Manager(server.base());
    ExpectOneNetworkError(SendAndWait("a@example.org", "hello"));
}

TEST_F(Feedback, AnAnswerAfterTheTimeOutIsOneNetworkError) {
    RecordingServer server;
    server.SetReply([](const httplib::Request&, httplib::Response& response, RecordingServer& self) {
        self.WaitForGate();
        response.set_content("too late", "text/plain");
    });
    Manager(server.base(), 0.3);
    Outcome outcome = SendAndWait("a@example.org", "hello");
    ExpectOneNetworkError(outcome);
    EXPECT_THAT(outcome.error.message, HasSubstr("timed out"));
    EXPECT_TRUE(outcome.error.isTimeout);
    server.OpenGate();
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(outcome.successes + outcome.errors, 1);
}

TEST_F(Feedback, ASelfSignedCertificateIsRefusedUnlessItsBundleIsTrusted) {
    fs::path folder = fs::temp_directory_path() / ("fs-feedback-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    feedback_test::SelfSignedCertificate certificate(folder);
    RecordingServer server(certificate.certFile, certificate.keyFile);
    Manager(server.base());

    Outcome refused = SendAndWait("a@example.org", "hello");
    ExpectOneNetworkError(refused);
    EXPECT_TRUE(server.requests().empty());

    // What --feedback-ca does for a self-hosted service.
    engine::InstallHttpClient(world, std::make_unique<engine::CurlHttpClient>(engine::CurlHttpClient::Settings{certificate.certFile}));
    Outcome trusted = SendAndWait("a@example.org", "hello");
    EXPECT_EQ(trusted.successes, 1);
    EXPECT_EQ(trusted.errors, 0);
    EXPECT_EQ(server.requests().size(), 1u);
    fs::remove_all(folder);
}

// libcurl is loaded by the first request: without it that request fails, once, saying why.
TEST_F(Feedback, WithoutLibcurlARequestIsOneNetworkErrorThatSaysWhy) {
    RecordingServer server;
    engine::InstallHttpClient(
        world, std::make_unique<engine::CurlHttpClient>(engine::CurlHttpClient::Settings{""}, "libcurl-not-installed.so.4"));
    Manager(server.base());
    Outcome outcome = SendAndWait("a@example.org", "hello");
    ExpectOneNetworkError(outcome);
    EXPECT_THAT(outcome.error.message, HasSubstr("libcurl cannot be loaded"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Feedback, RequestsInFlightCompleteInTheOrderTheyFinish) {
    RecordingServer server;
    server.SetReply([](const httplib::Request& request, httplib::Response& response, RecordingServer& self) {
        if (request.body.find("first") != std::string::npos) self.WaitForGate();
        response.set_content("ok", "text/plain");
    });
    Manager(server.base());
    std::vector<std::string> order;
    auto send = [&](const std::string& text) {
        VantreFeedbackManager::Instance()->SendFeedback(
            "a@example.org", text, [&order, text](const HttpResponse&) { order.push_back(text); },
            [&order, text](const HttpRequestError&) { order.push_back(text + " failed"); });
    };
    send("first");
    send("second");
    EXPECT_TRUE(StepUntil([&] { return !order.empty(); }));
    server.OpenGate();
    EXPECT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(Feedback, AnExceptionInSuccessIsLoggedAndDoesNotReachError) {
    RecordingServer server;
    Manager(server.base());
    int errors = 0;
    bool ran = false;
    VantreFeedbackManager::Instance()->SendFeedback(
        "a@example.org", "hello",
        [&ran](const HttpResponse&) {
            ran = true;
            throw std::runtime_error("the popup is gone");
        },
        [&errors](const HttpRequestError&) { ++errors; });
    EXPECT_TRUE(StepUntil([&] { return ran; }));
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the popup is gone"));
}

TEST_F(Feedback, TheServiceAddressMustBeHttpsOrStayOnThisMachine) {
    struct Case {
        std::string address;
        bool setUp;
        const char* logged;  // a part of the one line written about it
    };
    const Case cases[] = {
        {"https://feedback.example.org/api", true, nullptr},
        {"https://feedback.example.org:8443/", true, nullptr},
        {"http://127.0.0.1:8080", true, nullptr},
        {"http://127.45.6.7", true, nullptr},
        {"http://[::1]:9000/x", true, nullptr},
        {"HTTP://LocalHost:1234", true, nullptr},
        {"", false, "no service address"},
        {"http://feedback.example.org", false, "plain http is only accepted to this machine"},
        {"http://127.0.0.1.example.org", false, "plain http"},
        {"http://128.0.0.1", false, "plain http"},
        {"ftp://127.0.0.1", false, "only https"},
        {"feedback.example.org", false, "refused"},
        {"not an address at all", false, "refused"},
        {"https://user:secret@feedback.example.org", false, "user name or password"},
        {"https://feedback.example.org/api?key=1", false, "query"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::size_t before = log.entries.size();
        VantreFeedbackManager& manager = Manager(c.address);
        EXPECT_EQ(manager.IsSetUp(), c.setUp);
        if (c.logged) {
            ASSERT_EQ(log.entries.size(), before + 1);
            EXPECT_THAT(log.entries.back().text, HasSubstr(c.logged));
            EXPECT_EQ(log.entries.back().level, c.address.empty() ? LogLevel::Info : LogLevel::Error);
        } else {
            EXPECT_EQ(log.entries.size(), before);
        }
        world.DestroyImmediate(&manager.gameObject());
    }
}

TEST_F(Feedback, FeedbackThatIsNotSetUpSendsNothingAndReportsAnErrorLater) {
    RecordingServer server;
    Manager("http://feedback.example.org");  // refused
    Outcome outcome;
    Send(outcome, "a@example.org", "hello");
    EXPECT_FALSE(outcome.done());  // not from inside the call
    EXPECT_TRUE(StepUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_THAT(outcome.error.message, HasSubstr("not set up"));
    EXPECT_FALSE(log.Contains("a@example.org"));
}

}  // namespace
