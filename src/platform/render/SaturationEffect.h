#pragma once
#include "platform/core/Component.h"

template <class T> class Fields;

/// The colour-correction screen effect on a camera: 1 full colour, 0 grey. With a window, the picture
/// of the cameras drawing to the screen is desaturated by the lowest value among their live effects;
/// the overlays (UI) drawn on top keep their colour.
class SaturationEffect : public Component {
 public:
  float saturation = 1;

  static void Describe(Fields<SaturationEffect>& f);
};
