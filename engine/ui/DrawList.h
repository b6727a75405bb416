#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What the UI asks a renderer to draw in one frame, back to front. Every position and size is
// in screen pixels with y growing upward; only the backend turns it into y-down pixels.
// Names and texts point into the components that emitted them and are valid for this frame.
enum class DrawKind {
    Panel,     // a filled rectangle, optionally rounded and with a soft drop shadow
    Sprite,    // a picture by name, tinted; sliced keeps corners of `border` pixels unscaled
    Texture,   // a picture by name with a texture-coordinate rectangle (repeats outside 0..1)
    Text,      // one run of text: rect.x is the left edge, rect.y the baseline
    PushClip,  // later commands are clipped to rect (intersected with the clip in force)
    PopClip,
};

struct DrawCommand {
    DrawKind kind = DrawKind::Panel;
    Rect rect;
    Color color;
    float cornerRadius = 0.0f;  // Panel
    float shadow = 0.0f;        // Panel: size of the soft shadow below it, 0 for none
    float border = 0.0f;        // Sprite: nine-slice border
    std::string_view name;      // Sprite, Texture
    Rect uv{0, 0, 1, 1};        // Texture
    std::string_view text;      // Text: UTF-8
    float fontPixels = 0.0f;    // Text
    bool bold = false;
    bool italic = false;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
    DrawCommand& Add(DrawKind kind) {
        commands.emplace_back();
        commands.back().kind = kind;
        return commands.back();
    }
};

// A copy of a frame's list that outlives the frame (its names and texts included), to tell
// whether a later frame draws exactly the same: a window that shows it already need not be
// drawn again.
class DrawListRecord {
public:
    // False before the first Keep and after Forget.
    bool Matches(const DrawList& list) const;
    void Keep(const DrawList& list);
    void Forget() { kept_ = false; }

private:
    struct Entry {
        DrawCommand command;  // its views are left empty: they point into the frame
        std::size_t nameAt, nameSize, textAt, textSize;
    };
    std::vector<Entry> entries_;
    std::string chars_;
    bool kept_ = false;
};

// Draws a frame's list. The SDL backend implements it; headless runs have none.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawList& list, Color clearColor) = 0;
};

}  // namespace engine
