#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A picture asset: its name (the art file's stem) and its natural size in pixels. Referenced
// by Ref<Sprite>; the backend rasterises it at whatever size it is drawn.
class Sprite : public Object {
public:
    Sprite(std::string name, float width, float height) : name_(std::move(name)), width_(width), height_(height) {}
    const std::string& name() const { return name_; }
    float width() const { return width_; }
    float height() const { return height_; }

private:
    std::string name_;
    float width_;
    float height_;
};

}  // namespace engine
