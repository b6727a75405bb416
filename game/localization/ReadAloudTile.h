#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Label.h"

// Reads a menu tile's texts aloud: when the mouse comes to rest on it, or when a finger holds it
// down for kLongPress seconds (a tap on a touch screen only chooses, as it always has).
class ReadAloudTile : public engine::Component,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler {
public:
    static constexpr float kLongPress = 0.5f;

    // The labels read out; empty: every active label of the tile.
    std::vector<engine::Ref<engine::Label>> spokenLabels;

    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData&) override { held_ = -1.0f; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData&) override { held_ = -1.0f; }

    // The tile's spoken labels (or all its active labels, in tree order), joined as sentences.
    std::string SpokenText() const;

protected:
    void Update() override;

private:
    // Real seconds the finger has been down on the tile; negative while it is not.
    float held_ = -1.0f;
};
