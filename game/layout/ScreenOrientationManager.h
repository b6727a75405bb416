#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/platform/Screen.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"

namespace VantreScreenOrientationManager {

// What a listener of the orientation watch needs of it.
class IScreenOrientationManager {
public:
    using Listener = std::function<void(engine::ScreenOrientation)>;

    virtual ~IScreenOrientationManager() = default;
    virtual engine::ListenerId AddListener(Listener listener) = 0;
    // Removing a listener that was never added changes nothing.
    virtual void RemoveListener(engine::ListenerId id) = 0;
};

// Watches the platform's screen orientation for the whole app and announces each change.
//
// When first shown it takes the current orientation silently; from then on it samples once a
// frame. A change is stored in the frame it is seen and announced one frame later, and the
// announcing frame takes no sample. Any difference is a change: landscape left to landscape
// right, or to and from unknown. A listener that throws is logged; the watch goes on.
class ScreenOrientationManager : public VantreStandardClasses::Singleton<ScreenOrientationManager>,
                                 public IScreenOrientationManager {
public:
    engine::Event<engine::ScreenOrientation> OnScreenOrientationChanged;

    engine::ListenerId AddListener(Listener listener) override;
    void RemoveListener(engine::ListenerId id) override;

    // The last orientation sampled; valid from first shown on.
    engine::ScreenOrientation Orientation() const { return _currentRotation; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Watch();
    void RaiseChanged();

    engine::ScreenOrientation _currentRotation = engine::ScreenOrientation::Unknown;
};

}  // namespace VantreScreenOrientationManager
