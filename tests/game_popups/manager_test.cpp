// The popup manager: opening, queueing, closing and cleaning, read from a log of what a caller
// sees (OnShow, OnHide, PopUpClosed, Clean, "Show" and destruction) after each call and frame.
#include <map>
#include <set>
#include <sstream>

#include "PopupFixture.h"
#include "engine/anim/AnimatorController.h"
#include "game/popups/FinalAnimationState.h"

namespace {

using namespace VantrePopupManager;
using popuptest::PopupTest;

// Opens in 0.1 s and closes in 0.1 s; frames here are 0.06 s, so each takes two frames.
constexpr float kStep = 0.06f;

// The states a popup passes through, driven by the Show flag alone. Opening can go straight to
// Closing, so a popup closed before it has fully opened still plays its closing. Hidden reacts
// only to Show being true, so a waiting popup stays there, and Closed has no way out.
std::shared_ptr<engine::AnimatorController> TestController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("Show");
    c->AddState("Hidden");
    c->AddState("Opening", 0.1f);
    c->AddState("Open");
    c->AddState("Closing", 0.1f).AddBehaviour<FinalAnimationState>();
    c->AddState("Closed");
    c->AddTransition("Hidden", "Opening").WhenBool("Show", true);
    c->AddTransition("Opening", "Closing").WhenBool("Show", false);
    c->AddTransition("Opening", "Open").AtEnd();
    c->AddTransition("Open", "Closing").WhenBool("Show", false);
    c->AddTransition("Closing", "Closed").AtEnd();
    return c;
}

// Records the call to Clean without calling the base. The event list belongs to the fixture and
// has to be set before the popup can be cleaned, which Template does as it builds the popup.
class LoggedPopUp : public PopUpWithAction {
public:
    std::vector<std::string>* events = nullptr;
    void Clean() override { events->push_back(gameObject().name() + " clean"); }
};

class ManagerLog : public PopupTest {
protected:
    ManagerLog() {
        engine::GameObject* go = world.CreateObject("PopUpManager");
        manager = go->AddComponent<PopUpManager>();
        manager->CustomContent = world.CreateObject("CustomContent", go);
        manager->OnShow.AddListener([this] { events.push_back("OnShow"); });
        manager->OnHide.AddListener([this] { events.push_back("OnHide"); });
    }

    // Returns a recipe and not a popup: the factory runs when the manager instantiates it, so name
    // is captured by value. Each run makes its own animator controller.
    engine::Prefab<LoggedPopUp> Template(const std::string& name) {
        return engine::Prefab<LoggedPopUp>([this, name](engine::World& w, engine::GameObject* parent) {
            engine::GameObject* go = w.CreateObject(name, parent);
            auto popup = go->AddComponent<LoggedPopUp>();
            popup->PopUpAnimator = go->AddComponent<engine::Animator>(TestController());
            popup->events = &events;
            return popup;
        });
    }
    // Keeps a reference that turns empty on destruction, and starts logging PopUpClosed. Names
    // must be unique within a case, because a second popup of the same name replaces the first
    // one's entry.
    void Made(const std::string& name, LoggedPopUp* popup) {
        ASSERT_NE(popup, nullptr);
        popups[name] = popup;
        popup->PopUpClosed.AddListener([this, name] { events.push_back(name + " closed"); });
    }
    PopUp* Get(const std::string& name) { return popups[name].Get(); }

    // "[A,B] A0 B1": the list, then "Show" of every popup still there.
    std::string Snapshot() {
        // The list keeps the manager's order, while the flags follow the map and so come by name:
        // with C opened before B the result is [C,B] B1 C1. A destroyed popup is left out of both
        // parts.
        std::string s = "[";
        for (std::size_t i = 0; i < manager->PopUps.size(); ++i)
            if (manager->PopUps[i]) s += (i ? "," : "") + manager->PopUps[i]->gameObject().name();
        s += "]";
        for (auto& [name, popup] : popups)
            if (popup) s += " " + name + (popup->PopUpAnimator->GetBool("Show") ? "1" : "0");
        return s;
    }
    // Destruction raises no event here, so it is found by looking for references that have become
    // empty; the gone set makes sure each name is reported once.
    void NoteGone() {
        for (auto& [name, popup] : popups)
            if (!popup && gone.insert(name).second) events.push_back(name + " gone");
    }
    // NoteGone comes first so that destructions follow the events already collected in the same
    // step, and clearing the list leaves the next line with new events only.
    std::string Line(const std::string& what) {
        NoteGone();
        std::string line = what + ":";
        for (const auto& e : events) line += " " + e;
        events.clear();
        return line + " " + Snapshot();
    }

