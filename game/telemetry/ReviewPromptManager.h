#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"
#include "engine/services/ReviewClient.h"

struct AppReviewPromptData {
    static constexpr const char* NumberOfRoundsCompletedPromptKey = "AppReviewPrompt_NumberOfRoundsCompleted";
    static constexpr int NumberOfRoundsCompletedForPrompt = 5;
};

// Whatever shows a review prompt.
class iReviewPrompt {
public:
    virtual ~iReviewPrompt() = default;
    // Starts a request and returns at once; the outcome is not reported back.
    virtual void RequestReview() = 0;
};

// Drives the store's in-app review client: request a flow, then launch it.
class AndroidReviewPrompt : public engine::Component, public iReviewPrompt {
public:
    std::unique_ptr<engine::ReviewClient> _reviewManager;
    std::shared_ptr<engine::ReviewInfo> _playReviewInfo;

    void RequestReview() override;

private:
    engine::Routine RequestSequence();
};

// Counts completed rounds across runs and, at the limit, asks for a review once per run.
class ReviewPromptManager : public engine::Component {
public:
    static inline engine::WorldStatic<engine::Ref<ReviewPromptManager>> instance;
    static inline engine::WorldStatic<bool> PromptedInCurrentSession;

    engine::Ref<AndroidReviewPrompt> reviewPrompt;

    // Finds or creates the manager: never none.
    static engine::Ref<ReviewPromptManager> Instance();

    void TriggerReviewByNavigationCount(const std::string& preferenceKey, int countLimit, bool resetCountAfterRequest);

protected:
    void Awake() override;
};
