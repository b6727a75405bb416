/*
 * Puts the grown-ups' menu behind the parental lock: the corner button asks the popup manager for
 * the lock, and passing it queues a menu whose entries open the feedback form, the about text, the
 * report on own sheet files or the players. The feedback form is three slides that share no stored
 * state; the texts live in the input fields and are read into a Draft when the summary opens and
 * when the form is confirmed. The answer to a send arrives later in a callback, which queues a
 * thanks or a failure popup and then closes the form. After a failure the Draft travels into the
 * retry button, so the reopened form holds what was typed. Popups are fetched through
 * PopUpManager::Instance(), and without a manager nothing opens.
 */
#include "app/scenes/GrownUps.h"

#include <cmath>
#include <memory>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "app/scenes/Common.h"
#include "app/scenes/Players.h"
#include "app/scenes/PopupTemplates.h"
#include "engine/core/Utf8.h"
#include "game/feedback/VantreFeedbackManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/popups/PopUpManager.h"

namespace app {

namespace {

using namespace ui;
using engine::TextAnchor;
using VantrePopupManager::PopUpManager;

// A menu text in the language shown now; popups are made when they open, and the language
// cannot change while one is open.
std::string Tr(engine::World& world, std::string_view key) { return MenuText(world, key); }

// Tests single bytes, so wider Unicode spaces do not count as blank here.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result points into the caller's text and lives no longer than it, which is why callers that
// keep it copy it into a std::string. Text made only of blanks gives an empty view.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The width taken from the Confirm caption while sending, and given back afterwards.
constexpr float kSpinnerWidth = 110;

// Three dots that brighten one after another, in real time: the request is on its way.
class Spinner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> dots;

protected:
    void Update() override {
        // Unscaled time keeps the dots moving when the game's time is slowed or stopped.
        const double t = world().time().unscaledTime();
        for (std::size_t i = 0; i < dots.size(); ++i) {
            if (!dots[i]) continue;
            // One cycle lasts 0.4 s and each dot runs 0.3 of a cycle, or 0.12 s, behind the one
            // before. In the first moments the value can be negative, as fmod keeps the sign: at t
            // = 0 the third dot has phase -0.6, its sine is below zero and the max below holds it
            // at the dimmest alpha, 0.35.
            const double phase = std::fmod(t * 2.5 - static_cast<double>(i) * 0.3, 1.0);
            dots[i]->color.a = static_cast<float>(0.35 + 0.65 * std::max(0.0, std::sin(phase * 3.14159265)));
        }
    }
};

// What the form holds, kept when the form is opened again after a failed send.
struct Draft {
    std::string email;
    // Kept as typed, blanks included; trimming happens only for the summary and for the send.
    std::string message;
};

class FeedbackPopup;
// Declared early because the retry button made in FeedbackPopup::OnConfirm opens the form again.
void OpenFeedback(engine::World& world, const Draft& draft, bool atSummary);

class EmailSlide : public VantrePopupManager::BaseSlide {
public:
    engine::Ref<engine::InputField> field;
    void Open() override {
        BaseSlide::Open();
        if (field) field->Focus();
    }
};

class MessageSlide : public VantrePopupManager::BaseSlide {
public:
    engine::Ref<engine::InputField> field;
    engine::Ref<engine::Label> counter;
    void Open() override {
        BaseSlide::Open();
        if (field) field->Focus();
    }
};

// Copies the texts out of the other two slides each time it opens, so going back, editing and
// returning shows the new text.
class SummarySlide : public VantrePopupManager::BaseSlide {
public:
    // There is nothing to fill in here, so the slide never holds the user back.
    SummarySlide() { forwardConditionSatisfied = true; }
    engine::Ref<engine::Label> email;
    engine::Ref<engine::Label> message;
    // Set by AddFeedbackSlides; while it is empty the labels keep their text.
    std::function<Draft()> draft;
    void Open() override {
        BaseSlide::Open();
        if (!draft) return;
        Draft d = draft();
        if (email) email->SetText(d.email);
        // Trimmed in the same way as in OnConfirm, so the grown-up sees the message as it will be
        // sent.
        if (message) message->SetText(std::string(Trimmed(d.message)));
    }
};

// The three-slide form: the address, the message, a summary whose Confirm sends both.
class FeedbackPopup : public VantrePopupManager::MultiSlidePopup {
public:
    engine::Ref<EmailSlide> emailSlide;
    engine::Ref<MessageSlide> messageSlide;
    engine::Ref<engine::GameObject> spinner;
    std::string sendCaption, sendingCaption;

