/*
 * Checks how pointer and key events find their receivers: which object a tap hits, when a press
 * becomes a click or a scroll, and who is offered a key. Pointer steps are pushed in a row and
 * handled in that order by a frame, while listeners and recording components append names to lists
 * that the tests compare. Screen y grows upward, and a child's position counts from its parent's
 * lower left corner.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

using engine::Button;
using engine::PointerAction;

namespace {

// Records the pointer events its object receives, by name.
class Recorder : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    void OnPointerEnter(const engine::PointerEventData&) override { Log("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Log("exit"); }
    void OnPointerDown(const engine::PointerEventData&) override { Log("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Log("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Log("click"); }
    // events is used without a check, so it has to be set before the first pointer event; Record
    // does that.
    void Log(const char* what) { events->push_back(name() + " " + what); }
    std::vector<std::string>* events = nullptr;
};

class ThrowsOnDown : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEventData&) override { throw std::runtime_error("bad press"); }
};

class KeyCatcher : public engine::Component, public engine::IKeyHandler {
public:
    bool OnKey(const engine::KeyEvent& e) override {
        // The name is noted before the key is judged, so seen lists the handlers that were asked,
        // not just the one that took the key.
        seen->push_back(name());
        return e.key == handles;
    }
    engine::Key handles = engine::Key::Unknown;
    std::vector<std::string>* seen = nullptr;
};

}  // namespace

class InputTest : public WidgetTest {
protected:
    Button* MakeButton(const char* name, engine::GameObject* parent, float x, float y, float w, float h) {
        Button* b = Widget<Button>(name, parent, x, y, w, h);
        // The lambda keeps the pointer and not a copy of the characters, so name has to outlive
        // the button, as string literals do.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    Recorder* Record(engine::GameObject* go) {
        auto r = go->AddComponent<Recorder>();
        r->events = &events;
        return r;
    }
    std::vector<std::string> clicks;
    std::vector<std::string> events;
};

TEST_F(InputTest, TheTopMostTargetTakesTheTap) {
    MakeButton("Back", canvas, 100, 100, 300, 300);
    MakeButton("Front", canvas, 200, 200, 300, 300);  // a later sibling is drawn on top
    engine::GameObject* other = MakeCanvas("Popup", 5);
    MakeButton("Popup", other, 400, 400, 100, 100);
    engine::GameObject* low = MakeCanvas("Behind", -1);
    // Covers the whole screen and so lies under each tap, but its canvas order of -1 lets it win
    // only where nothing else is.
    MakeButton("Behind", low, 0, 0, 1920, 1080);

    struct Case {
        float x, y;
        const char* expected;
    };
    // (250, 250) lies in Back and Front, where the later sibling wins. (450, 450) lies in Front
    // and Popup, where the higher canvas order wins.
    const Case cases[] = {
        {150, 150, "Back"}, {250, 250, "Front"}, {450, 450, "Popup"}, {1800, 1000, "Behind"},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.x, c.y);
        EXPECT_EQ(clicks, std::vector<std::string>{c.expected}) << c.x << "," << c.y;
    }
}

TEST_F(InputTest, ANonInteractableButtonOnTopBlocksTheOneBelow) {
    MakeButton("Below", canvas, 100, 100, 300, 300);
    Button* top = MakeButton("Top", canvas, 100, 100, 300, 300);
    // The button stops reacting but still takes the tap. Letting it through would click a button
    // that is fully covered.
    top->SetInteractable(false);
    Tap(200, 200);
    EXPECT_TRUE(clicks.empty());
    top->SetInteractable(true);
    Tap(200, 200);
    EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
}

TEST_F(InputTest, AChildLabelOrImageHitsItsButton) {
    MakeButton("Card", canvas, 100, 100, 300, 300);
    // Face covers 150 to 250 on screen, so the tap hits it first. It has no click handler, and the
    // event climbs to its parent.
    Element("Face", canvas->Find("Card"), 50, 50, 100, 100)->AddComponent<engine::Image>();
    Tap(200, 200);
    EXPECT_EQ(clicks, std::vector<std::string>{"Card"});
}

TEST_F(InputTest, GraphicsThatAreNotTargetsOrDoNotBlockLetTheTapThrough) {
    MakeButton("Below", canvas, 100, 100, 300, 300);
    auto* overlay = Element("Overlay", canvas, 0, 0, 1920, 1080);
    auto* picture = overlay->AddComponent<engine::Image>();
    // clicks is not cleared in this test. The count reaches 1, then 2, stays at 2 while the
    // overlay is a blocking target, and reaches 3 once it is inactive.
    picture->raycastTarget = false;
    Tap(200, 200);
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"});

    picture->raycastTarget = true;
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(200, 200);
    EXPECT_EQ(clicks.size(), 2u);

    group->blocksRaycasts = true;
    Tap(200, 200);
    EXPECT_EQ(clicks.size(), 2u);
    overlay->SetActive(false);
    Tap(200, 200);
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(InputTest, AClickNeedsDownAndUpOnTheSameTarget) {
    Record(&MakeButton("A", canvas, 100, 100, 200, 200)->gameObject());
    Record(&MakeButton("B", canvas, 400, 100, 200, 200)->gameObject());
    Pointer(PointerAction::Down, 150, 150);
    Pointer(PointerAction::Up, 450, 150);
    Frame();
    EXPECT_TRUE(clicks.empty());
    // The release goes to A, which was pressed, although the pointer is over B by then. B gets the
    // hover but neither up nor click.
    EXPECT_EQ(events, (std::vector<std::string>{"A enter", "A down", "A exit", "B enter", "A up"}));

    // A small wobble still clicks; moving beyond the drag threshold cancels the click even
    // when the pointer comes back.
    clicks.clear();
    // This press travels about 5.4 units. The next one travels 100 and is released where it began,
    // so only the way in between can cancel its click.
    Pointer(PointerAction::Down, 150, 150);
    Pointer(PointerAction::Move, 155, 152);
    Pointer(PointerAction::Up, 155, 152);
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    clicks.clear();
    Pointer(PointerAction::Down, 150, 150);
    Pointer(PointerAction::Move, 250, 150);
    Pointer(PointerAction::Up, 150, 150);
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, HoverEntersAndExitsAlongTheHierarchy) {
    auto* panel = Element("Panel", canvas, 100, 100, 600, 600);
    panel->AddComponent<engine::Image>();
    Record(panel);
    // On screen the child covers 200 to 300 both ways, so (250, 250) is on both objects and (150,
    // 150) on the panel alone.
    auto* child = Element("Child", panel, 100, 100, 100, 100);
    child->AddComponent<engine::Image>();
    Record(child);

    Pointer(PointerAction::Move, 50, 50);
    Pointer(PointerAction::Move, 150, 150);  // onto the panel
    Pointer(PointerAction::Move, 250, 250);  // onto the child: the panel is still under it
    Pointer(PointerAction::Move, 260, 260);
    Pointer(PointerAction::Move, 1000, 1000);
    Frame();
    // Enters run from the outside in and exits from the inside out. The move within the child adds
    // no event.
    EXPECT_EQ(events, (std::vector<std::string>{"Panel enter", "Child enter", "Child exit", "Panel exit"}));
    EXPECT_EQ(ui->hovered(), nullptr);

    // A touch hovers only while it is down.
    events.clear();
    Pointer(PointerAction::Down, 250, 250, 1);
    Pointer(PointerAction::Up, 250, 250, 1);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Panel enter", "Child enter", "Child down", "Child up", "Child click",
                                                "Child exit", "Panel exit"}));
}

TEST_F(InputTest, ButtonTintFollowsHoverPressAndInteractable) {
    Button* b = MakeButton("B", canvas, 100, 100, 200, 200);
    auto* image = b->gameObject().GetComponent<engine::Image>();
    Pointer(PointerAction::Move, 150, 150);
    Frame();
    EXPECT_EQ(b->state(), engine::SelectionState::Highlighted);
    EXPECT_EQ(image->tint(), b->colors.highlighted);
    Pointer(PointerAction::Down, 150, 150);
    Frame();
    EXPECT_EQ(image->tint(), b->colors.pressed);
    // The pointer is still over the button after the release, so the tint goes back to highlighted
    // and not to the normal colour.
    Pointer(PointerAction::Up, 150, 150);
    Frame();
    EXPECT_EQ(image->tint(), b->colors.highlighted);
    // No frame runs before the check, so the setter has to apply the disabled tint itself.
    b->SetInteractable(false);
    EXPECT_EQ(image->tint(), b->colors.disabled);
}

TEST_F(InputTest, ScrollViewClipsTargetsOutsideItsViewport) {
    auto* view = Element("Scroll View", canvas, 100, 100, 400, 400);
    view->AddComponent<engine::Image>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* viewport = Element("Viewport", view, 0, 0, 400, 400);
    scroll->viewport = viewport->GetComponent<engine::RectTransform>();
    // The content is twice the viewport's height and starts 400 below it, so their top edges meet
    // and the view begins at the top.
    auto* content = Element("Content", viewport, 0, -400, 400, 800);
    scroll->content = content->GetComponent<engine::RectTransform>();
    MakeButton("Inside", content, 0, 500, 400, 100);   // screen y 200..300
    MakeButton("Hidden", content, 0, 300, 400, 100);  // screen y 0..100: on screen, below the view

    Tap(200, 250);
    EXPECT_EQ(clicks, std::vector<std::string>{"Inside"});
    clicks.clear();
    Tap(200, 50);
    EXPECT_TRUE(clicks.empty());
    // Scrolled into view, the same row takes the tap.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Tap(200, 450);
    EXPECT_EQ(clicks, std::vector<std::string>{"Hidden"});
}

TEST_F(InputTest, DraggingAButtonInAScrollViewScrollsInsteadOfClicking) {
    auto* view = Element("Scroll View", canvas, 100, 100, 400, 400);
    view->AddComponent<engine::Image>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* content = Element("Content", view, 0, -400, 400, 800);
    scroll->content = content->GetComponent<engine::RectTransform>();
    MakeButton("Row", content, 0, 700, 400, 100);
    ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // The row starts at 400..500 and follows the drag to 550..650, so the release at 600 is still
    // over it. The click is lost to the drag, not to a missed target.
    Pointer(PointerAction::Down, 200, 450);
    Pointer(PointerAction::Move, 200, 500);
    Pointer(PointerAction::Move, 200, 600);
    Pointer(PointerAction::Up, 200, 600);
    Frame();
    EXPECT_TRUE(clicks.empty());
    // Both moves count in full: 1 - 150 / 400 = 0.625.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.625f);  // moved up 150 of 400
}

TEST_F(InputTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    Button* b = MakeButton("B", canvas, 100, 100, 200, 200);
    // Added after the recording listener, so the click is noted before the throw.
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    auto& log = world.log().Captured();
    Tap(150, 150);
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    // The second tap has to click like the first, so the error may not leave the button stuck or
    // drop its listeners.
    Tap(150, 150);
    EXPECT_EQ(clicks.size(), 2u);

    // A handler component that throws does not keep its neighbours from the event.
    b->gameObject().AddComponent<ThrowsOnDown>();
    Tap(150, 150);
    EXPECT_EQ(clicks.size(), 3u);
    // Looks for the class name and not the exception's text, so the entry has to say which
    // component failed.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ThrowsOnDown"));
}

TEST_F(InputTest, KeysGoToHandlersInCreationOrderUntilOneTakesThem) {
    std::vector<std::string> seen;
    auto* first = world.CreateObject("First")->AddComponent<KeyCatcher>();
    // Second sits under the canvas and the others do not, yet it is asked in its turn by creation.
    auto* second = world.CreateObject("Second", canvas)->AddComponent<KeyCatcher>();
    auto* third = world.CreateObject("Third")->AddComponent<KeyCatcher>();
    for (auto* k : {first, second, third}) k->seen = &seen;
    second->handles = engine::Key::Escape;
    Key(engine::Key::Escape);
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "Second"}));
    seen.clear();
    // An inactive handler is passed over, so the key gets as far as Third.
    second->gameObject().SetActive(false);
    Key(engine::Key::Escape);
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "Third"}));
}
