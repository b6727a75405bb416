/*
 * Drives ReviewPromptManager against a fake store that counts requests and launches, with the
 * round counter kept in the world's preferences. A trigger raises the counter; at the limit the
 * manager asks the store for a review flow, and launches it if the request succeeded. The session
 * flag then holds back further prompts. The last test checks the desktop store by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/telemetry/ReviewPromptManager.h"

using engine::World;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
const std::string kKey = AppReviewPromptData::NumberOfRoundsCompletedPromptKey;

// A store whose two steps succeed or fail as told, completing a frame after they are asked.
struct FakeStore : engine::ReviewService {
    int requestError = 0;
    int requests = 0;
    int launches = 0;
    World* world = nullptr;

    struct Client : engine::ReviewClient {
        FakeStore* store;
        explicit Client(FakeStore* s) : store(s) {}
        engine::AsyncOp<engine::ReviewFlowResult> RequestReviewFlow() override {
            ++store->requests;
            engine::AsyncOp<engine::ReviewFlowResult> op;
            int error = store->requestError;
            // The result is posted to the main thread, so it arrives in a later world step and not
            // inside the call. The lambda's copy of op completes the one returned, and the error
            // is the one set at the time of the request.
            store->world->mainThread().Post([op, error]() mutable {
                op.Complete({error, error == 0 ? std::make_shared<engine::ReviewInfo>() : nullptr});
            });
            return op;
        }
        engine::AsyncOp<int> LaunchReviewFlow(const engine::ReviewInfo&) override {
            ++store->launches;
            // The launch is complete on return with 0, so requestError alone decides whether a
            // flow fails.
            return engine::AsyncOp<int>::Completed(0);
        }
    };
    std::unique_ptr<engine::ReviewClient> CreateClient() override { return std::make_unique<Client>(this); }
};

class ReviewPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_unique<FakeStore>();
        s->world = &world;
        store = s.get();
        world.SetService<engine::ReviewService>(std::move(s));
    }
    // The extra frames let the posted request result arrive and the launch follow before the test
    // looks at the counts.
    void Trigger(int limit = 5, bool reset = true) {
        ReviewPromptManager::Instance()->TriggerReviewByNavigationCount(kKey, limit, reset);
        for (int i = 0; i < 3; ++i) world.Step(kFrame);
    }
    World world;
    FakeStore* store = nullptr;
};
}  // namespace

TEST_F(ReviewPrompt, CountsUpToTheLimitThenRequestsOnceAndResets) {
    world.prefs().SetInt(kKey, 3);
    Trigger();
    EXPECT_EQ(world.prefs().GetInt(kKey), 4);
    EXPECT_EQ(store->requests, 0);
    Trigger();
    EXPECT_EQ(store->requests, 1);
    EXPECT_EQ(store->launches, 1);
    EXPECT_EQ(world.prefs().GetInt(kKey), 0);
    EXPECT_TRUE(ReviewPromptManager::PromptedInCurrentSession.Get());
    // Once prompted, a trigger doesn't even count: two more leave the counter at 0, where counting
    // would give 2.
    Trigger();
    Trigger();
    EXPECT_EQ(world.prefs().GetInt(kKey), 0);
    EXPECT_EQ(store->requests, 1);
}

TEST_F(ReviewPrompt, CounterAbsentStartsAtOneAndLimitOneRequestsAtOnce) {
    Trigger();
    EXPECT_EQ(world.prefs().GetInt(kKey, -1), 1);
    World fresh;  // a new run
    auto s = std::make_unique<FakeStore>();
    s->world = &fresh;
    FakeStore* freshStore = s.get();
    fresh.SetService<engine::ReviewService>(std::move(s));
    // Called directly because Trigger steps the fixture's world. Instance() takes no world, yet
    // the request must reach the fresh one's store.
    ReviewPromptManager::Instance()->TriggerReviewByNavigationCount(kKey, 1, true);
    fresh.Step(kFrame);
    fresh.Step(kFrame);
    EXPECT_EQ(freshStore->requests, 1);
}

TEST_F(ReviewPrompt, WithoutResetTheCounterKeepsTheValueThatReachedTheLimit) {
    world.prefs().SetInt(kKey, 4);
    // 4 becomes 5, which meets the limit, and stays 5 because reset is false.
    Trigger(5, false);
    EXPECT_EQ(world.prefs().GetInt(kKey), 5);
    EXPECT_EQ(store->requests, 1);
}

TEST_F(ReviewPrompt, AFailedRequestLaunchesNothingButTheRunCountsAsPrompted) {
    store->requestError = 3;
    world.prefs().SetInt(kKey, 4);
    Trigger();
    EXPECT_EQ(store->requests, 1);
    EXPECT_EQ(store->launches, 0);
    EXPECT_EQ(world.prefs().GetInt(kKey), 0);
    EXPECT_TRUE(ReviewPromptManager::PromptedInCurrentSession.Get());
}

TEST_F(ReviewPrompt, InstanceCreatesExactlyOneManager) {
    auto first = ReviewPromptManager::Instance();
    auto second = ReviewPromptManager::Instance();
    EXPECT_TRUE(first == second);
    std::size_t named = 0;
    // The comparison adds 1 for a root of that name and 0 for others.
    for (std::size_t i = 0; i < world.rootCount(); ++i) named += world.GetRoot(i)->name() == "ReviewPromptManager";
    EXPECT_EQ(named, 1u);
    EXPECT_TRUE(first->gameObject().persistent());
}

TEST(ReviewPromptDesktop, TheDesktopStoreFailsTheRequest) {
    World world;
    world.SetService<engine::ReviewService>(std::make_unique<engine::DesktopReviewService>());
    auto client = world.Service<engine::ReviewService>()->CreateClient();
    auto op = client->RequestReviewFlow();
    ASSERT_TRUE(op.IsDone());
    EXPECT_NE(op.Result().errorCode, 0);
}
