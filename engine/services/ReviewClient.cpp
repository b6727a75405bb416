/*
 * Answers both review steps on a desktop with an operation made by Completed and carrying
 * kNoStore; the request's info pointer is null, so there is no token to launch with.
 */
#include "engine/services/ReviewClient.h"

namespace engine {

namespace {
class DesktopReviewClient : public ReviewClient {
public:
    AsyncOp<ReviewFlowResult> RequestReviewFlow() override {
        return AsyncOp<ReviewFlowResult>::Completed({DesktopReviewService::kNoStore, nullptr});
    }
    AsyncOp<int> LaunchReviewFlow(const ReviewInfo&) override {
        return AsyncOp<int>::Completed(DesktopReviewService::kNoStore);
    }
};
}  // namespace

std::unique_ptr<ReviewClient> DesktopReviewService::CreateClient() { return std::make_unique<DesktopReviewClient>(); }

}  // namespace engine
