// The browser's services. Preferences live in localStorage; text is measured by the browser;
// progress is a journal in a folder the page keeps in IndexedDB (mounted and read before the
// game starts, copied back when a round ends, the players change and the page is hidden). HTTP
// goes through fetch and read-aloud through the browser's speech. What a page cannot have stands
// in as follows: analytics stay in the page's memory file system for the visit. A run under node
// (the automation build, `headless`) keeps preferences in memory, measures text by estimate,
// records no progress and has neither HTTP nor a voice.
#include <emscripten.h>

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
#include "engine/services/JournalProgressStore.h"
#include "engine/services/ReviewClient.h"
#include "engine/ui/FontMetrics.h"

// clang-format off
EM_JS(void, fs_web_save_progress, (), {
    if (Module.fsWeb && Module.fsWeb.saveProgress) Module.fsWeb.saveProgress();
});
// clang-format on

namespace app {

namespace {
// Where runtime.js mounts the page's lasting folder.
constexpr const char* kLastingFolder = "/progress";
}  // namespace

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
    if (options.headless)
        world.SetService<engine::ProgressStore>(std::make_unique<backends::NullProgressStore>());
    else
        world.SetService<engine::ProgressStore>(engine::OpenJournalProgressStore(
            std::string(kLastingFolder) + "/" + engine::kProgressJournalName, world.log(), [] { fs_web_save_progress(); }));
    world.SetService<engine::Clipboard>(std::make_unique<engine::MemoryClipboard>());
    world.SetService<engine::TextInput>(std::make_unique<engine::HeadlessTextInput>());
}

}  // namespace app
