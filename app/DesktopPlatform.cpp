// The desktop's services: a preference file, local analytics, the SQLite progress store, curl
// for HTTPS, and text measured with the fonts the SDL backend draws with.
#include <fstream>

#include "app/App.h"
#include "backends/sdl/SdlFrontEnd.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/ProgressStore.h"
#include "engine/services/ReviewClient.h"

namespace app {

void InstallPlatformServices(engine::World& world, const Options& options) {
    world.SetPrefs(std::make_unique<engine::FilePreferenceStore>(ConfigFolder(options) / "prefs.json", world.log()));
    world.SetService<engine::ReviewService>(std::make_unique<engine::DesktopReviewService>());
    world.SetService<engine::AnalyticsClient>(
        std::make_unique<engine::LocalAnalyticsClient>(DataFolder(options), world.mainThread()));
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
    // Text is measured with the fonts it is drawn with, window or not.
    backends::InstallFontMetrics(world);
}

}  // namespace app
