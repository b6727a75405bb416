#pragma once

// The popups' templates and look: white cards over a dimmed screen that pop open and shrink
// away, drawn above every scene. Every template is an engine::Prefab handed to the manager:
//
//   using namespace VantrePopupManager;
//   auto manager = PopUpManager::Instance();
//   manager->Open(app::popups::DefaultPopupTemplate({.title = "Well done!", .text = "You know the 7s."}));
//   manager->Queue(app::popups::DefaultPopupTemplate({.text = "Next: the 8s.", .buttons = {{"OK"}, {"Later", ui::palette::Sky}}}));
//   manager->OpenParentLock([] { /* the grown-up passed */ }, {});
//
// A multi-slide popup is a MultiSlidePopup (or a class derived from it) in the frame made by
// MultiSlideTemplate, filled with slides by the caller:
//
//   class Tour : public VantrePopupManager::MultiSlidePopup {
//       void OnConfirm() override { OnClose(); }
//   };
//   auto tour = app::popups::MultiSlideTemplate<Tour>([](Tour& popup, ui::GameObject* slides) {
//       app::popups::AddTextSlide(popup, slides, "Hello", "Tap Next.");
//       app::popups::AddTextSlide(popup, slides, "Bye", "Tap Done.");
//   });
//   Tour* shown = manager->Open(tour);
//   shown->Init();
//   shown->Open();

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/Ui.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "game/popups/BaseSlide.h"
#include "game/popups/DefaultPopup.h"
#include "game/popups/MultiSlidePopup.h"
#include "game/popups/OptionData.h"
#include "game/popups/ParentLockPopup.h"
#include "game/popups/PopUpManager.h"
#include "game/layout/PartsLayout.h"

namespace app::popups {

// Above every scene canvas, the round's fade cover included.
constexpr int kSortingOrder = 100;

// The manager's object with its CustomContent canvas and its templates (the default popup and
// the multiplication lock). The object survives scene loads.
VantrePopupManager::PopUpManager* AddPopUpManager(engine::World& world);

// "Show" pops the card open (scale from 0.85 with a soft overshoot, fading in, with the dimmed
// backdrop) and shrinks it away again; the closing state carries the FinalAnimationState. The
// whole popup takes taps only while shown. Runs in real time, so it moves during a pause.
std::shared_ptr<const engine::AnimatorController> PopupController();
// A short shake of the object on the trigger "Play", in real time.
std::shared_ptr<const engine::AnimatorController> ShakeController();

// The popups' numbers come from content/layouts/popups.json, whose templates are named by the
// popup's layout name and the path below its root ("DefaultPopup/Card/Title"); a part whose
// numbers depend on what the popup holds names its case after a '#'.
constexpr const char* kLayoutFile = "popups";

// The parts every template starts from: a full-screen root with the popup's animator, a dimmed
// backdrop that takes the taps behind the popup, and the centred white card.
struct Shell {
    ui::GameObject* root = nullptr;
    ui::GameObject* card = nullptr;
    engine::Animator* animator = nullptr;
    TemplateFollower* layout = nullptr;
    std::string layoutName;
    // Lays out `go` by the template "<layoutName>/<part>", now and whenever the screen turns.
    ui::GameObject* Lay(ui::GameObject* go, const std::string& part) const;
    template <typename C>
    C* Lay(C* component, const std::string& part) const {
        Lay(&component->gameObject(), part);
        return component;
    }
};
// Lays out `go`, a part built inside a popup's frame (a slide's field, a list's row), by the
// template `key`, through the layout of the popup it is in: it follows the screen with the rest.
ui::GameObject* LayPart(ui::GameObject* go, const std::string& key);
template <typename C>
C* LayPart(C* component, const std::string& key) {
    LayPart(&component->gameObject(), key);
    return component;
}
// `layoutName` names the popup's templates (its own name when empty); the card is "<it>/Card".
Shell MakeShell(ui::GameObject* parent, const std::string& name, const std::string& layoutName = {});

struct PopupButton {
    std::string caption;
    ui::Color face = ui::palette::Leaf;
    // Runs on a tap, before the popup closes; may be empty.
    std::function<void()> onClick = nullptr;
};

struct DefaultPopupContent {
    std::string title = {};  // no title line when empty
    std::string text = {};   // rich text
    bool versionLine = true;
    // At most four (four stand two by two); the first is the popup's okay button. Every button
    // closes the popup.
    std::vector<PopupButton> buttons = {{"OK"}};
    // A close cross in the card's corner as well, for a popup whose buttons all go somewhere.
    bool closeCross = false;
};
engine::Prefab<VantrePopupManager::DefaultPopup> DefaultPopupTemplate(DefaultPopupContent content = {});

// Option texts for the sequence lock: digits on the buttons, their names in the challenge.
std::vector<VantrePopupManager::OptionDisplayText> DigitOptions();
engine::Prefab<VantrePopupManager::ParentLockPopup> SequenceLockTemplate(
    std::vector<VantrePopupManager::OptionDisplayText> options = DigitOptions());
// Ten answer buttons of the lock's times table: the class's own unless one is given.
engine::Prefab<VantrePopupManager::ParentLockPopup> MultiplicationLockTemplate(std::optional<int> timesTable = std::nullopt);

struct SlideCaptions {
    std::string back = "Back";
    std::string forward = "Next";
    std::string exit = "Close";
    std::string confirm = "Done";
};

// Builds the multi-slide frame around `popup` (already on shell.root): header band with the
// slide's title and the breadcrumbs, Back/Exit and Forward/Confirm. Returns the slides area,
// where each slide fills the whole area.
ui::GameObject* BuildSlideFrame(VantrePopupManager::MultiSlidePopup& popup, const Shell& shell, const SlideCaptions& captions);

// A multi-slide popup of class T; `addSlides` fills the slides area (AddSlide, AddTextSlide).
template <typename T>
    requires std::derived_from<T, VantrePopupManager::MultiSlidePopup>
engine::Prefab<T> MultiSlideTemplate(std::function<void(T& popup, ui::GameObject* slides)> addSlides,
                                     SlideCaptions captions = {}) {
    return engine::Prefab<T>([addSlides, captions](engine::World&, ui::GameObject* parent) {
        Shell shell = MakeShell(parent, "MultiSlidePopup");
        T* popup = shell.root->AddComponent<T>();
        ui::GameObject* slides = BuildSlideFrame(*popup, shell, captions);
        if (addSlides) addSlides(*popup, slides);
        return popup;
    });
}

// A slide of class S filling the slides area, appended to the popup's slides.
template <typename S>
    requires std::derived_from<S, VantrePopupManager::BaseSlide>
S* AddSlide(VantrePopupManager::MultiSlidePopup& popup, ui::GameObject* slides, const std::string& header) {
    ui::GameObject* go = ui::Node(slides, "Slide" + std::to_string(popup.Slides.size()));
    ui::Stretch(go);
    S* slide = go->AddComponent<S>();
    slide->HeaderText = header;
    popup.Slides.emplace_back(slide);
    return slide;
}

// A slide of text that lets the user go on at once.
class TextSlide : public VantrePopupManager::BaseSlide {
public:
    TextSlide() { forwardConditionSatisfied = true; }
};
TextSlide* AddTextSlide(VantrePopupManager::MultiSlidePopup& popup, ui::GameObject* slides, const std::string& header,
                        const std::string& text);

}  // namespace app::popups
