#pragma once

namespace engine {

// A component that reports sizes to layout. Layout calls CalculateLayoutInputHorizontal before
// reading the widths and CalculateLayoutInputVertical before reading the heights (widths are
// already settled then, so a wrapping text can report its height for its final width).
// A value below 0 means "not set": the next source by priority, or the default, is used.
// Among the components of one object, those with the highest layoutPriority win per value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;

    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

}  // namespace engine

namespace engine {

// A component that places rectangles during layout: its own (a self controller, such as a
// content-size fitter) or its children's (a layout group). Widths are set before heights, and a
// parent's controllers run before its children's.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Places the children of its object.
class ILayoutGroup : public ILayoutController {};

// Sizes its own object; runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};

// An object whose ignoreLayout is true is left out of its parent group's layout.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
