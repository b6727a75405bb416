// The soak run's bot: plays many short rounds of every game mode in one process, through the
// real scenes, with random right and wrong taps, pause-panel and app pauses, language changes
// and scene changes, sampling the resident memory. Prints one JSON line per game mode and a
// summary line; bench/soak runs it and reports.
//
//   soak_driver [--rounds N] [--questions Q] [--mode NAME] [--seed S]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "app/content/ContentLibrary.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UseData.h"
#include "game/localization/LocalizationManager.h"
#include "game/round/RoundCards.h"

namespace {

// Each step is handed this same length however long it really took, so the run goes as fast as the
// machine allows.
constexpr float kFrame = 1.0f / 60.0f;

// The second number in statm is the resident size in pages: 5,000 pages of 4,096 bytes come to
// 20,000 kB. If the file can't be read, the result is 0.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// A sheet of the grown-up's own, so the "My sheets" mode is played too.
void WriteOwnSheet(const std::string& profileName) {
    // The folder hangs off the profile name, so main passes the same name here and to the app, and
    // writes the sheet before the app is built.
    const auto folder = std::filesystem::temp_directory_path() / profileName / "sheets";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "sevens.json") << R"({"groupCode": "MY-07", "subGameName": "Sevens",
        "questions": ["1 × 7","2 × 7","3 × 7","4 × 7","5 × 7","6 × 7"], "answers": ["7","14","21","28","35","42"]})";
}

// One object plays the modes in turn and its generator runs on from one to the next. A seed
// therefore repeats the same choices only with the same options: a mode picked with --mode starts
// from the seed itself, not from where the earlier modes left the generator.
class Soak {
public:
    Soak(unsigned seed, int questions) : rng_(seed), questions_(questions) {}
    bool trace = false;  // the resident memory every 1,000 rounds, on standard error

    struct Figures {
        std::string mode;
        long rounds = 0, frames = 0, taps = 0, wrongTaps = 0, pauses = 0, languageChanges = 0, sceneChanges = 0;
        // rssPeak is the largest of samples taken every 100 rounds after warm-up and at the end,
        // so a short rise between two samples does not show in it.
        std::size_t rssWarm = 0, rssEnd = 0, rssPeak = 0;
        // After warm-up; the first frames of each scene also fill caches (text, pictures).
        double slowestFrameMs = 0, slowestLoadFrameMs = 0;
        double slowestWarmUpFrameMs = 0;
        // The CPU time of the main thread in the slowest frame after warm-up: a frame far slower
        // than its CPU time waited (for the disk, for the machine).
        double slowestFrameCpuMs = 0;
    };

