#pragma once

#include "engine/core/Math.h"

namespace engine {

// Asks the platform for text entry, as a world service: on a phone or tablet that raises the
// on-screen keyboard, on a desktop it turns the input method on. Typed text arrives as
// TextInputEvents only while it is on. A text field starts it when it gains the focus and stops
// it when it loses it.
class TextInput {
public:
    virtual ~TextInput() = default;
    // `area` is the field being typed into, in screen pixels (y up), so the platform can keep
    // it clear of the keyboard and put an input method's candidates beside it.
    virtual void Start(Rect area) = 0;
    virtual void Stop() = 0;
    virtual bool active() const = 0;
};

// Remembers what was asked, for tests and runs without a window.
class HeadlessTextInput : public TextInput {
public:
    void Start(Rect area) override {
        active_ = true;
        area_ = area;
        ++starts_;
    }
    void Stop() override { active_ = false; }
    bool active() const override { return active_; }
    Rect area() const { return area_; }
    int starts() const { return starts_; }

private:
    bool active_ = false;
    Rect area_;
    int starts_ = 0;
};

}  // namespace engine
