#pragma once

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// Thrown when code reaches through a Ref whose target is gone; the engine catches it around
// every call-back, logs it, and carries on with the frame.
class MissingReferenceError : public std::logic_error {
public:
    MissingReferenceError() : std::logic_error("the object behind this reference has been destroyed") {}
};

// A non-owning handle to an Object. Tests false once its target is destroyed, compares by
// identity. Main thread only: copying it is two pointer copies and a counter increment.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), token_(target ? target->Token() : nullptr) { Hold(); }
    Ref(const Ref& other) : ptr_(other.ptr_), token_(other.token_) { Hold(); }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), token_(other.token_) {
        other.ptr_ = nullptr;
        other.token_ = nullptr;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Raw()), token_(other.RawToken()) {
        Hold();
    }
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Ref copy(other);
            Swap(copy);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref moved(std::move(other));
        Swap(moved);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Release();
        ptr_ = nullptr;
        token_ = nullptr;
        return *this;
    }

    // The target while it is alive, nullptr otherwise.
    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return token_ && token_->alive; }
    T* operator->() const {
        if (!*this) throw MissingReferenceError();
        return ptr_;
    }
    T& operator*() const { return *operator->(); }

    // Identity, whether alive or not.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(token_) == static_cast<const void*>(other.RawToken());
    }
    bool operator==(const T* other) const {
        return other ? token_ == other->Token() : !*this;
    }
    // A destroyed target counts as null, as a freshly empty handle does.
    bool operator==(std::nullptr_t) const { return !*this; }

    // For the engine and conversions: no liveness check.
    T* Raw() const { return ptr_; }
    LifeToken* RawToken() const { return token_; }

private:
    void Hold() {
        if (token_) ++token_->holders;
    }
    void Release() {
        if (token_ && --token_->holders == 0) delete token_;
    }
    void Swap(Ref& other) {
        std::swap(ptr_, other.ptr_);
        std::swap(token_, other.token_);
    }

    T* ptr_ = nullptr;
    LifeToken* token_ = nullptr;
};

// Dynamic cast between handles; empty when the target is not a U or is gone.
template <typename U, typename T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
