#pragma once

#include <string>

#include "engine/services/AnalyticsClient.h"
#include "game/core/GameMode.h"
#include "game/core/Singleton.h"

// Reports the player's menu choices as events, and is the app's first step: it waits for the
// analytics client's readiness check, switches collection on or off, then loads SceneToLoad.
class Analytics : public VantreStandardClasses::Singleton<Analytics> {
public:
    static constexpr const char* EVENT_AppMode_Selected = "app_mode_selected";
    static constexpr const char* PARAM_AppMode_Name = "app_mode_name";
    static constexpr const char* EVENT_GameMode_Selected = "game_mode_selected";
    static constexpr const char* PARAM_GameMode_Name = "game_mode_name";
    static constexpr const char* EVENT_SubGame_Selected = "sub_game_selected";
    static constexpr const char* PARAM_SubGame_Code_And_Name = "sub_game_code_and_name";

    engine::AnalyticsApp App;
    bool AnalyticsEnabled = false;
    std::string SceneToLoad = "Start";
    std::string Spacer = "---";

    void LogAppModeSelected(AppMode appMode);
    void LogGameModeSelected(GameMode gameMode);
    void LogSubGameSelected(const std::string& subGameCode, const std::string& subGameName);

protected:
    void Awake() override;
    void Start() override;

private:
    void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);
    void InitializeAnalytics();
    engine::Routine WaitForDependencies();
    engine::AnalyticsClient* Client() const;
};
