#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main thread at the start of the next frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far; work posted while draining waits for the next drain.
    void Drain();
    bool Empty() const;
    // Called on the posting thread after each Post, so a loop asleep between frames can wake
    // (the windowed front-end pushes an event). Set it before other threads post.
    void OnPost(std::function<void()> notify);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    std::function<void()> notify_;
};

}  // namespace engine