    Figures Play(bench::HeadlessApp& app, const engine::Ref<GameModeData>& mode, long rounds) {
        engine::World& world = app.world;
        Figures f;
        f.mode = GameModeName(mode->GameMode);
        // A tenth of the rounds, but at least one: 10,000 rounds give 1,000 of warm-up, 5 give 1.
        // With a single round everything is warm-up, and the figures for later frames stay 0.
        const long warmUp = std::max(1L, rounds / 10);
        warm_ = false;
        for (long r = 0; r < rounds; ++r) {
            warm_ = r >= warmUp;
            PlayRound(world, mode, f);
            ++f.rounds;
            // r counts from 0, so this holds once, as the last warm-up round ends. Growth is
            // measured from here, which leaves out what the first rounds load and keep.
            if (r + 1 == warmUp) f.rssWarm = ResidentBytes();
            if (r + 1 > warmUp && (r + 1) % 100 == 0) f.rssPeak = std::max(f.rssPeak, ResidentBytes());
            if (trace && (r + 1) % 1000 == 0) std::fprintf(stderr, "%s %ld rounds: %zu kB\n", f.mode.c_str(), r + 1, ResidentBytes() / 1024);
        }
        f.rssEnd = ResidentBytes();
        f.rssPeak = std::max(f.rssPeak, f.rssEnd);
        return f;
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    // The list must not be empty, as size() - 1 would wrap round to a huge index. The result
    // refers into the list, so it is good only while the list lives.
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng_)]; }

    void Step(engine::World& world, Figures& f, int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The name is kept from before the step because the step itself may change the scene;
            // comparing the two afterwards is what marks a load frame.
            const std::string before = world.scenes().activeSceneName();
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = bench::ThreadSeconds();
            world.Step(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const double cpuMs = (bench::ThreadSeconds() - cpuStart) * 1000.0;
            // A frame that builds a new scene is counted apart: it is a load, not play.
            if (!warm_) f.slowestWarmUpFrameMs = std::max(f.slowestWarmUpFrameMs, ms);
            else if (world.scenes().activeSceneName() != before) f.slowestLoadFrameMs = std::max(f.slowestLoadFrameMs, ms);
            else if (ms > f.slowestFrameMs) {
                f.slowestFrameMs = ms;
                // This belongs to the slowest frame and is not a maximum of its own: after frames
                // of 20 ms (3 ms CPU) and 15 ms (14 ms CPU) the figures are 20 and 3.
                f.slowestFrameCpuMs = cpuMs;
            }
            ++f.frames;
        }
    }

    void Tap(engine::World& world, engine::GameObject& go, Figures& f) {
        // The tap is only queued here; the frame stepped next takes it. The object needs a
        // RectTransform, whose centre on the screen is the point tapped.
        world.Service<engine::InputQueue>()->PushTap(go.GetComponent<engine::RectTransform>()->screenRect().center());
        Step(world, f);
        // Counts wrong taps and the help panel's button too, so right answers are fewer than taps
        // minus wrongTaps.
        ++f.taps;
    }

    void Key(engine::World& world, engine::Key key, Figures& f) {
        // Press and release are both queued before the one frame, so no key is left held down for
        // later frames.
        engine::KeyEvent e;
        e.key = key;
        world.Service<engine::InputQueue>()->Push(e);
        e.down = false;
        world.Service<engine::InputQueue>()->Push(e);
        Step(world, f);
    }

    void ChangeLanguage(Figures& f) {
        auto manager = LocalizationManager::Instance();
        if (!manager || manager->Languages.empty()) return;
        // The pick may be the language already set; it still counts as a change.
        manager->SetLanguage(Pick(manager->Languages)->LanguageName);
        ++f.languageChanges;
    }

    void PlayRound(engine::World& world, const engine::Ref<GameModeData>& mode, Figures& f) {
        UseData* data = UseData::instance.Get().Get();
        if (!data) throw std::runtime_error("no session state");
        data->useTime = Chance(0.2);
        data->maxTimeCount = 3.0f;
        data->maxQuestionCount = questions_;
        data->ChooseGamemode(mode);
        const auto& sheet = Pick(mode->List);
        data->ChooseSubGame(sheet, sheet->groupCode);
        // The choice of a sheet gets three frames to bring up the game scene, and the check below
        // stops the whole run if it has not.
        Step(world, f, 3);
        if (world.scenes().activeSceneName() != "Game Scene") throw std::runtime_error("no round for " + sheet->groupCode);
        if (engine::GameObject* go = world.Find("Canvas/InstructionsPanel/Go")) Tap(world, *go, f);
        // The guard limits turns, not frames, so a round that never ends cannot hang the run:
        // after 2,000 turns it goes on to the steps below the loop.
        for (int guard = 0; guard < 2000 && world.scenes().activeSceneName() == "Game Scene"; ++guard) {
            // One roll decides the turn by bands: under 0.03 a pause, up to 0.05 a language
            // change, up to 0.06 leaving the round, otherwise a tap. A roll of 0.047 changes the
            // language.
            const double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
            if (roll < 0.03) {
                // The pause panel and back, or the app sent to the background and back.
                if (Chance(0.5)) {
                    Key(world, engine::Key::Escape, f);
                    Step(world, f, 5);
                    Key(world, engine::Key::Escape, f);
                } else {
                    world.SetApplicationPaused(true);
                    Step(world, f, 2);
                    world.SetApplicationPaused(false);
                }
                ++f.pauses;
                continue;
            }
            if (roll < 0.05) {
                ChangeLanguage(f);
                Step(world, f);
                continue;
            }
            if (roll < 0.06) {
                // Leaves the round half played, as a child going back to the menus does.
                world.scenes().LoadScene(Chance(0.5) ? "Title Scene" : "RowChooser");
                Step(world, f, 3);
                ++f.sceneChanges;
                // Returns at once, since a round left early has no end screen to show.
                return;
            }
            // The prompt and its cards are looked up afresh each turn, because the frames in
            // between may have changed both.
            const int target = CurrentPromptID();
            std::vector<engine::GameObject*> right, wrong;
            for (engine::GameObject* go : world.FindGameObjectsWithTag("DHS"))
                if (auto card = go->GetComponent<DataHandler>()) (card->qID == target ? right : wrong).push_back(go);
            if (right.empty()) throw std::runtime_error("no card answers the prompt in " + sheet->groupCode);
            if (!wrong.empty() && Chance(0.25)) {
                Tap(world, *Pick(wrong), f);
                ++f.wrongTaps;
            } else {
                Tap(world, *right.front(), f);
            }
            // A random gap of 1 to 6 frames makes the next action meet the scene at varying
            // moments, also while effects of the last tap still run.
            Step(world, f, std::uniform_int_distribution<int>(1, 6)(rng_));
        }
        Step(world, f, 3);  // the end screen shows
        if (Chance(0.05)) {
            world.scenes().LoadScene("Title Scene");
            Step(world, f, 3);
            ++f.sceneChanges;
        }
    }

    std::mt19937 rng_;
    int questions_;
    // Set by Play before each round and read in Step, which taps and keys go through as well.
    bool warm_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    long rounds = 10000;
    int questions = 3;
    unsigned seed = 1;
    std::string only;
    bool trace = false;
    // Options come in pairs, a name and then its value, so --trace needs a 1 after it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--rounds") rounds = std::atol(argv[i + 1]);
        else if (a == "--questions") questions = std::atoi(argv[i + 1]);
        else if (a == "--seed") seed = static_cast<unsigned>(std::atol(argv[i + 1]));
        else if (a == "--mode") only = argv[i + 1];
        else if (a == "--trace") trace = std::string(argv[i + 1]) == "1";
        else {
            std::fprintf(stderr, "soak_driver: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // The process id keeps runs going side by side in separate folders.
    const std::string profile = "factsprint_soak_" + std::to_string(::getpid());
    WriteOwnSheet(profile);
    try {
        // One app serves every mode, so memory kept by one mode is still there when the next
        // starts; each mode is therefore compared with its own warm-up figure.
        bench::HeadlessApp app(profile);
        Soak soak(seed, questions);
        soak.trace = trace;
        const std::size_t start = ResidentBytes();
        std::size_t worstGrowth = 0;
        double slowest = 0;
        int played = 0;
        for (const auto& mode : app::Content(app.world).gameModes()) {
            if (!only.empty() && GameModeName(mode->GameMode) != only) continue;
            const auto f = soak.Play(app, mode, rounds);
            // The sizes are unsigned: without the test, a mode ending smaller than it warmed up
            // would wrap to an enormous growth instead of 0.
            const auto growth = f.rssEnd > f.rssWarm ? f.rssEnd - f.rssWarm : 0;
            worstGrowth = std::max(worstGrowth, growth);
            slowest = std::max(slowest, f.slowestFrameMs);
            ++played;
            std::printf("{\"mode\":\"%s\",\"rounds\":%ld,\"frames\":%ld,\"taps\":%ld,\"wrong_taps\":%ld,\"pauses\":%ld,"
                        "\"language_changes\":%ld,\"scene_changes\":%ld,\"rss_after_warm_up_kb\":%zu,\"rss_end_kb\":%zu,"
                        "\"rss_peak_kb\":%zu,\"growth_after_warm_up_kb\":%zu,\"slowest_frame_ms\":%.2f,"
                        "\"slowest_scene_load_frame_ms\":%.2f,\"slowest_warm_up_frame_ms\":%.2f,\"slowest_frame_cpu_ms\":%.2f}\n",
                        f.mode.c_str(), f.rounds, f.frames, f.taps, f.wrongTaps, f.pauses, f.languageChanges, f.sceneChanges,
                        f.rssWarm / 1024, f.rssEnd / 1024, f.rssPeak / 1024, growth / 1024, f.slowestFrameMs,
                        f.slowestLoadFrameMs, f.slowestWarmUpFrameMs, f.slowestFrameCpuMs);
            // Output into a pipe is held back in a buffer; flushing hands over each mode's line as
            // it finishes, and keeps it if a later mode crashes.
            std::fflush(stdout);
        }
        std::printf("{\"modes\":%d,\"rss_start_kb\":%zu,\"rss_end_kb\":%zu,\"worst_growth_after_warm_up_kb\":%zu,"
                    "\"slowest_frame_ms\":%.2f}\n",
                    played, start / 1024, ResidentBytes() / 1024, worstGrowth / 1024, slowest);
        // The summary has been printed by now, with 0 modes, so the exit code is what tells the
        // caller that nothing was played.
        if (played == 0) {
            std::fprintf(stderr, "soak_driver: no game mode called %s\n", only.c_str());
            return 2;
        }
    } catch (const std::exception& e) {
        // An exception in any round ends the run: lines of finished modes stand, but no summary
        // follows.
        std::fprintf(stderr, "soak_driver: %s\n", e.what());
        return 1;
    }
    return 0;
}
