#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Failure.h"

namespace engine {

struct AsyncStateBase {
    bool done = false;
};

namespace detail {
template <typename T>
struct AsyncState : AsyncStateBase {
    T value{};
    std::vector<std::function<void(const T&)>> continuations;
};
}  // namespace detail

// The result of an operation that completes later, on the main thread. Copies share one state.
// A worker thread never touches it: it posts the completion to the main-thread queue.
template <typename T>
class AsyncOp {
public:
    AsyncOp() : state_(std::make_shared<detail::AsyncState<T>>()) {}

    static AsyncOp Completed(T value) {
        AsyncOp op;
        op.Complete(std::move(value));
        return op;
    }

    bool IsDone() const { return state_->done; }
    const T& Result() const {
        if (!state_->done) throw std::logic_error("the operation has not completed yet");
        return state_->value;
    }

    // Completes the operation once; later calls are ignored. Continuations run here, in order.
    void Complete(T value) {
        if (state_->done) return;
        state_->value = std::move(value);
        state_->done = true;
        auto continuations = std::move(state_->continuations);
        for (auto& fn : continuations) {
            try {
                fn(state_->value);
            } catch (...) {
                ReportFailure("an operation's completion step", std::current_exception());
            }
        }
    }

    // Runs fn with the result when the operation completes, or at once if it has.
    void OnComplete(std::function<void(const T&)> fn) {
        if (state_->done) fn(state_->value);
        else state_->continuations.push_back(std::move(fn));
    }

    const AsyncStateBase* State() const { return state_.get(); }

private:
    std::shared_ptr<detail::AsyncState<T>> state_;
};

}  // namespace engine
