#pragma once
// Clipping of children to an element's rectangle. Both kinds clip drawing and pointer hits below them
// to the element's screen rectangle (nested clips intersect). `Mask` may hide its own graphic; a rotated
// mask clips to the box around it.
#include "platform/ui/UiBehaviour.h"

class RectMask2D : public UiBehaviour {
 public:
  unsigned roles() const override { return kClipper; }
};

class Mask : public UiBehaviour {
 public:
  /// Draw the graphic on the mask's own element.
  bool showMaskGraphic = true;
  static void Describe(Fields<Mask>& f);
  unsigned roles() const override { return kClipper; }
};
