#pragma once
// The roles a component can take in automatic layout. Elements report sizes; controllers
// place and size rectangles. A layout pass first asks every element for its horizontal sizes
// (children before parents), then lets controllers set widths (parents before children),
// then the same for heights.
namespace Engine {

struct ILayoutElement {
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  // A negative size means "not set": the next element down in priority decides.
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  virtual int layoutPriority() const = 0;
};

struct ILayoutController {
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Places its own object's children.
struct ILayoutGroup : ILayoutController {};
// Sizes its own object (a content size fitter).
struct ILayoutSelfController : ILayoutController {};

// An object that layout groups leave alone.
struct ILayoutIgnorer {
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine
