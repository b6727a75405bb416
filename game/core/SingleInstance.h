#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"

// The game's own single-instance rule: the first registers; a later copy destroys its whole
// object, saying so in the log when `announce`. Returns whether `self` is the registered one.
template <typename T>
bool RegisterOrDestroy(T& self, engine::WorldStatic<engine::Ref<T>>& instance, bool announce = true) {
    if (!instance.Get()) {
        instance = engine::Ref<T>(&self);
        return true;
    }
    self.world().Destroy(&self.gameObject());
    if (announce) self.world().log().Info("This type instance already exists, destroying this");
    return false;
}
