#pragma once
// One frame's view of the UI: the active elements of every canvas layer in draw order, flattened
// depth first (a parent before its children, siblings in index order), with the layout pass, the
// element list that drawing and hit-testing share, and the hit test itself. The lists point at
// elements directly: they are rebuilt before every use and dropped at the end of the frame.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/OverlayDrawList.h"

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class Selectable;

struct UiNode {
  RectTransform* rect = nullptr;
  int parent = -1;  // index in the node list; -1 for a layer's root
  int end = 0;      // one past the last node of the subtree
  Graphic* graphic = nullptr;
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* element = nullptr;
  CanvasGroup* canvasGroup = nullptr;
  bool clipper = false;
  bool hideGraphic = false;  // a mask that does not show its own graphic
  bool interactable = true;  // no canvas group above forbids interaction
  // Layout sizes along x and y, filled by the layout pass.
  float minSize[2] = {0, 0};
  float preferredSize[2] = {0, 0};
  float flexibleSize[2] = {0, 0};
  // Inherited state, filled by Collect.
  float alpha = 1;
  bool blocksRaycasts = true;
  bool childClipped = false;
  Rect childClip;
};

struct UiEntry {
  Graphic* graphic = nullptr;
  int node = 0;
  bool draw = true;
  bool raycast = true;
  bool clipped = false;
  Rect clip;
  Rect bounds;  // screen box around the element
  Color color;
};

struct UiLayer {
  Canvas* canvas = nullptr;
  bool world = false;  // a world-space canvas: its rects lie in its layout plane, not on the screen
  float scale = 1;
  int firstNode = 0, endNode = 0;
  int firstEntry = 0, endEntry = 0;
};

class UiTree {
 public:
  /// Fits the root canvases to the screen, flattens the enabled canvases and applies colour states.
  void Build();
  /// Resolves layout groups and size fitters: widths for the whole tree, then heights.
  void Layout();
  /// The element list: inherited alpha, raycast blocking and clipping for every active graphic.
  void Collect();
  /// Build, Layout and Collect.
  void Refresh();
  /// Forgets the lists (they point at elements, valid only until the frame's destroys).
  void Clear();

  /// The topmost graphic that takes pointers at a screen point, or nullptr.
  Graphic* Raycast(Vector2 screenPoint) const;
  /// Every graphic that takes pointers at the point, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  /// Fills the list with the quads of the screen layers' elements, in order; each world layer's quads go
  /// to a list of its own in `world` (its lists are reused from frame to frame).
  void Draw(OverlayDrawList& out, std::vector<WorldOverlay>& world, std::vector<OverlayDrawList>& worldLists) const;

  const std::vector<UiNode>& nodes() const { return nodes_; }
  const std::vector<UiEntry>& entries() const { return entries_; }
  const std::vector<UiLayer>& layers() const { return layers_; }

 private:
  void Visit(RectTransform& rt, int parent, bool layerRoot);
  void LayoutAxis(const UiLayer& layer, int axis);
  void CalcLeaf(int i, int axis, float scale);
  void CalcGroup(int i, int axis);
  void ChildSizes(int child, int axis, bool controlSize, bool forceExpand, float& min, float& pref, float& flex) const;
  void ArrangeChildren(int i, int axis);
  bool Participates(int child) const;
  bool IsHit(const UiEntry& e, Vector2 p) const;
  /// The point to test a layer's elements at: the screen point, or where it meets a world layer's plane.
  bool LayerPoint(const UiLayer& layer, Vector2 screenPoint, Vector2& out) const;

  std::vector<UiNode> nodes_;
  std::vector<UiEntry> entries_;
  std::vector<UiLayer> layers_;
  struct SelectableAt {
    Selectable* selectable;
    int node;
  };
  std::vector<SelectableAt> selectables_;
};
