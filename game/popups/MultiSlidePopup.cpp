/*
 * Moves between slides by a clamped index. Open and ShowSlide follow the same steps: close all
 * slides, set the index, configure the buttons and header, then open the slide. The popup listens
 * to the forward condition of the active slide; CloseAllSlides drops that listener and
 * ConfigureActiveSlide adds it for the new slide.
 */
#include "game/popups/MultiSlidePopup.h"

#include "engine/core/GameObject.h"
#include "game/popups/PopUpManager.h"

namespace VantrePopupManager {

namespace {
void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
}  // namespace

int MultiSlidePopup::Clamp(int value) const {
    // The lower bound is tested first, so an empty list gives firstSlideInt.
    if (value < firstSlideInt) return firstSlideInt;
    // With three slides and firstSlideInt 0, 5 becomes 2 and -1 becomes 0.
    const int last = static_cast<int>(Slides.size()) - 1;
    return value > last ? last : value;
}

// Clamped again on reading, because Slides and firstSlideInt are public and may have changed since
// the index was set.
int MultiSlidePopup::ActiveScreenInt() const { return Clamp(activeScreenInt); }

void MultiSlidePopup::SetActiveScreenInt(int value) {
    activeScreenInt = Clamp(value);
    ActiveSlideChanged.Invoke(activeScreenInt);
}

BaseSlide* MultiSlidePopup::ActiveSlide() const {
    const int index = ActiveScreenInt();
    // With no slides, a clamped 0 comes out as -1, so the range is tested before indexing.
    if (index < 0 || index >= static_cast<int>(Slides.size())) return nullptr;
    return Slides[static_cast<std::size_t>(index)].Get();
}

void MultiSlidePopup::Init() {
    CloseAllSlides();
    if (BackButton) BackButton->onClick.AddListener(this, &MultiSlidePopup::Back);
    if (ForwardButton) ForwardButton->onClick.AddListener(this, &MultiSlidePopup::Forward);
    engine::Ref<MultiSlidePopup> self(this);
    if (ExitButton)
        ExitButton->onClick.AddListener([self] {
            if (self) self->OnClose();
        });
    if (ConfirmButton)
        ConfirmButton->onClick.AddListener([self] {
            if (self) self->OnConfirm();
        });
    ConfigureActiveSlide();
}

void MultiSlidePopup::Open() {
    CloseAllSlides();
    SetActiveScreenInt(firstSlideInt);
    ConfigureActiveSlide();
    if (BaseSlide* slide = ActiveSlide()) slide->Open();
}

void MultiSlidePopup::Back() { Step(-1); }

void MultiSlidePopup::Forward() { Step(1); }

// Stepping past an end reopens the slide there: from index 2 of three, Forward asks for 3 and gets
// 2.
void MultiSlidePopup::Step(int by) { ShowSlide(ActiveScreenInt() + by); }

void MultiSlidePopup::ShowSlide(int index) {
    CloseAllSlides();
    SetActiveScreenInt(index);
    ConfigureActiveSlide();
    // Opened last, so a condition the slide sets while opening reaches the listener already added.
    if (BaseSlide* slide = ActiveSlide()) slide->Open();
}

void MultiSlidePopup::CloseAllSlides() {
    for (const auto& slide : Slides) {
        if (!slide) continue;
        // Removed from every slide, not just the active one, so a slide left behind cannot change
        // the Forward button.
        slide->ForwardConditionUpdated.RemoveListener(this, &MultiSlidePopup::OnForwardConditionChanged);
        slide->Close();
    }
}

void MultiSlidePopup::ConfigureActiveSlide() {
    ConfigButtonsAfterSlide();
    ConfigureHeaderText();
    BaseSlide* slide = ActiveSlide();
    // Read once here, since the event reports later changes only.
    if (ForwardButton) ForwardButton->SetInteractable(slide && slide->ForwardConditionSatisfied());
    if (slide) slide->ForwardConditionUpdated.AddListener(this, &MultiSlidePopup::OnForwardConditionChanged);
}

void MultiSlidePopup::ConfigButtonsAfterSlide() {
    const int i = ActiveScreenInt();
    const int last = static_cast<int>(Slides.size()) - 1;
    // A single slide shows Exit and Confirm together; the middle one of three shows Back and
    // Forward.
    ShowButton(BackButton, i > firstSlideInt);
    ShowButton(ExitButton, i <= firstSlideInt);
    ShowButton(ForwardButton, i != last);
    ShowButton(ConfirmButton, i == last);
}

void MultiSlidePopup::ConfigureHeaderText() {
    BaseSlide* slide = ActiveSlide();
    // Without an active slide the previous header stays.
    if (HeaderTitle && slide) HeaderTitle->SetText(slide->HeaderText);
}

void MultiSlidePopup::OnForwardConditionChanged(bool forwardConditionMet) {
    // Uses the argument, because the slide stores its new value only after this event.
    if (ForwardButton) ForwardButton->SetInteractable(forwardConditionMet);
}

void MultiSlidePopup::OnClose() {
    if (auto manager = PopUpManager::Instance()) manager->Close(this);
}

void MultiSlidePopup::Clean() {
    for (const auto& slide : Slides)
        if (slide) slide->Release();
}

void MultiSlidePopup::OnDestroy() { Clean(); }

}  // namespace VantrePopupManager
