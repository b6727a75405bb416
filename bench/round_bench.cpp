// A headless bot plays whole rounds in-process through the real scenes: untimed, 20 questions,
// a wrong tap now and then. Reported: the time per round, the CPU time of one game-scene frame,
// and the heap allocations of a steady-state frame without a tap. Rounds are played with the
// progress store recording every tap to its file (as the game does) and with no store, so the
// cost of recording shows in the frames with a tap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "AllocationCounter.h"
#include "HeadlessApp.h"
#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "engine/services/ProgressStore.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UseData.h"
#include "game/round/RoundCards.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kQuestions = 20;

using bench::ThreadSeconds;

class Bot : public bench::HeadlessApp {
public:
    explicit Bot(bool recording = true) : HeadlessApp("factsprint_round_bench") {
        if (!recording) world.SetService<engine::ProgressStore>(nullptr);
        // The title's components start: a settings panel there writes the round settings.
        Frames(2);
        sheet_ = app::Content(world).SheetByCode("TT-07");
        for (const auto& mode : app::Content(world).gameModes())
            for (const auto& s : mode->List)
                if (s == sheet_) mode_ = mode;
        if (!sheet_ || !mode_) throw std::runtime_error("no sheet TT-07");
    }
    // Opens a round and closes its help panel: the round is running afterwards.
    void StartRound(bool timed = false) {
        UseData* data = UseData::instance.Get().Get();
        data->useTime = timed;
        data->maxTimeCount = 1.0e5f;  // a clock that outlasts every measured frame
        data->maxQuestionCount = kQuestions;
        data->ChooseGamemode(mode_);
        data->ChooseSubGame(sheet_, sheet_->groupCode);
        for (int i = 0; i < 3; ++i) Step(openingFrames);
        engine::GameObject* go = world.Find("Canvas/InstructionsPanel/Go");
        if (!go) throw std::runtime_error("no help panel");
        Tap(*go);
        Frames(1);
    }

    // Plays the running round to its end; returns the game-scene frames it took.
    int FinishRound() {
        int frames = 0;
        int question = 0;
        while (world.scenes().activeSceneName() == "Game Scene") {
            const int target = CurrentPromptID();
            DataHandler* right = nullptr;
            DataHandler* wrong = nullptr;
            for (engine::GameObject* go : world.FindGameObjectsWithTag("DHS")) {
                auto card = go->GetComponent<DataHandler>();
                if (!card) continue;
                (card->qID == target ? right : wrong) = card;
            }
            if (!right) throw std::runtime_error("no card answers the prompt");
            if (++question % 4 == 0 && wrong) {
                Tap(wrong->gameObject());
                frames += 1 + Frames(2);
            }
            Tap(right->gameObject());
            frames += 1;
            if (world.scenes().activeSceneName() == "Game Scene") frames += Frames(4);
        }
        return frames;
    }

    void Tap(const engine::GameObject& go) {
        world.Service<engine::InputQueue>()->PushTap(go.GetComponent<engine::RectTransform>()->screenRect().center());
        Step(tapFrames);
    }

    int Frames(int n) {
        for (int i = 0; i < n; ++i) Step(plainFrames);
        return n;
    }

    // CPU time of the game scene's frames, those with a tap apart from the others.
    struct FrameTally {
        double seconds = 0.0;
        long frames = 0;
        std::size_t allocations = 0;
        double Micros() const { return frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0; }
    };

    void Step(FrameTally& tally) {
        const bool inRound = world.scenes().activeSceneName() == "Game Scene";
        const std::size_t allocationsBefore = bench::AllocationCount();
        const double start = inRound ? ThreadSeconds() : 0.0;
        world.Step(kFrame);
        if (inRound) {
            tally.seconds += ThreadSeconds() - start;
            tally.allocations += bench::AllocationCount() - allocationsBefore;
            ++tally.frames;
        }
    }

    FrameTally openingFrames;  // a round's first frames: every component of the scene starts
    FrameTally tapFrames;
    FrameTally plainFrames;

private:
    engine::Ref<DataSheet> sheet_;
    engine::Ref<GameModeData> mode_;
};

// 200 complete rounds, from the sub-game choice to the end screen.
void BM_Round(benchmark::State& state) {
    Bot bot(state.range(0) != 0);
    long frames = 0;
    for (auto _ : state) {
        bot.StartRound();
        frames += bot.FinishRound();
        if (bot.world.scenes().activeSceneName() != "End Scene") state.SkipWithError("the round did not end");
        bot.Frames(2);  // the end screen shows
    }
    state.counters["game_frames_per_round"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    const Bot::FrameTally& a = bot.openingFrames;
    const Bot::FrameTally& t = bot.tapFrames;
    const Bot::FrameTally& p = bot.plainFrames;
    state.counters["us_per_game_frame"] = Bot::FrameTally{a.seconds + t.seconds + p.seconds, a.frames + t.frames + p.frames}.Micros();
    state.counters["us_opening_frames"] = a.Micros() * static_cast<double>(a.frames) / static_cast<double>(state.iterations());
    state.counters["us_per_tap_frame"] = t.Micros();
    state.counters["us_per_frame_no_tap"] = p.Micros();
    // Frames without a tap while lights, popups and press animations of earlier taps still run.
    state.counters["allocs_per_frame_no_tap"] = static_cast<double>(p.allocations) / static_cast<double>(p.frames);
    state.counters["allocs_per_tap_frame"] = static_cast<double>(t.allocations) / static_cast<double>(t.frames);
}
BENCHMARK(BM_Round)->ArgName("recording")->Arg(1)->Arg(0)->Iterations(200)->Unit(benchmark::kMillisecond);

// One frame of a running round with no tap: the clock, the score, the strip, the cards.
void BM_SteadyRoundFrame(benchmark::State& state) {
    Bot bot;
    bot.StartRound(state.range(0) != 0);
    UseData::instance.Get()->maxQuestionCount = 1000;
    // Three answers and a wrong tap, then a few seconds for every light, popup and reset to end.
    for (int i = 0; i < 3; ++i) {
        for (engine::GameObject* go : bot.world.FindGameObjectsWithTag("DHS"))
            if (auto card = go->GetComponent<DataHandler>(); card && card->qID == CurrentPromptID()) {
                bot.Tap(*go);
                break;
            }
        bot.Frames(10);
    }
    bot.Frames(300);
    if (bot.world.scenes().activeSceneName() != "Game Scene") {
        state.SkipWithError(("the round ended: " + bot.world.scenes().activeSceneName()).c_str());
        return;
    }

    bench::MeasureSteadyFrames(state, bot.world);
    if (bot.world.scenes().activeSceneName() != "Game Scene") state.SkipWithError("the round ended while measured");
    state.counters["components"] = static_cast<double>(bot.world.componentCount());
    state.counters["routines"] = static_cast<double>(bot.world.routineCount());
}
BENCHMARK(BM_SteadyRoundFrame)->ArgName("timed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