    // Runs the steps; frames without news leave no line.
    std::vector<std::string> Run(const std::vector<std::string>& steps) {
        std::vector<std::string> lines;
        for (const std::string& step : steps) {
            std::istringstream in(step);
            std::string verb, name;
            in >> verb >> name;
            // Frames are numbered from the start of this step, so frame 2 after close A means the
            // second frame since that close. NoteGone runs before the test for news, as a
            // destruction may be all that happened.
            if (verb == "frames") {
                for (int i = 1; i <= std::stoi(name); ++i) {
                    world.Step(kStep);
                    NoteGone();
                    if (!events.empty()) lines.push_back(Line("frame " + std::to_string(i)));
                }
                continue;
            }
            if (verb == "open") Made(name, manager->Open(Template(name)));
            else if (verb == "queue") Made(name, manager->Queue(Template(name)));
            else if (verb == "close") manager->Close(Get(name));
            else if (verb == "clean") manager->Clean(Get(name));
            else if (verb == "closeall") manager->CloseAll();
            else if (verb == "cleanall") manager->CleanAll();
            else ADD_FAILURE() << "no step " << step;
            lines.push_back(Line(step));
        }
        return lines;
    }

    PopUpManager* manager = nullptr;
    std::vector<std::string> events;
    std::map<std::string, engine::Ref<LoggedPopUp>> popups;
    std::set<std::string> gone;
};

struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> log;
};

