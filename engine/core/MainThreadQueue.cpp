/*
 * Passes work from posting threads to the draining one through two lists swapped under a mutex, so
 * jobs run unlocked and may post more.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Failure.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    // Runs with the mutex held, so the callback must not call this queue: a std::mutex cannot be
    // locked twice by one thread.
    if (notify_) notify_();
}

void MainThreadQueue::OnPost(std::function<void()> notify) {
    std::lock_guard lock(mutex_);
    notify_ = std::move(notify);
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    for (auto& work : running_) {
        try {
            work();
        } catch (...) {
            ReportFailure("main-thread work", std::current_exception());
        }
    }
    running_.clear();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace engine
