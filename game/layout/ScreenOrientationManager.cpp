#include "game/layout/ScreenOrientationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace VantreScreenOrientationManager {

engine::ListenerId ScreenOrientationManager::AddListener(Listener listener) {
    return OnScreenOrientationChanged.AddListener(std::move(listener));
}

void ScreenOrientationManager::RemoveListener(engine::ListenerId id) { OnScreenOrientationChanged.RemoveListener(id); }

void ScreenOrientationManager::Awake() {
    Singleton<ScreenOrientationManager>::Awake();
    gameObject().MarkPersistent();
}

void ScreenOrientationManager::Start() {
    // A second manager removes itself at the end of its first frame; it must not watch meanwhile.
    if (Instance().Get() != this) return;
    _currentRotation = world().screen().orientation();
    StartRoutine(Watch());
}

engine::Routine ScreenOrientationManager::Watch() {
    for (;;) {
        co_await engine::WatchNextFrame{};
        const engine::ScreenOrientation sampled = world().screen().orientation();
        if (sampled == _currentRotation) continue;
        _currentRotation = sampled;
        co_await engine::NextFrame{};
        RaiseChanged();
    }
}

void ScreenOrientationManager::RaiseChanged() {
    // Each listener's failure is caught and logged by the event itself.
    if (OnScreenOrientationChanged.ListenerCount() > 0) OnScreenOrientationChanged.Invoke(_currentRotation);
}

}  // namespace VantreScreenOrientationManager
