#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"

namespace VantreStandardClasses {

// Base of components of which one instance serves the whole app. The first instance created
// registers; a later one destroys its own component (its object and other components stay).
// Instance never searches and never creates. Deriving classes that override Awake or OnDestroy
// call Singleton<T>::Awake / OnDestroy within theirs.
template <typename T>
class Singleton : public engine::Component {
public:
    // The registered instance, or an empty reference (which also reads empty once destroyed).
    static engine::Ref<T> Instance() { return instance.Get(); }
    static bool IsInitialized() { return static_cast<bool>(instance.Get()); }

protected:
    void Awake() override {
        if (instance.Get()) {
            world().Destroy(this);
            return;
        }
        instance = engine::Ref<T>(static_cast<T*>(this));
    }

    void OnDestroy() override {
        if (instance.Get() == static_cast<const T*>(this)) instance = engine::Ref<T>();
    }

    static inline engine::WorldStatic<engine::Ref<T>> instance;
};

}  // namespace VantreStandardClasses
