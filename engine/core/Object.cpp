/*
 * Pairs each object with a counted token, deleted by its last holder, and an id from an
 * unsynchronised counter.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t nextObjectId = 1;
}

Object::Object() : token_(new LifeToken), id_(nextObjectId++) {}

Object::~Object() {
    token_->alive = false;
    if (--token_->holders == 0) delete token_;
}

}  // namespace engine