    // Reads the live input fields; a slide or field that is gone leaves its text empty.
    Draft CurrentDraft() const {
        Draft d;
        if (emailSlide && emailSlide->field) d.email = emailSlide->field->text();
        if (messageSlide && messageSlide->field) d.message = messageSlide->field->text();
        return d;
    }

    // Sends the draft and leaves the form open, with its buttons off, until one of the two
    // callbacks runs. Both look the manager up again and test `self`, since the form may be gone
    // by then; the result popup is queued either way. The world is held by plain pointer and has
    // to outlive the request.
    void OnConfirm() override {
        // A second confirm during a send would post the same message twice.
        if (sending_) return;
        auto feedback = VantreFeedbackManager::Instance();
        if (!feedback) return;
        // Taken once, before the send, so a retry offers the text of this attempt whatever happens
        // to the fields later.
        const Draft draft = CurrentDraft();
        // Set before the request starts, so that a callback can only come after it and its
        // SetSending(false) has the last word.
        SetSending(true);
        engine::World* w = &world();
        engine::Ref<FeedbackPopup> self(this);
        feedback->SendFeedback(
            draft.email, std::string(Trimmed(draft.message)),
            [w, self](const engine::HttpResponse&) {
                auto manager = PopUpManager::Instance();
                if (!manager) return;
                popups::DefaultPopupContent thanks;
                thanks.title = Tr(*w, "feedback.title");
                thanks.text = Tr(*w, "feedback.sent");
                thanks.versionLine = false;
                thanks.buttons = {{Tr(*w, "common.close")}};
                // Queued before the form is closed, so the thanks is already waiting when the form
                // goes.
                manager->Queue(popups::DefaultPopupTemplate(thanks));
                if (self) manager->Close(self.Get());
            },
            [w, self, draft](const engine::HttpRequestError& error) {
                auto manager = PopUpManager::Instance();
                if (!manager) return;
                if (self) self->SetSending(false);
                // An HTTP error is tested first, then a timeout; whatever is neither counts as
                // having no connection.
                const char* reason = error.isHttpError ? "feedback.server_error"
                                     : error.isTimeout ? "feedback.timed_out"
                                                       : "feedback.no_connection";
                popups::DefaultPopupContent failed;
                failed.title = Tr(*w, "feedback.failed");
                failed.text = Tr(*w, reason);
                failed.versionLine = false;
                // The draft is copied into the button, so it outlives this form. Retry builds a
                // new form from it and goes straight to the summary, one tap from sending again.
                failed.buttons = {{Tr(*w, "feedback.retry"), palette::Leaf, [w, draft] { OpenFeedback(*w, draft, true); }},
                                  {Tr(*w, "common.close"), palette::Muted}};
                manager->Queue(popups::DefaultPopupTemplate(failed));
                if (self) manager->Close(self.Get());
            });
    }

