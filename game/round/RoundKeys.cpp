#include "game/round/RoundKeys.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/round/RoundCards.h"

bool RoundKeys::OnKey(const engine::KeyEvent& e) {
    if (!e.down || e.repeat) return false;
    if (e.key == engine::Key::Space || e.key == engine::Key::Escape) {
        if (panels) panels->PauseFunction();
        return true;
    }
    if (e.key == engine::Key::Enter) {
        if (panels && panels->InstructionsPanel && panels->InstructionsPanel->activeInHierarchy()) panels->Close();
        return true;
    }
    int digit = static_cast<int>(e.key) - static_cast<int>(engine::Key::Digit0);
    if (digit < 0 || digit > 9) return false;
    int index = digit == 0 ? 9 : digit - 1;
    if (panels && panels->gamePaused) return true;
    std::vector<DataHandler*> cards;
    for (engine::GameObject* go : world().FindGameObjectsWithTag("DHS"))
        if (auto card = go->GetComponent<DataHandler>()) cards.push_back(card);
    // Reading order is the cards' order in their grid, which fills rows from the top, left to
    // right. Never their drawn rectangles: a pressed card is drawn smaller for a moment.
    std::sort(cards.begin(), cards.end(), [](DataHandler* a, DataHandler* b) {
        return a->gameObject().GetSiblingIndex() < b->gameObject().GetSiblingIndex();
    });
    if (index < static_cast<int>(cards.size()) && cards[index]->button) cards[index]->button->Press();
    return true;
}
