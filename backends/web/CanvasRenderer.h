#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {
class World;
}

namespace backends {

// Draws the UI's lists on the page's canvas with Canvas 2D (runtime.js does the drawing). Like
// the desktop's renderer it turns y-up pixels into y-down ones and keeps pictures rasterised
// at the size and tint they are drawn with; a frame whose list, clear colour and canvas size
// match the one shown draws nothing.
class CanvasRenderer final : public engine::Renderer {
public:
    explicit CanvasRenderer(engine::World& world) : world_(world) {}
    void Draw(const engine::DrawList& list, engine::Color clearColor) override;
    void SetOutputSize(int width, int height) { width_ = width; height_ = height; }
    // The canvas lost what it showed (resized, a picture finished decoding): draw again.
    void Invalidate() { shown_.Forget(); }
    std::uint64_t framesDrawn() const { return drawn_; }

private:
    struct Box {
        int x, y, w, h;
    };
    Box ToPixels(const engine::Rect& r) const;
    void DrawSprite(const engine::DrawCommand& c, const Box& d);
    void DrawTexture(const engine::DrawCommand& c, const Box& d);
    // The picture's handle at w x h in the command's tint; 0 when it cannot be drawn (yet).
    int Picture(std::string_view name, int w, int h, engine::Color tint);
    void Warn(const std::string& text);

    engine::World& world_;
    int width_ = 1;
    int height_ = 1;
    engine::DrawListRecord shown_;
    engine::Color shownClear_;
    int shownWidth_ = 0, shownHeight_ = 0;
    std::uint64_t drawn_ = 0;
    int clipDepth_ = 0;
    int emptyClipDepth_ = 0;  // the depth at which an empty clip hides everything, 0: none
    std::vector<Box> clips_;
    std::unordered_set<std::string> warned_;
    std::string path_;
};

}  // namespace backends
