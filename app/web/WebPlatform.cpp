// The browser's services. Preferences live in localStorage; text is measured by the browser.
// What a page cannot have stands in as follows: progress is not recorded (no SQLite: a store
// with recording off) and analytics stay in the page's memory file system for the visit. HTTP
// goes through fetch and read-aloud through the browser's speech. A run under node (the
// automation build, `headless`) keeps preferences in memory, measures text by estimate and has
// neither HTTP nor a voice.
#include "app/App.h"
#include "backends/web/BrowserSpeaker.h"
#include "backends/web/CanvasFontMetrics.h"
#include "backends/web/FetchHttpClient.h"
#include "backends/web/LocalStoragePreferenceStore.h"
#include "backends/web/NullProgressStore.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ReviewClient.h"
#include "engine/ui/FontMetrics.h"

namespace app {

void InstallPlatformServices(engine::World& world, const Options& options) {
    if (options.headless) {
        world.SetPrefs(std::make_unique<engine::MemoryPreferenceStore>());
        world.SetService<engine::FontMetrics>(std::make_unique<engine::ApproximateFontMetrics>());
    } else {
        world.SetPrefs(std::make_unique<backends::LocalStoragePreferenceStore>("factsprint.prefs", world.log()));
        world.SetService<engine::FontMetrics>(std::make_unique<backends::CanvasFontMetrics>());
        engine::InstallHttpClient(world, std::make_unique<backends::FetchHttpClient>());
        engine::Speaker::Install(world, std::make_unique<backends::BrowserSpeaker>(world.log()));
    }
    world.SetService<engine::ReviewService>(std::make_unique<engine::DesktopReviewService>());
    world.SetService<engine::AnalyticsClient>(
        std::make_unique<engine::LocalAnalyticsClient>(DataFolder(options), world.mainThread()));
    world.SetService<engine::ProgressStore>(std::make_unique<backends::NullProgressStore>());
    world.SetService<engine::Clipboard>(std::make_unique<engine::MemoryClipboard>());
    world.SetService<engine::TextInput>(std::make_unique<engine::HeadlessTextInput>());
}

}  // namespace app
