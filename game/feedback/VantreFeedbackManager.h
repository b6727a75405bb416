#pragma once

#include <functional>
#include <string>

#include "engine/services/HttpClient.h"
#include "game/core/Singleton.h"

// Sends a user's e-mail address and feedback text to the feedback service as one JSON POST and
// reports the outcome through two call-backs. It shows nothing and keeps nothing.
//
//   if (auto feedback = VantreFeedbackManager::Instance(); feedback && feedback->IsSetUp())
//       feedback->SendFeedback(email, text,
//           [](const engine::HttpResponse& response) { ... },
//           [](const engine::HttpRequestError& error) { ... });
class VantreFeedbackManager : public VantreStandardClasses::Singleton<VantreFeedbackManager> {
public:
    using SuccessCallback = std::function<void(const engine::HttpResponse&)>;
    using ErrorCallback = std::function<void(const engine::HttpRequestError&)>;

    static constexpr double kTimeoutSeconds = 10;

    // baseAddress: the service's https address (plain http only to this machine); empty when the
    // app has none, and then feedback is not set up.
    explicit VantreFeedbackManager(std::string baseAddress = {}, double timeoutSeconds = kTimeoutSeconds);

    // Returns at once. Later, on the main thread, exactly one of the two runs: success with the
    // response, or error with the request error (an HTTP error status, no answer, a time-out, or
    // feedback not set up). An exception thrown by success is logged; it does not reach error.
    // Both call-backs are required (std::invalid_argument otherwise).
    void SendFeedback(const std::string& senderEmail, const std::string& feedback, SuccessCallback success,
                      ErrorCallback error);

    // Whether there is a usable service address and an HTTP client to send with.
    bool IsSetUp() const;

protected:
    void Awake() override;

private:
    std::string CLOUD_FUNCTION_FEEDBACK_BASE;
    double _timeoutSeconds;
    bool _addressAccepted = false;
};
