#pragma once
// Automatic layout, resolved by the UI pass before drawing (and before pointers are routed): horizontal
// and vertical groups place their active children in a row or a column, content size fitters size an
// element to what its content asks for. Widths are resolved for the whole tree first, then heights, so
// a wrapped text knows its width before it says how tall it wants to be.
//
// A group sets the anchors of the children it places to the upper-left corner.
#include "platform/ui/UiBehaviour.h"

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  static void Describe(Fields<RectOffset>& f);
};

/// Overrides what an element asks of the layout; negative values leave the element's own answer.
class LayoutElement : public UiBehaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  static void Describe(Fields<LayoutElement>& f);
  unsigned roles() const override { return kLayoutElement; }
};

class LayoutGroup : public UiBehaviour {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Set the children's sizes from what they ask for (otherwise their sizes are left alone).
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// Share out the spare room among the children.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  static void Describe(Fields<LayoutGroup>& f);
  unsigned roles() const override { return kLayoutGroup; }
  /// The axis children follow each other along: 0 for a row, 1 for a column.
  int mainAxis() const { return vertical_ ? 1 : 0; }

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
  static void Describe(Fields<HorizontalLayoutGroup>& f);
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
  static void Describe(Fields<VerticalLayoutGroup>& f);
};

class ContentSizeFitter : public UiBehaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  static void Describe(Fields<ContentSizeFitter>& f);
  unsigned roles() const override { return kSizeFitter; }
};

ENUM_NAMES(ContentSizeFitter::FitMode, {ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
           {ContentSizeFitter::FitMode::MinSize, "MinSize"}, {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"});
