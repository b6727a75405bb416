/*
 * Turns the engine's lifecycle calls into text that tests can compare with an expected order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

// A component that writes every lifecycle call to a shared journal: "A.Awake", "A.Update"...
class Recorder : public engine::Component {
public:
    // Not owned. It must outlive the component, which still writes to it while being destroyed.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool throwInUpdate = false;

    void Log(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
};

// The fields are set after AddComponent returns, so a hook that runs inside that call is not
// recorded; a build scope holds Awake back until they are set.
inline Recorder* AddRecorder(engine::GameObject* go, std::vector<std::string>& journal, std::string label) {
    auto r = go->AddComponent<Recorder>();
    r->journal = &journal;
    r->label = std::move(label);
    return r;
}
