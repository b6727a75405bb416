/*
 * Counts calls under a stored preference and starts the store's review flow once the count reaches
 * its limit. TriggerReviewByNavigationCount does the counting, and RequestReview starts a routine
 * that asks for a flow, waits, launches it and waits again. Instance() and Awake share the static
 * `instance`, which whichever comes first fills in.
 */
#include "game/telemetry/ReviewPromptManager.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

engine::Ref<ReviewPromptManager> ReviewPromptManager::Instance() {
    if (instance.Get()) return instance.Get();
    engine::World* world = engine::World::Current();
    if (!world) return {};
    instance = engine::Ref<ReviewPromptManager>(world->FindObjectOfType<ReviewPromptManager>(true));
    if (instance.Get()) return instance.Get();
    auto created = world->CreateObject("ReviewPromptManager")->AddComponent<ReviewPromptManager>();
    instance = engine::Ref<ReviewPromptManager>(created);
    return instance.Get();
}

void ReviewPromptManager::Awake() {
    if (!instance.Get()) {
        instance = engine::Ref<ReviewPromptManager>(this);
        gameObject().MarkPersistent();
    } else if (instance.Get().Get() != this) {
        world().Destroy(&gameObject());
    }
    reviewPrompt = gameObject().AddComponent<AndroidReviewPrompt>();
}

void ReviewPromptManager::TriggerReviewByNavigationCount(const std::string& preferenceKey, int countLimit,
                                                         bool resetCountAfterRequest) {
    // Once a prompt was requested, later calls in the session return before counting.
    if (PromptedInCurrentSession.Get()) return;
    auto& prefs = world().prefs();
    int n = prefs.GetInt(preferenceKey, 0) + 1;
    prefs.SetInt(preferenceKey, n);
    // With a limit of 5, the first four calls store 1 to 4 and return; the fifth stores 5 and goes
    // on to ask.
    if (n < countLimit) return;
    if (reviewPrompt) reviewPrompt->RequestReview();
    PromptedInCurrentSession = true;
    // Without the reset the count stays at the limit, so the first call of a later session asks
    // again.
    if (resetCountAfterRequest) prefs.SetInt(preferenceKey, 0);
}

void AndroidReviewPrompt::RequestReview() { StartRoutine(RequestSequence()); }

engine::Routine AndroidReviewPrompt::RequestSequence() {
    auto* service = world().Service<engine::ReviewService>();
    if (!service) co_return;
    _reviewManager = service->CreateClient();
    auto request = _reviewManager->RequestReviewFlow();
    co_await engine::Await(request);
    // A failure ends the routine quietly, and the caller has already marked the session as
    // prompted.
    if (request.Result().errorCode != 0) co_return;
    _playReviewInfo = request.Result().info;
    if (!_playReviewInfo) co_return;
    auto launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    co_await engine::Await(launch);
    _playReviewInfo.reset();
}
