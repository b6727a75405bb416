#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"

namespace engine {

class Canvas;
class Component;
class GameObject;

// The UI's part of the frame.
//
// Input dispatch (step 4) takes the events of the world's InputQueue service. A pointer event
// hits the top-most active raycast-target graphic under it: canvases with a higher sortingOrder
// first, then, within a canvas, the graphic drawn last. Clipping (scroll views, RectMask) and
// canvas groups that do not block raycasts hide graphics from it. The hit object, or its nearest
// ancestor with a handler, receives down, up, click, scroll, drag and hover events (see
// EventHandlers.h); a pointer that moves beyond dragThreshold while pressed starts a drag and
// cancels the click. Key events go to IKeyHandler components, the selected object's first;
// typed text goes to the selected object's ITextInputHandler components, in its order among the
// keys.
//
// Render (step 8), only when the world has a Renderer service, draws the canvases in ascending
// sortingOrder (ties in tree order), each in tree order, parents before children.
class UISystem : public FrameSystem {
public:
    // The world's UI system, added (with an empty InputQueue service) when missing.
    static UISystem& Install(World& world);

    // Screen pixels a pressed pointer may move before it drags.
    float dragThreshold = 10.0f;
    Color clearColor = Color::Black();

    void DispatchInput(World& world) override;
    void Render(World& world) override;

    // The top-most raycast target under a screen point, or nullptr.
    GameObject* Raycast(World& world, Vector2 screenPoint);
    // Fills the list with this frame's drawing; Render hands the same to the renderer.
    void BuildDrawList(World& world, DrawList& list);
    // What the last Render drew.
    const DrawList& drawList() const { return drawList_; }

    // The control last pressed (a Selectable's object), or nullptr after a press on nothing.
    GameObject* selected() const { return selected_.Get(); }
    // Moves the selection; the object it leaves gets OnDeselect, then the new one OnSelect.
    void SetSelected(GameObject* go);
    // The object the pointer is over, or nullptr.
    GameObject* hovered(int pointerId = 0) const;

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool clickCancelled = false;
        Vector2 position;
        Vector2 pressPosition;
        Ref<GameObject> hovered;
        Ref<GameObject> pressHit;
        Ref<GameObject> downHandler;
        Ref<GameObject> clickHandler;
        Ref<GameObject> dragHandler;
    };

    Pointer& PointerFor(int id);
    void Handle(World& world, const PointerEvent& e);
    void Moved(World& world, Pointer& p, Vector2 position);
    void UpdateHover(Pointer& p, GameObject* hit, PointerEventData& data);
    void DispatchKeys(World& world);
    void DispatchKey(World& world, const KeyEvent& key);
    void DispatchText(const TextInputEvent& text);
    void CollectCanvases(World& world);
    void CollectCanvases(GameObject& go);
    GameObject* HitTest(GameObject& go, Vector2 point);
    void DrawTree(GameObject& go, float alpha, DrawList& list);
    void CollectKeyHandlers(GameObject& go);

    std::vector<Pointer> pointers_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<KeyEvent> keyEvents_;
    std::vector<TextInputEvent> textEvents_;
    std::vector<Canvas*> canvases_;
    std::vector<GameObject*> chain_;
    std::vector<Component*> keyHandlers_;
    Ref<GameObject> selected_;
    DrawList drawList_;
};

}  // namespace engine
