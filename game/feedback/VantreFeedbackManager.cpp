/*
 * Checks the service address in Awake, then turns each feedback into one HTTP request. Awake must
 * run before SendFeedback can use the network, since it alone sets _addressAccepted. SendFeedback
 * either sends a request and routes its result to one call-back or, when not set up, queues an
 * error on the main thread.
 */
#include "game/feedback/VantreFeedbackManager.h"

#include <stdexcept>

#include "engine/core/Failure.h"
#include "engine/core/World.h"
#include "game/feedback/FeedbackData.h"

VantreFeedbackManager::VantreFeedbackManager(std::string baseAddress, double timeoutSeconds)
    : CLOUD_FUNCTION_FEEDBACK_BASE(std::move(baseAddress)), _timeoutSeconds(timeoutSeconds) {}

void VantreFeedbackManager::Awake() {
    Singleton<VantreFeedbackManager>::Awake();
    // The base Awake leaves a duplicate unregistered; it stops here, before marking the object
    // persistent or logging about the setup.
    if (Instance().Get() != this) return;
    gameObject().MarkPersistent();

    engine::ServiceAddressCheck check = engine::CheckServiceAddress(CLOUD_FUNCTION_FEEDBACK_BASE);
    if (!check.problem.empty()) {
        world().log().Error("Feedback is not set up: the service address \"" + CLOUD_FUNCTION_FEEDBACK_BASE +
                            "\" is refused: " + check.problem);
    } else if (check.address.empty()) {
        world().log().Info("Feedback is not set up: no service address is configured");
    } else if (!world().Service<engine::HttpClient>()) {
        world().log().Error("Feedback is not set up: there is no HTTP client");
    }
    // The checked form replaces the configured text, and SendFeedback builds its URL from it.
    CLOUD_FUNCTION_FEEDBACK_BASE = check.address;
    _addressAccepted = !check.address.empty();
}

// The client is looked up on each call, while the address result is the one Awake stored.
bool VantreFeedbackManager::IsSetUp() const { return _addressAccepted && world().Service<engine::HttpClient>(); }

void VantreFeedbackManager::SendFeedback(const std::string& senderEmail, const std::string& feedback,
                                         SuccessCallback success, ErrorCallback error) {
    // Refused up front, because calling an empty std::function later would throw
    // std::bad_function_call during completion.
    if (!success || !error) throw std::invalid_argument("SendFeedback needs both a success and an error call-back");

    if (!IsSetUp()) {
        // Nothing leaves the machine; the caller still hears back later, as from a real request.
        engine::HttpRequestError notSetUp;
        notSetUp.message = "Feedback is not set up: no usable service address";
        world().mainThread().Post([error = std::move(error), notSetUp] { error(notSetUp); });
        return;
    }

    engine::HttpRequest request;
    request.url = CLOUD_FUNCTION_FEEDBACK_BASE + "/sendUserFB";
    request.method = "POST";
    request.timeoutSeconds = _timeoutSeconds;
    request.body = FeedbackData(senderEmail, feedback).ToJson();
    request.contentType = "application/json";
    world().log().Info(request.body);

    engine::AsyncOp<engine::HttpResult> sent = world().Service<engine::HttpClient>()->Send(std::move(request));
    // The handler owns both call-backs and does not capture this, so its code does not depend on
    // the manager still existing.
    sent.OnComplete([success = std::move(success), error = std::move(error)](const engine::HttpResult& result) {
        if (result.error) {
            error(*result.error);
            return;
        }
        try {
            success(result.response);
        } catch (...) {
            engine::ReportFailure("VantreFeedbackManager's success call-back", std::current_exception());
        }
    });
}
