#pragma once

#include <memory>
#include <string>

#include "engine/routine/AsyncOp.h"

namespace engine {

// What a store's first review step hands back for the second one.
struct ReviewInfo {
    std::string token;
};

struct ReviewFlowResult {
    int errorCode = 0;  // zero: no error
    std::shared_ptr<ReviewInfo> info;
};

// The app store's in-app review client: request a review flow, then launch it. Both complete
// later, on the main thread. Whether a prompt is shown is the store's decision.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual AsyncOp<ReviewFlowResult> RequestReviewFlow() = 0;
    // Completes with an error code, zero for none.
    virtual AsyncOp<int> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// Makes review clients; a world service. Each request creates a client anew.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::unique_ptr<ReviewClient> CreateClient() = 0;
};

// A desktop has no app store: every request fails with this error code.
class DesktopReviewService : public ReviewService {
public:
    static constexpr int kNoStore = -1;
    std::unique_ptr<ReviewClient> CreateClient() override;
};

}  // namespace engine
