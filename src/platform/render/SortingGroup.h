#pragma once
// Draws the renderers under its object as one: among the scene's blended things they sort by the
// group's order and the distance of the group's object, and among themselves by their own order. A
// character made of parts (legs, body, head, gun, its shadow) stays in one piece in front of or behind
// others.
#include "platform/core/Component.h"

template <class T> class Fields;

class SortingGroup : public Component {
 public:
  int sortingOrder = 0;
  static void Describe(Fields<SortingGroup>& f);
};
