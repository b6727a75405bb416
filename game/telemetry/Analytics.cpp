/*
 * Holds back the next scene until the analytics client has answered its readiness check, then sets
 * collection on or off and loads that scene. The public Log methods each pair a fixed event name
 * with one text and go through LogEvent, which sends it or only logs it. AnalyticsEnabled joins
 * the two halves: it starts false, so events before a successful check are only logged.
 */
#include "game/telemetry/Analytics.h"

#include "engine/core/World.h"

engine::AnalyticsClient* Analytics::Client() const { return world().Service<engine::AnalyticsClient>(); }

void Analytics::Awake() {
    Singleton<Analytics>::Awake();
    gameObject().MarkPersistent();
}

void Analytics::Start() { StartRoutine(WaitForDependencies()); }

engine::Routine Analytics::WaitForDependencies() {
    engine::AnalyticsClient* client = Client();
    // With no client this value stands, so the error branch below runs and the app goes on without
    // analytics.
    engine::AnalyticsStatus status = engine::AnalyticsStatus::UnavailableMissing;
    if (client) {
        auto check = client->CheckDependencies();
        co_await engine::Await(check);
        status = check.Result();
    }
    if (status == engine::AnalyticsStatus::Available) {
        App = client->DefaultApp();
        AnalyticsEnabled = true;
    } else {
        world().log().Error(std::string("Could not resolve all analytics dependencies: ") + engine::AnalyticsStatusName(status));
        AnalyticsEnabled = false;
    }
    // Both outcomes must come here, because InitializeAnalytics also loads the next scene.
    InitializeAnalytics();
}

void Analytics::InitializeAnalytics() {
    if (auto client = Client()) client->SetAnalyticsCollectionEnabled(AnalyticsEnabled);
    world().log().Info(std::string("ANALYTICS: Set analytics collection enabled: ") + (AnalyticsEnabled ? "True" : "False"));
    world().scenes().LoadScene(SceneToLoad);
}

void Analytics::LogEvent(const std::string& eventName, const std::string& parameterName,
                         const std::string& parameterValue) {
    const char* prefix = "DEBUG: Event Name: ";
    auto client = Client();
    // Sending needs a release build, collection enabled and a client; otherwise the event is only
    // logged, under the DEBUG prefix.
    if (!world().appInfo().developmentBuild && AnalyticsEnabled && client) {
        client->LogEvent(eventName, parameterName, parameterValue);
        prefix = "ANALYTICS: Event Name: ";
    }
    world().log().Info(prefix + eventName + ", Parameter Name: " + parameterName + ", Parameter Value: " + parameterValue);
}

void Analytics::LogAppModeSelected(AppMode appMode) {
    LogEvent(EVENT_AppMode_Selected, PARAM_AppMode_Name, AppModeName(appMode));
}

void Analytics::LogGameModeSelected(GameMode gameMode) {
    LogEvent(EVENT_GameMode_Selected, PARAM_GameMode_Name, GameModeName(gameMode));
}

void Analytics::LogSubGameSelected(const std::string& subGameCode, const std::string& subGameName) {
    // With the default Spacer, code "A1" and name "Sums" go out as "A1---Sums".
    LogEvent(EVENT_SubGame_Selected, PARAM_SubGame_Code_And_Name, subGameCode + Spacer + subGameName);
}
