/*
 * Decides where preferences, data, content and the feedback address come from, and assembles a
 * world from a set of options. The lookups try their sources in a fixed order and take the first
 * that applies, with a built-in value or the current directory as the last resort. ConfigureWorld
 * ties them together: it registers services on the world, earlier ones feeding later ones, and
 * Content and the world's FeedbackAddress read them back. Content dereferences its service without
 * a check, so it may be called only once ConfigureWorld has installed the library.
 */
#include "app/App.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "app/content/ContentLibrary.h"
#include "app/scenes/RoundFeel.h"
#include "app/scenes/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/layout/ScreenLayoutBinding.h"
#include "game/localization/GameTexts.h"

#ifndef FACTSPRINT_CONTENT_DIR
#define FACTSPRINT_CONTENT_DIR "content"
#endif
#ifndef FACTSPRINT_FEEDBACK_URL
#define FACTSPRINT_FEEDBACK_URL ""
#endif

namespace app {

namespace fs = std::filesystem;

// An empty variable counts as unset. With XDG_DATA_HOME=/d the data folder is /d/factsprint;
// without it and with HOME=/home/u it is /home/u/.local/share/factsprint. Only the path is built;
// no folder is created.
static fs::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v) / "factsprint";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / fallback / "factsprint";
    return fs::current_path() / "factsprint";
}

// A given profile replaces the XDG lookup as it stands, with no factsprint subfolder, so
// preferences and data then share one folder.
fs::path ConfigFolder(const Options& options) {
    return options.profile.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : fs::path(options.profile);
}

fs::path DataFolder(const Options& options) {
    return options.profile.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : fs::path(options.profile);
}

// An installed copy keeps its content in ../share/factsprint beside its bin folder, wherever
// the prefix is (/usr, /usr/local, a DESTDIR, a user's ~/.local).
static fs::path InstalledContentFolder() {
    // A binary at /usr/bin/x drops two components to /usr and looks for /usr/share/factsprint. The
    // error_code overloads turn a missing link or folder into an empty path instead of an
    // exception, and ContentFolder then goes on to its next source.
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
    // Tests whether the option was given, not what it holds: an empty --feedback-url still
    // overrides the environment and the built-in address.
    if (options.feedbackUrl) return *options.feedbackUrl;
    if (const char* v = std::getenv("FACTSPRINT_FEEDBACK_URL"); v && *v) return v;
    return FACTSPRINT_FEEDBACK_URL;
}

const std::string& FeedbackAddress(const engine::World& world) {
    // Static because a reference is returned: a world without the setting still needs a string
    // that outlives the call.
    static const std::string none;
    const FeedbackSetting* setting = world.Service<FeedbackSetting>();
    return setting ? setting->address : none;
}

// Generated from content/layouts at build time.
const std::map<std::string, std::string>& BuiltInLayouts();

ContentLibrary& Content(engine::World& world) { return *world.Service<ContentLibrary>(); }

std::optional<std::string> BuiltInLayout(const std::string& name) {
    auto found = BuiltInLayouts().find(name);
    if (found == BuiltInLayouts().end()) return std::nullopt;
    return found->second;
}

void ConfigureWorld(engine::World& world, const Options& options) {
    world.log().AddSink(std::make_shared<engine::ConsoleLogSink>());
    // Without a seed the world keeps the random source it already has.
    if (options.seed) world.SetRandom(std::make_unique<engine::DefaultRandom>(*options.seed));
    world.appInfo().developmentBuild = options.dev;
    MotionOffForRun() = options.reduceMotion;
    world.screen().SetSize(options.width, options.height);
    const auto& inset = options.safeArea;
    world.screen().SetSafeAreaInsets(inset[0], inset[1], inset[2], inset[3]);
    world.screen().SetDpi(options.dpi);
    world.SetService(std::make_unique<FeedbackSetting>(FeedbackSetting{FeedbackAddress(options)}));
    InstallPlatformServices(world, options);
    engine::UISystem::Install(world);
    world.AddSystem(std::make_unique<engine::LayoutSystem>());

    const fs::path content = ContentFolder(options);
    world.log().Info("Content: from " + content.string());
    // Installed before the art is read, so if LoadFolder throws, the ContentLibrary below still
    // gets a valid pointer and start-up goes on with an error in the log.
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
    auto* texts = world.SetService(std::make_unique<GameTexts>());
    // Copies the strings loaded so far, so LoadStrings has to run before this loop.
    for (const std::string& key : library->StringKeys()) texts->Set(key, library->String(key));
    library->LoadGameModes(content / "gamemodes");
    // These sheets come from the data folder, not the content folder, so they follow --profile
    // rather than --content.
    library->LoadMySheets(DataFolder(options) / "sheets");

    auto layouts = std::make_unique<LayoutFiles>();
    layouts->folder = content / "layouts";
    layouts->watch = options.dev;
    layouts->builtIn = BuiltInLayout;
    world.SetService(std::move(layouts));

    RegisterScenes(world);
}

const char* FirstScene() { return "Boot"; }

}  // namespace app
