#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Component;
class GameObject;
class RectTransform;

// Rebuilds dirty layouts: one per world, kept as a world service.
//
// A layout root is the top of an unbroken chain of objects carrying an enabled layout group
// (or an element with a layout controller of its own and no group above it). Marking any
// element inside a root marks the root; all marks of a frame coalesce into one rebuild per root
// in the Layout step. A rebuild runs four passes over the root's active subtree:
//   1. horizontal input   (ILayoutElement::CalculateLayoutInputHorizontal, children first)
//   2. horizontal set     (ILayoutController::SetLayoutHorizontal, parents first)
//   3. vertical input
//   4. vertical set
// Placement changes made inside a root while it is being rebuilt are the layout's own and do not
// mark it again; marks elsewhere wait for the next round of the same Layout step.
//
// Besides explicit marks, the Layout step notices a changed screen size and a changed rectangle
// size of any enabled layout controller (a panel resized above a stretched grid).
class LayoutRebuilder {
public:
    explicit LayoutRebuilder(World& world);
    LayoutRebuilder(const LayoutRebuilder&) = delete;
    LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;

    // The world's rebuilder, created on first use. Creating it also makes sure a LayoutSystem
    // joins the frame (from the next frame's start, when none was added by hand).
    static LayoutRebuilder& Of(World& world);

    // Marks the layout that contains `rect` for the next Layout step.
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Runs the four passes over `rect`'s subtree now, with `rect` as the root.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);

    void Mark(RectTransform& rect);
    void Rebuild(RectTransform& root);
    // The Layout step: rebuilds every dirty root, in the order they were marked.
    void RebuildDirty();

    bool dirty() const { return !dirty_.empty(); }
    // Root rebuilds run since the rebuilder was created; for tests and tools.
    std::size_t rebuildCount() const { return rebuildCount_; }
    bool rebuilding() const { return current_ != nullptr; }

    // Hooks for the toolkit's own components.
    void PlacementChanged(RectTransform& rect);
    void MembershipChanged(RectTransform& rect);
    void Register(Component& controller, RectTransform& rect);
    void Unregister(Component& controller);

private:
    struct Watched {
        Ref<Component> controller;
        Ref<RectTransform> rect;
        Vector2 lastSize;
    };

    RectTransform* FindRoot(RectTransform& rect) const;
    bool InsideCurrent(const RectTransform& rect) const;
    void Queue(RectTransform* root);
    void Poll();
    void RebuildQueued();
    void RememberSizesUnder(const GameObject& root);

    World& world_;
    std::vector<Ref<RectTransform>> dirty_;
    std::vector<Ref<RectTransform>> processing_;
    std::vector<Watched> watched_;
    const GameObject* current_ = nullptr;  // the root being rebuilt, only during Rebuild
    int screenWidth_ = -1;
    int screenHeight_ = -1;
    std::size_t rebuildCount_ = 0;
    bool installPosted_ = false;
};

// Runs the rebuilder in the frame's Layout step (7).
class LayoutSystem : public FrameSystem {
public:
    void Layout(World& world) override;
};

}  // namespace engine