    bool sending() const { return sending_; }

private:
    // Switches the form between waiting and editable: buttons, caption and dots change together.
    void SetSending(bool on) {
        // The caption's edge is moved relative to where it is, so a repeated call must do nothing:
        // two calls with true would shift it by 220 instead of 110, and one call with false would
        // not bring it back.
        if (on == sending_) return;
        sending_ = on;
        if (ConfirmButton) {
            ConfirmButton->SetInteractable(!on);
            if (engine::Label* caption = CaptionOf(ConfirmButton.Get())) {
                caption->SetText(on ? sendingCaption : sendCaption);
                // The caption makes room for the dots beside it.
                auto rt = caption->gameObject().GetComponent<engine::RectTransform>();
                rt->SetOffsetMax(rt->offsetMax() + Vector2{on ? -kSpinnerWidth : kSpinnerWidth, 0});
            }
        }
        // With Back off, the user cannot return to the fields while their text is being sent.
        if (BackButton) BackButton->SetInteractable(!on);
        if (spinner) spinner->SetActive(on);
    }
    bool sending_ = false;
};


// Builds the slides while the template makes the popup. Their order matters: address 0, message 1,
// summary 2, and OpenFeedback jumps to the summary by that index. The listeners hold Refs and test
// them, so they do nothing once their slide or popup is gone.
void AddFeedbackSlides(engine::World& world, const Draft& draft, FeedbackPopup& popup, GameObject* slides) {
    engine::Ref<FeedbackPopup> self(&popup);

    auto* email = popups::AddSlide<EmailSlide>(popup, slides, Tr(world, "feedback.email"));
    GameObject* emailGo = &email->gameObject();
    engine::InputField* emailField = MakeInputField(emailGo, "Address", "name@example.org", engine::LineType::SingleLine, 52);
    popups::LayPart(emailField, "Feedback/Email/Address");
    // The same limit as in PlausibleEmailAddress.
    emailField->SetCharacterLimit(254);
    emailField->SetTextWithoutNotify(draft.email);
    popups::LayPart(Text(emailGo, "Hint", Tr(world, "feedback.email_hint"), 40, palette::Muted, TextAnchor::UpperLeft),
                    "Feedback/Email/Hint");
    email->field = emailField;
    engine::Ref<EmailSlide> emailRef(email);
    emailField->onValueChanged.AddListener([emailRef](const std::string& text) {
        if (emailRef) emailRef->SetForwardConditionSatisfied(PlausibleEmailAddress(text));
    });
    // Submitting the field works like tapping Next, but only while Next itself can be tapped;
    // otherwise an unfinished address would get through.
    emailField->onSubmit.AddListener([self](const std::string&) {
        if (self && self->ForwardButton && self->ForwardButton->interactable()) self->Forward();
    });
    // The draft was put in without notifying, so the slide's first state is set by hand: a kept
    // address lets the user go on at once, an empty one does not.
    email->SetForwardConditionSatisfied(PlausibleEmailAddress(draft.email));

    auto* message = popups::AddSlide<MessageSlide>(popup, slides, Tr(world, "feedback.message"));
    GameObject* messageGo = &message->gameObject();
    engine::InputField* messageField =
        MakeInputField(messageGo, "Message", Tr(world, "feedback.message_hint"), engine::LineType::MultiLine, 44);
    popups::LayPart(messageField, "Feedback/Message/Message");
    messageField->SetCharacterLimit(kMaxFeedbackCharacters);
    messageField->SetTextWithoutNotify(draft.message);
    engine::Label* counter = Text(messageGo, "Counter", "", 34, palette::Muted, TextAnchor::MiddleRight);
    popups::LayPart(counter, "Feedback/Message/Counter");
    message->field = messageField;
    message->counter = counter;
    engine::Ref<MessageSlide> messageRef(message);
    // The counter and the condition both use the trimmed length: "  hi " shows 2 / 2000, and a
    // message of blanks shows 0 and cannot go on.
    auto onMessage = [messageRef](const std::string& text) {
        if (!messageRef) return;
        if (messageRef->counter)
            messageRef->counter->SetText(std::to_string(FeedbackLength(text)) + " / " + std::to_string(kMaxFeedbackCharacters));
        messageRef->SetForwardConditionSatisfied(SendableFeedback(text));
    };
    messageField->onValueChanged.AddListener(onMessage);
    // Run once by hand, as the listener has not heard of the starting text; without it the counter
    // would stay empty until the first key.
    onMessage(draft.message);

    auto* summary = popups::AddSlide<SummarySlide>(popup, slides, Tr(world, "feedback.summary"));
    GameObject* summaryGo = &summary->gameObject();
    engine::Label* emailCaption = Text(summaryGo, "EmailCaption", Tr(world, "feedback.email"), 36, palette::Muted, TextAnchor::MiddleLeft);
    popups::LayPart(emailCaption, "Feedback/Summary/EmailCaption");
    engine::Label* emailText = Text(summaryGo, "Email", "", 48, palette::Ink, TextAnchor::MiddleLeft);
    emailText->SetWrapping(false);
    popups::LayPart(emailText, "Feedback/Summary/Email");
    engine::Label* messageCaption =
        Text(summaryGo, "MessageCaption", Tr(world, "feedback.message"), 36, palette::Muted, TextAnchor::MiddleLeft);
    popups::LayPart(messageCaption, "Feedback/Summary/MessageCaption");
    engine::Image* box = Panel(summaryGo, "MessageBox", Color::Hex(0xF2F5FF), 24);
    box->raycastTarget = false;
    popups::LayPart(box, "Feedback/Summary/MessageBox");
    engine::Label* messageText = Text(&box->gameObject(), "Message", "", 38, palette::Ink, TextAnchor::UpperLeft);
    messageText->SetBestFitRange(20, 38);
    popups::LayPart(messageText, "Feedback/Summary/MessageBox/Message");
    summary->email = emailText;
    summary->message = messageText;
    // Gives the summary a way to the popup's current texts without owning the popup; if the popup
    // is gone, the draft is empty.
    summary->draft = [self] { return self ? self->CurrentDraft() : Draft{}; };

    // CurrentDraft finds the two fields through these.
    popup.emailSlide = email;
    popup.messageSlide = message;
}

// Three dots on the Confirm button while the message is on its way.
void AddSpinner(FeedbackPopup& popup) {
    // The dots are children of the Confirm button, so without one there is nothing to build.
    if (!popup.ConfirmButton) return;
    GameObject* holder = Node(&popup.ConfirmButton->gameObject(), "Spinner");
    popups::LayPart(holder, "Feedback/Confirm/Spinner");
    auto spinner = holder->AddComponent<Spinner>();
    for (int i = 0; i < 3; ++i) {
        engine::Image* dot = Panel(holder, "Dot" + std::to_string(i + 1), palette::Paper, 12);
        dot->raycastTarget = false;
        popups::LayPart(dot, "Feedback/Confirm/Spinner/Dot" + std::to_string(i + 1));
        spinner->dots.emplace_back(dot);
    }
    // Hidden until SetSending(true) shows it.
    holder->SetActive(false);
    popup.spinner = holder;
}

// Queue hands back the popup with its slides built. The captions and the dots are added next, then
// Init and Open run, and only then can a slide be chosen.
void OpenFeedback(engine::World& world, const Draft& draft, bool atSummary) {
    auto manager = PopUpManager::Instance();
    if (!manager) return;
    popups::SlideCaptions captions;
    captions.back = Tr(world, "feedback.back");
    captions.forward = Tr(world, "feedback.next");
    captions.exit = Tr(world, "common.close");
    captions.confirm = Tr(world, "feedback.send");
    engine::World* w = &world;
    // The draft is captured by value, as the caller's may be a temporary.
    auto form = popups::MultiSlideTemplate<FeedbackPopup>(
        [w, draft](FeedbackPopup& popup, GameObject* slides) { AddFeedbackSlides(*w, draft, popup, slides); }, captions);
    FeedbackPopup* popup = manager->Queue(form);
    if (!popup) return;
    // SetSending swaps the button's caption between these two.
    popup->sendCaption = captions.confirm;
    popup->sendingCaption = Tr(world, "feedback.sending");
    AddSpinner(*popup);
    popup->Init();
    popup->Open();
    // Index 2 is the summary, the third slide added by AddFeedbackSlides.
    if (atSummary) popup->ShowSlide(2);
}

void OpenAbout(engine::World& world) {
    auto manager = PopUpManager::Instance();
    if (!manager) return;
    popups::DefaultPopupContent about;
    about.title = Tr(world, "about.title");
    about.text = Tr(world, "about.body") + "\n\n<size=34>" + Tr(world, "about.credits") + "</size>";
    about.versionLine = true;
    about.buttons = {{Tr(world, "common.close")}};
    manager->Queue(popups::DefaultPopupTemplate(about));
}

// Takes the form's place when there is no feedback manager or it is not set up, so nobody writes a
// message that cannot be sent.
void FeedbackNotSetUp(engine::World& world) {
    auto manager = PopUpManager::Instance();
    if (!manager) return;
    popups::DefaultPopupContent content;
    content.title = Tr(world, "feedback.title");
    content.text = Tr(world, "grownups.not_set_up");
    content.versionLine = false;
    content.buttons = {{Tr(world, "common.close")}};
    manager->Queue(popups::DefaultPopupTemplate(content));
}

// Which of the grown-up's own sheet files were loaded and which were skipped, and why; the
// reasons are the loader's, in English, as the log has them.
void OpenMySheets(engine::World& world) {
    auto manager = PopUpManager::Instance();
    if (!manager) return;
    const ContentLibrary& content = Content(world);
    std::string text;
    std::string loaded;
    std::string skipped;
    // At most 12 loaded and 3 skipped files are named; the rest of both kinds share one count.
    // With 14 loaded and 4 skipped files, `more` ends at 2 + 1 = 3 and the last line reads "… +3".
    std::size_t shownLoaded = 0, shownSkipped = 0, more = 0;
    for (const auto& file : content.mySheetFiles()) {
        if (file.loaded && shownLoaded < 12) {
            // The counter is read before it grows, so the first name gets no comma in front.
            loaded += (shownLoaded++ ? ", " : "") + file.name;
        } else if (!file.loaded && shownSkipped < 3) {
            ++shownSkipped;
            // Under "Skipped" the loader's consequence goes without saying; a long reason is cut
            // so three of them fit the card.
            std::string reason = file.reasons.empty() ? std::string() : file.reasons.front();
            if (auto end = reason.rfind("; the file is skipped"); end != std::string::npos) reason.erase(end);
            // Lengths are in characters, and OffsetOf turns 88 characters into a byte offset, so
            // the cut does not split a multi-byte one. A reason of 91 characters becomes 88 and
            // the ellipsis; one of 90 stays whole.
            if (engine::utf8::Count(reason) > 90) reason = reason.substr(0, engine::utf8::OffsetOf(reason, 88)) + "…";
            skipped += "\n" + file.name + ": " + reason;
            // Only the first reason is spelled out; a file with three gets " (+2)".
            if (file.reasons.size() > 1) skipped += " (+" + std::to_string(file.reasons.size() - 1) + ")";
        } else {
            ++more;
        }
    }
    // Without any files the folder is still named below, so the grown-up learns where to put them.
    if (content.mySheetFiles().empty()) text = Tr(world, "mysheets.none") + "\n";
    text += "<size=32>" + Tr(world, "mysheets.folder") + ": " + content.mySheetsFolder().string() + "</size>";
    if (!loaded.empty()) text += "\n<size=34><b>" + Tr(world, "mysheets.loaded") + ":</b> " + loaded + "</size>";
    if (!skipped.empty()) text += "\n<size=30><b>" + Tr(world, "mysheets.skipped") + ":</b>" + skipped + "</size>";
    if (more) text += "\n<size=30>… +" + std::to_string(more) + "</size>";
    popups::DefaultPopupContent page;
    page.title = Tr(world, "mysheets.name");
    page.text = text;
    page.versionLine = false;
    page.buttons = {{Tr(world, "common.close")}};
    manager->Queue(popups::DefaultPopupTemplate(page));
}

// Each entry queues its popup behind the menu, which closes on every button.
void OpenGrownUpsMenu(engine::World& world) {
    auto manager = PopUpManager::Instance();
    if (!manager) return;
    engine::World* w = &world;
    popups::DefaultPopupContent menu;
    menu.title = Tr(world, "grownups.title");
    menu.text = Tr(world, "grownups.hint");
    menu.versionLine = false;
    menu.buttons = {
        {Tr(world, "grownups.feedback"), palette::Sky,
         [w] {
             // Asked on the tap, not when the menu is built, so the answer is current.
             auto feedback = VantreFeedbackManager::Instance();
             if (feedback && feedback->IsSetUp()) OpenFeedback(*w, {}, false);
             else FeedbackNotSetUp(*w);
         }},
        {Tr(world, "grownups.about"), palette::Grape, [w] { OpenAbout(*w); }},
        {Tr(world, "mysheets.name"), palette::Leaf, [w] { OpenMySheets(*w); }},
        {Tr(world, "grownups.players"), palette::Sun, [w] { OpenPlayersManager(*w); }},
    };
    // The four entries use up all the buttons a default popup can hold, so leaving without a
    // choice needs the cross.
    menu.closeCross = true;
    manager->Queue(popups::DefaultPopupTemplate(menu));
}

}  // namespace

