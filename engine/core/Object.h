#pragma once

#include <cstdint>

namespace engine {

// Shared between an object and every Ref to it; outlives the object while Refs remain.
struct LifeToken {
    bool alive = true;
    std::uint32_t holders = 1;  // the object itself plus every Ref
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // False once the object has been destroyed, even while its memory is still held.
    bool IsAlive() const { return token_->alive; }
    LifeToken* Token() const { return token_; }
    std::uint64_t InstanceId() const { return id_; }

protected:
    Object();
    void MarkDestroyed() { token_->alive = false; }

private:
    LifeToken* token_;
    std::uint64_t id_;
};

}  // namespace engine
