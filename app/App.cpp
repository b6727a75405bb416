#include "app/App.h"

#include <cstdlib>
#include <fstream>

#include "app/content/ContentLibrary.h"
#include "app/scenes/RoundFeel.h"
#include "app/scenes/Scenes.h"
#include "backends/sdl/SdlFrontEnd.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/ProgressStore.h"
#include "engine/services/ReviewClient.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UISystem.h"

#ifndef FACTSPRINT_CONTENT_DIR
#define FACTSPRINT_CONTENT_DIR "content"
#endif
#ifndef FACTSPRINT_FEEDBACK_URL
#define FACTSPRINT_FEEDBACK_URL ""
#endif

namespace app {

namespace fs = std::filesystem;

static fs::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v) / "factsprint";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / fallback / "factsprint";
    return fs::current_path() / "factsprint";
}

fs::path ConfigFolder(const Options& options) {
    return options.profile.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : fs::path(options.profile);
}

fs::path DataFolder(const Options& options) {
    return options.profile.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : fs::path(options.profile);
}

// An installed copy keeps its content in ../share/factsprint beside its bin folder, wherever
// the prefix is (/usr, /usr/local, a DESTDIR, a user's ~/.local).
static fs::path InstalledContentFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return {};
    fs::path folder = self.parent_path().parent_path() / "share" / "factsprint";
    if (!fs::is_directory(folder, error)) return {};
    return folder;
}

fs::path ContentFolder(const Options& options) {
    if (!options.content.empty()) return options.content;
    if (const char* v = std::getenv("FACTSPRINT_CONTENT"); v && *v) return v;
    if (fs::path installed = InstalledContentFolder(); !installed.empty()) return installed;
    // A binary run from its build folder reads the checkout's content.
    return FACTSPRINT_CONTENT_DIR;
}

std::string FeedbackAddress(const Options& options) {
    if (options.feedbackUrl) return *options.feedbackUrl;
    if (const char* v = std::getenv("FACTSPRINT_FEEDBACK_URL"); v && *v) return v;
    return FACTSPRINT_FEEDBACK_URL;
}

const std::string& FeedbackAddress(const engine::World& world) {
    static const std::string none;
    const FeedbackSetting* setting = world.Service<FeedbackSetting>();
    return setting ? setting->address : none;
}

ContentLibrary& Content(engine::World& world) { return *world.Service<ContentLibrary>(); }

void ConfigureWorld(engine::World& world, const Options& options) {
    world.log().AddSink(std::make_shared<engine::ConsoleLogSink>());
    if (options.seed) world.SetRandom(std::make_unique<engine::DefaultRandom>(*options.seed));
    world.appInfo().developmentBuild = options.dev;
    MotionOffForRun() = options.reduceMotion;
    world.SetPrefs(std::make_unique<engine::FilePreferenceStore>(ConfigFolder(options) / "prefs.json", world.log()));
    world.screen().SetSize(options.width, options.height);
    const auto& inset = options.safeArea;
    world.screen().SetSafeAreaInsets(inset[0], inset[1], inset[2], inset[3]);
    world.screen().SetDpi(options.dpi);

    world.SetService<engine::ReviewService>(std::make_unique<engine::DesktopReviewService>());
    world.SetService<engine::AnalyticsClient>(
        std::make_unique<engine::LocalAnalyticsClient>(DataFolder(options), world.mainThread()));
    world.SetService(std::make_unique<FeedbackSetting>(FeedbackSetting{FeedbackAddress(options)}));
    world.SetService<engine::ProgressStore>(
        engine::OpenProgressStore(DataFolder(options) / engine::kProgressFileName, world.log()));
    if (!options.feedbackCa.empty() && !std::ifstream(options.feedbackCa))
        world.log().Error("Feedback: the CA bundle \"" + options.feedbackCa + "\" cannot be read; requests will fail");
    try {
        engine::InstallHttpClient(world, std::make_unique<engine::CurlHttpClient>(
                                             engine::CurlHttpClient::Settings{options.feedbackCa}));
    } catch (const std::exception& e) {
        world.log().Error(std::string("HTTP: ") + e.what());
    }

    // A window brings the desktop's own in place of these.
    world.SetService<engine::Clipboard>(std::make_unique<engine::MemoryClipboard>());
    world.SetService<engine::TextInput>(std::make_unique<engine::HeadlessTextInput>());
    engine::UISystem::Install(world);
    world.AddSystem(std::make_unique<engine::LayoutSystem>());
    // Text is measured with the fonts it is drawn with, window or not.
    backends::InstallFontMetrics(world);

    const fs::path content = ContentFolder(options);
    world.log().Info("Content: from " + content.string());
    auto* sprites = world.SetService<engine::SpriteLibrary>(std::make_unique<engine::SpriteLibrary>(&world.log()));
    try {
        sprites->LoadFolder(content / "art");
    } catch (const std::exception& e) {
        world.log().Error(std::string("Content: ") + e.what());
    }
    auto* library = world.SetService<ContentLibrary>(std::make_unique<ContentLibrary>(world.log(), sprites));
    library->LoadSounds(content / "sounds");
    library->LoadLanguages(content / "languages.json");
    library->LoadStrings(content / "strings");
    library->LoadGameModes(content / "gamemodes");

    RegisterScenes(world);
}

const char* FirstScene() { return "Boot"; }

}  // namespace app
