#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Failure.h"

namespace engine {

using ListenerId = std::uint64_t;

// An event with any number of listeners, called in the order they were added.
// Adding or removing a listener while the event is being raised is safe and takes effect from the
// next raise: the raise under way calls exactly the listeners present when it began.
// A listener that throws is logged and the remaining listeners still run.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) {
        Entry e{nextId_++, nullptr, {}, std::move(fn)};
        ListenerId id = e.id;
        if (raising_ > 0) pendingAdds_.push_back(std::move(e));
        else entries_.push_back(std::move(e));
        return id;
    }

    // A member function on an object; it can be removed again by the same pair.
    template <typename T>
    ListenerId AddListener(T* object, void (T::*method)(Args...)) {
        Entry e{nextId_++, object, MethodKey(method), [object, method](Args... args) { (object->*method)(args...); }};
        ListenerId id = e.id;
        if (raising_ > 0) pendingAdds_.push_back(std::move(e));
        else entries_.push_back(std::move(e));
        return id;
    }

    // Removing a listener that was never added, or was removed already, changes nothing.
    void RemoveListener(ListenerId id) {
        Remove([id](const Entry& e) { return e.id == id; });
    }
    template <typename T>
    void RemoveListener(T* object, void (T::*method)(Args...)) {
        auto key = MethodKey(method);
        const void* obj = object;
        // Only the most recently added matching listener goes, as with delegate removal.
        Remove([obj, key](const Entry& e) { return e.object == obj && e.method == key; }, true);
    }
    void RemoveAllListeners() {
        if (raising_ > 0) clearPending_ = true;
        else entries_.clear();
        pendingAdds_.clear();
    }

    std::size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            try {
                entries_[i].fn(args...);
            } catch (...) {
                ReportFailure("an event listener", std::current_exception());
            }
        }
        if (--raising_ == 0) ApplyPending();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        const void* object;
        std::pair<const void*, std::size_t> method;
        Listener fn;
    };

    template <typename M>
    static std::pair<const void*, std::size_t> MethodKey(M method) {
        // Member pointers have no portable ordering; compare their bytes.
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        const void* words[2] = {nullptr, nullptr};
        std::memcpy(words, &method, sizeof(M));
        return {words[0], reinterpret_cast<std::size_t>(words[1])};
    }

    template <typename Pred>
    void Remove(Pred pred, bool lastOnly = false) {
        if (raising_ > 0) {
            // Listeners added in this raise can go at once; the others after it.
            auto it = std::find_if(pendingAdds_.rbegin(), pendingAdds_.rend(), pred);
            if (it != pendingAdds_.rend()) {
                pendingAdds_.erase(std::next(it).base());
                return;
            }
            pendingRemovals_.push_back([pred, lastOnly](std::vector<Entry>& v) { RemoveFrom(v, pred, lastOnly); });
            return;
        }
        RemoveFrom(entries_, pred, lastOnly);
    }

    template <typename Pred>
    static void RemoveFrom(std::vector<Entry>& v, Pred pred, bool lastOnly) {
        if (lastOnly) {
            auto it = std::find_if(v.rbegin(), v.rend(), pred);
            if (it != v.rend()) v.erase(std::next(it).base());
        } else {
            v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
        }
    }

    void ApplyPending() {
        if (clearPending_) {
            entries_.clear();
            clearPending_ = false;
        }
        for (auto& removal : pendingRemovals_) removal(entries_);
        pendingRemovals_.clear();
        for (auto& e : pendingAdds_) entries_.push_back(std::move(e));
        pendingAdds_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pendingAdds_;
    std::vector<std::function<void(std::vector<Entry>&)>> pendingRemovals_;
    ListenerId nextId_ = 1;
    int raising_ = 0;
    bool clearPending_ = false;
};

}  // namespace engine
