#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace app {

// Places its elements by a landscape table or a portrait table, following the screen: each
// rectangle is (x, y, width, height) from the top-left corner of the reference screen
// (1920 x 1080 or 1080 x 1920), kept centred across when the page is wider, and kept at its
// distance from the nearer of the top and bottom edges when the page is taller. A page smaller
// than the reference either way takes the whole layout scaled down to fit. A centred element (a
// dialog) keeps the middle of its parent in both directions and only changes size.
//
// It stays for the popups and the widget gallery, which have no layout file; the screens take
// their places from content/layouts (ScreenLayoutBinding), with the same page placement.
class Responsive : public engine::Component {
public:
    struct Slot {
        engine::Ref<engine::RectTransform> element;
        engine::Rect landscape;
        engine::Rect portrait;
        bool centred = false;
    };
    std::vector<Slot> slots;

    void Add(engine::RectTransform* element, engine::Rect landscape, engine::Rect portrait) {
        slots.push_back({element, landscape, portrait});
    }
    void AddCentred(engine::RectTransform* element, engine::Vector2 landscape, engine::Vector2 portrait) {
        slots.push_back({element, {0, 0, landscape.x, landscape.y}, {0, 0, portrait.x, portrait.y}, true});
    }
    void Apply();

protected:
    void Awake() override { Apply(); }
    void Update() override;

private:
    bool portrait_ = false;
    bool applied_ = false;
    engine::Vector2 page_;
};

// Gives the grid on its object one configuration in landscape and another in portrait, in the
// frame the screen turns.
//
// It stays where no orientation manager may run, which the orientation switcher needs: popup
// templates built on their own and the widget gallery.
class OrientedGrid : public engine::Component {
public:
    struct Config {
        engine::Vector2 cellSize;
        engine::Vector2 spacing;
        int columns = 1;
    };
    Config landscape;
    Config portrait;

protected:
    void Awake() override { Apply(); }
    void Update() override;

private:
    void Apply();
    int applied_ = -1;
};

}  // namespace app