bool PlausibleEmailAddress(std::string_view address) {
    if (address.empty() || engine::utf8::Count(address) > 254) return false;
    for (char c : address)
        if (IsBlank(c) || c == '\v' || c == '\f') return false;
    const auto at = address.find('@');
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view domain = address.substr(at + 1);
    const auto dot = domain.find('.');
    // The first test also guards back(): for "a@" the domain is empty, no dot is found and back()
    // is not reached.
    return dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

std::size_t FeedbackLength(std::string_view message) { return engine::utf8::Count(Trimmed(message)); }

// Blanks at the ends count neither way: they cannot make an empty message sendable, nor push one
// of exactly 2000 characters over the limit.
bool SendableFeedback(std::string_view message) {
    const std::size_t n = FeedbackLength(message);
    return n >= 1 && n <= kMaxFeedbackCharacters;
}

engine::Button* GrownUpsButton(GameObject* parent) {
    ButtonStyle style;
    style.face = palette::Ink;
    style.fontSize = 40;
    style.radius = 30;
    style.shadow = 8;
    style.icon = "ui/lock";
    style.iconSize = 54;
    engine::Button* button = LocalizedButton(parent, "GrownUps", "grownups.button", style);
    engine::World* world = &parent->world();
    button->onClick.AddListener([world] { OpenGrownUps(*world); });
    return button;
}

// The menu's function is private to this namespace and called only from the callback below, so the
// lock is the one way to it.
void OpenGrownUps(engine::World& world) {
    auto manager = PopUpManager::Instance();
    if (!manager) return;
    engine::World* w = &world;
    manager->OpenParentLock(
        [w] {
            // The menu waits for the end of the lock's closing animation, then pops open.
            auto m = PopUpManager::Instance();
            if (!m) return;
            OpenGrownUpsMenu(*w);
            m->CloseAll();
        },
        {});
}

}  // namespace app