// Two rules run through the table. A queued popup waits on one popup, listed when it was queued: B
// and C queued behind A both open at A's closing, so the list becomes [B,C]. Opening does not
// clear that wait: when C is opened over A while B waits, C shows at once, A closes, and B joins
// two frames later as [C,B].
TEST_F(ManagerLog, Table) {
    const Case cases[] = {
        {"open on an empty list shows and lists the popup",
         {"open A"},
         {"open A: OnShow [A] A1"}},
        {"open while one is listed closes it; it goes when its closing has played",
         {"open A", "frames 3", "open B", "frames 3"},
         {"open A: OnShow [A] A1", "open B: OnHide OnShow [B] A0 B1", "frame 2: A closed A clean A gone [B] B1"}},
        {"open twice before any frame: the first still plays its closing and goes",
         {"open A", "open B", "frames 3"},
         {"open A: OnShow [A] A1", "open B: OnHide OnShow [B] A0 B1", "frame 2: A closed A clean A gone [B] B1"}},
        {"open while a popup waits behind the listed one: it opens when that one has gone",
         {"open A", "queue B", "frames 3", "open C", "frames 3"},
         {"open A: OnShow [A] A1", "queue B: [A] A1 B0", "open C: OnHide OnShow [C] A0 B0 C1",
          "frame 2: A closed OnShow A clean A gone [C,B] B1 C1"}},
        {"queue on an empty list opens at once, without OnHide",
         {"queue A"},
         {"queue A: OnShow [A] A1"}},
        {"queued behind A: hidden and unlisted until A's closing has played, not until A is closed",
         {"open A", "queue B", "frames 3", "close A", "frames 3"},
         {"open A: OnShow [A] A1", "queue B: [A] A1 B0", "close A: OnHide [] A0 B0",
          "frame 2: A closed OnShow A clean A gone [B] B1"}},
        {"two queued behind A open together in call order; the second waits on A, not on B",
         {"open A", "queue B", "queue C", "close A", "frames 3"},
         {"open A: OnShow [A] A1", "queue B: [A] A1 B0", "queue C: [A] A1 B0 C0", "close A: OnHide [] A0 B0 C0",
          "frame 2: A closed OnShow OnShow A clean A gone [B,C] B1 C1"}},
        {"close all hides every listed popup and empties the list",
         {"open A", "queue B", "queue C", "close A", "frames 3", "closeall", "frames 3"},
         {"open A: OnShow [A] A1", "queue B: [A] A1 B0", "queue C: [A] A1 B0 C0", "close A: OnHide [] A0 B0 C0",
          "frame 2: A closed OnShow OnShow A clean A gone [B,C] B1 C1", "closeall: OnHide [] B0 C0",
          "frame 2: B closed B clean C closed C clean B gone C gone []"}},
        {"close of one of two listed raises no OnHide; of the last one it does",
         {"open A", "queue B", "queue C", "close A", "frames 3", "close B", "close C"},
         {"open A: OnShow [A] A1", "queue B: [A] A1 B0", "queue C: [A] A1 B0 C0", "close A: OnHide [] A0 B0 C0",
          "frame 2: A closed OnShow OnShow A clean A gone [B,C] B1 C1", "close B: [C] B0 C1", "close C: OnHide [] B0 C0"}},
        {"close all and clean all on an empty list still raise OnHide",
         {"closeall", "cleanall"},
         {"closeall: OnHide []", "cleanall: OnHide []"}},
        {"clean all destroys the listed at once without PopUpClosed; the one waiting stays hidden",
         {"open A", "queue B", "cleanall", "frames 5"},
         {"open A: OnShow [A] A1", "queue B: [A] A1 B0", "cleanall: OnHide A clean A gone [] B0"}},
        {"a popup cleaned by hand goes at the end of the frame and no longer counts as open",
         {"open A", "clean A", "frames 1", "open B"},
         {"open A: OnShow [A] A1", "clean A: A clean [A] A1", "frame 1: A gone []", "open B: OnShow [B] B1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a clean manager: clear what the previous case left.
        manager->CleanAll();
        // CleanAll reaches only listed popups, so one still waiting is destroyed here; otherwise
        // it would stay in the world for the next case.
        for (auto& [name, popup] : popups)
            if (popup) world.DestroyImmediate(&popup->gameObject());
        // The step lets pending destructions finish before the records are cleared. Clearing comes
        // last because CleanAll raises OnHide even on an empty list, which would otherwise open
        // the next log.
        world.Step(kStep);
        events.clear();
        popups.clear();
        gone.clear();
        EXPECT_EQ(Run(c.steps), c.log);
    }
}

// Opening with an action only stores it; the test calls it by hand to prove that it is the one
// passed in. Showing a popup that is already open must leave it shown.
TEST_F(ManagerLog, TheActionIsInPlaceBeforeTheCopyIsShown) {
    bool ran = false;
    LoggedPopUp* popup = manager->Open(Template("A"), [&ran] { ran = true; });
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_Action);
    EXPECT_FALSE(ran) << "the package never runs the action itself";
    popup->m_Action();
    EXPECT_TRUE(ran);
    popup->Show([] {});
    EXPECT_TRUE(popup->PopUpAnimator->GetBool("Show"));
}

TEST_F(ManagerLog, OpenPopupsSurviveASceneLoad) {
    world.scenes().Register("Next", [](engine::World& w) { w.CreateObject("Scenery"); });
    // The counterpart to the popup: a plain object that has to vanish, without which the popup's
    // survival would prove nothing.
    world.CreateObject("Old scenery");
    engine::Ref<LoggedPopUp> popup(manager->Open(Template("A")));
    world.scenes().LoadScene("Next");
    world.Step(kStep);
    EXPECT_EQ(world.Find("Old scenery"), nullptr);
    ASSERT_NE(world.Find("Scenery"), nullptr);
    ASSERT_TRUE(popup);
    EXPECT_EQ(manager->PopUps.size(), 1u);
    manager->Close(popup.Get());
    // Closing takes two frames; the limit of five makes a popup that never ends a failure instead
    // of an endless loop.
    for (int i = 0; i < 5 && popup; ++i) world.Step(kStep);
    EXPECT_FALSE(popup) << "the popup still ends in the new scene";
}

// The duplicate drops its component but not its object, and that object is still marked
// persistent. Instance must keep pointing at the first manager, which the fixture made.
TEST_F(ManagerLog, ASecondManagerRemovesItselfAndLeavesItsObjectToSurviveSceneLoads) {
    engine::GameObject* second = world.CreateObject("Second");
    second->AddComponent<PopUpManager>();
    world.Step(kStep);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_TRUE(second->persistent());
    EXPECT_EQ(second->GetComponent<PopUpManager>(), nullptr);
    EXPECT_EQ(PopUpManager::Instance().Get(), manager);
    EXPECT_TRUE(manager->gameObject().persistent());
}

}  // namespace
