/*
 * Speaks the tile's labels at once when pointer 0 enters, or through a timer that runs in Update
 * after another pointer goes down. A negative held_ means no timer; release, exit and speaking all
 * restore it, so one hold speaks once.
 */
#include "game/localization/ReadAloudTile.h"


#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/localization/ReadAloud.h"

void ReadAloudTile::OnPointerEnter(const engine::PointerEventData& e) {
    if (e.pointerId == 0) ReadAloud::Say(world(), SpokenText());
}

void ReadAloudTile::OnPointerDown(const engine::PointerEventData& e) { held_ = e.pointerId == 0 ? -1.0f : 0.0f; }

void ReadAloudTile::Update() {
    if (held_ < 0.0f) return;
    held_ += world().time().unscaledDeltaTime();
    if (held_ >= kLongPress) {
        held_ = -1.0f;
        ReadAloud::Say(world(), SpokenText());
    }
}

std::string ReadAloudTile::SpokenText() const {
    std::vector<engine::Label*> labels;
    for (const auto& label : spokenLabels)
        if (label) labels.push_back(label.Get());
    // Tests the configured list, not the collected one: entries that are all empty references give
    // no text rather than every label.
    if (spokenLabels.empty()) labels = gameObject().GetComponentsInChildren<engine::Label>();
    std::string text;
    for (engine::Label* label : labels) {
        const std::string& part = label->text();
        if (part.empty()) continue;
        if (!text.empty()) text += ". ";
        text += part;
    }
    return text;
}
