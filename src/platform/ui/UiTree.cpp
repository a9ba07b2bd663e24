/*
 * Rebuilds a flat copy of the UI hierarchy and answers layout, drawing and pointer queries from
 * it. Refresh runs Build, Layout and Collect in that order: Build lists canvases as layers and
 * elements as nodes, Layout sizes and places them, Collect turns graphics into entries with final
 * colour, clip and bounds. Draw walks layers and entries forwards and the raycasts walk them
 * backwards, so the topmost graphic is hit first. The lists refer to each other by index and to
 * scene objects by raw pointer, so Clear has to empty them before those objects go.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Selectable.h"

namespace {
float SizeAlong(const RectTransform& rt, int axis) {
  const Rect r = rt.rect();
  return axis == 0 ? r.width : r.height;
}
float PaddingAlong(const LayoutGroup& g, int axis) { return axis == 0 ? g.padding.horizontal() : g.padding.vertical(); }
float LeadingPadding(const LayoutGroup& g, int axis) { return axis == 0 ? g.padding.left : g.padding.top; }
/// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
float AlignmentAlong(TextAnchor a, int axis) {
  // The nine anchors count row by row: value 5 is column 2 of row 1, giving 1 across and 0.5 down.
  const int v = static_cast<int>(a);
  return static_cast<float>(axis == 0 ? v % 3 : v / 3) * 0.5f;
}
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not overlap give one of zero size instead of a negative one.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}
/// Places a child the way a layout group does: anchored to the group's upper-left corner, `pos` from
/// that corner along the axis (rightward or downward), optionally with a size.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, bool setSize) {
  child.SetAnchors({0, 1}, {0, 1});
  if (setSize) {
    Vector2 sd = child.sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    child.SetSizeDelta(sd);
  } else {
    size = SizeAlong(child, axis);
  }
  Vector2 ap = child.anchoredPosition();
  const Vector2 pivot = child.pivot();
  // With size 100 and pivot 0.5, pos 10 gives x = 60, or y = -60, since y points up while pos
  // counts down from the top.
  if (axis == 0) ap.x = pos + size * pivot.x;
  else ap.y = -pos - size * (1 - pivot.y);
  child.SetAnchoredPosition(ap);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Building

void UiTree::Build() {
  nodes_.clear();
  layers_.clear();
  selectables_.clear();
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::enabledCanvases()) {
    if (c->isActiveAndEnabled() && c->rectTransform() && c->isLayer()) canvases.push_back(c);
  }
  // Canvases with equal sortingOrder go by enableOrder, the higher one on top.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableOrder() < b->enableOrder();
  });
  const int sw = Screen::width(), sh = Screen::height();
  for (Canvas* c : canvases) {
    UiLayer layer;
    layer.world = c->isWorldSpace();
    if (layer.world) {
      // The canvas itself is kept unrotated for layout; Draw passes its tilt on through
      // worldRotation.
      if (!(c->transform().rotation() == Quaternion::identity())) c->transform().SetRotation(Quaternion::identity());
    } else if (c->isRootCanvas()) {
      c->FitToScreen(sw, sh);
    }
    layer.canvas = c;
    layer.scale = c->scaleFactor();
    layer.firstNode = static_cast<int>(nodes_.size());
    // Parent -1 starts the layer afresh: alpha, raycast blocking, clipping and interactable state
    // are not taken from a canvas around it.
    Visit(*c->rectTransform(), -1, true);
    layer.endNode = static_cast<int>(nodes_.size());
    layers_.push_back(layer);
  }
  for (const SelectableAt& s : selectables_) {
    const UiNode& n = nodes_[static_cast<std::size_t>(s.node)];
    s.selectable->ApplyTransition(n.graphic, n.interactable);
  }
}

// Appends the element and then its subtree, so a node's descendants fill the indices from its own
// + 1 up to `end`. For A with children B (child C) and D the indices are 0, 1, 2, 3, with B.end =
// 3 and A.end = 4; stepping to `end` therefore leads from B to its sibling D.
void UiTree::Visit(RectTransform& rt, int parent, bool layerRoot) {
  GameObject& go = rt.gameObject();
  if (!go.activeInHierarchy()) return;
  UiNode n;
  n.rect = &rt;
  n.parent = parent;
  Selectable* selectable = nullptr;
  const auto& comps = go.components();
  auto& slots = rt.uiSlots_;
  if (slots.size() != comps.size()) slots.resize(comps.size());
  for (std::size_t k = 1; k < comps.size(); ++k) {
    Component* c = comps[k].get();
    // Instance ids never repeat, so a matching id is the very component classified before.
    if (slots[k].id != c->GetInstanceID()) slots[k] = {c->GetInstanceID(), dynamic_cast<UiBehaviour*>(c)};
    UiBehaviour* ub = slots[k].ui;
    if (!ub || !ub->isActiveAndEnabled()) continue;
    const unsigned roles = ub->roles();
    // Leaving before the node is pushed keeps the whole subtree out of this layer. layerRoot stops
    // the canvas from dropping itself when Build visits it.
    if ((roles & UiBehaviour::kCanvas) && !layerRoot && static_cast<Canvas*>(ub)->overrideSorting) return;  // its own layer
    // The static casts rely on roles() naming what the component really is. Where several active
    // components could fill a slot, the first wins.
    if ((roles & UiBehaviour::kGraphic) && !n.graphic) n.graphic = static_cast<Graphic*>(ub);
    if ((roles & UiBehaviour::kLayoutGroup) && !n.group) n.group = static_cast<LayoutGroup*>(ub);
    if ((roles & UiBehaviour::kSizeFitter) && !n.fitter) n.fitter = static_cast<ContentSizeFitter*>(ub);
    if ((roles & UiBehaviour::kLayoutElement) && !n.element) n.element = static_cast<LayoutElement*>(ub);
    if ((roles & UiBehaviour::kCanvasGroup) && !n.canvasGroup) n.canvasGroup = static_cast<CanvasGroup*>(ub);
    if (roles & UiBehaviour::kClipper) {
      n.clipper = true;
      if (auto* m = dynamic_cast<Mask*>(ub); m && !m->showMaskGraphic) n.hideGraphic = true;
    }
    if ((roles & UiBehaviour::kSelectable) && !selectable) selectable = static_cast<Selectable*>(ub);
  }
  n.interactable = parent >= 0 ? nodes_[static_cast<std::size_t>(parent)].interactable : true;
  // ignoreParentGroups drops the inherited value, but the group's own flag still counts.
  if (n.canvasGroup) n.interactable = (n.canvasGroup->ignoreParentGroups || n.interactable) && n.canvasGroup->interactable;
  const int index = static_cast<int>(nodes_.size());
  if (selectable) selectables_.push_back({selectable, index});
  nodes_.push_back(n);
  for (Transform* child : rt.children()) {
    if (RectTransform* crt = RectTransform::Of(child)) Visit(*crt, index, false);
  }
  // Looked up again by index, because the visits above may have reallocated nodes_.
  nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(nodes_.size());
}

// ---------------------------------------------------------------------------------------------------------
// Layout

void UiTree::Layout() {
  for (const UiLayer& layer : layers_) {
    // Width is settled first because CalcLeaf passes the size on the other axis to PreferredSize:
    // a wrapped text needs its width to know its height.
    LayoutAxis(layer, 0);
    LayoutAxis(layer, 1);
  }
}

bool UiTree::Participates(int child) const {
  const UiNode& n = nodes_[static_cast<std::size_t>(child)];
  return !(n.element && n.element->ignoreLayout);
}

void UiTree::LayoutAxis(const UiLayer& layer, int axis) {
  // Sizes bottom-up (children come after their parent, so walk backwards)...
  for (int i = layer.endNode - 1; i >= layer.firstNode; --i) {
    const UiNode& n = nodes_[static_cast<std::size_t>(i)];
    const bool parentGroup = n.parent >= 0 && nodes_[static_cast<std::size_t>(n.parent)].group;
    // Sizes are computed just for nodes whose values get read: groups, children of groups, and
    // elements with a fitter.
    if (n.group) CalcGroup(i, axis);
    else if (parentGroup || n.fitter) CalcLeaf(i, axis, layer.scale);
  }
  // ...then placement top-down: an element is sized by its fitter before its group places its children.
  for (int i = layer.firstNode; i < layer.endNode; ++i) {
    UiNode& n = nodes_[static_cast<std::size_t>(i)];
    if (n.fitter) {
      const auto fit = axis == 0 ? n.fitter->horizontalFit : n.fitter->verticalFit;
      if (fit != ContentSizeFitter::FitMode::Unconstrained) {
        const float size = fit == ContentSizeFitter::FitMode::MinSize ? n.minSize[axis] : n.preferredSize[axis];
        // A parent group has a lower index and has already placed this element, so the fitter's
        // size replaces the one the group gave.
        n.rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
      }
    }
    if (n.group) ArrangeChildren(i, axis);
  }
}

void UiTree::CalcLeaf(int i, int axis, float scale) {
  UiNode& n = nodes_[static_cast<std::size_t>(i)];
  float min = 0, pref = 0, flex = 0;
  if (n.graphic) {
    const float other = SizeAlong(*n.rect, 1 - axis);
    // -1 stands for no answer: if the guarded call yields nothing, pref stays 0.
    float p = -1;
    Runtime::Guarded("Layout", n.graphic, [&] { p = n.graphic->PreferredSize(axis, other, scale); });
    if (p >= 0) pref = p;
  }
  if (const LayoutElement* e = n.element) {
    const float m = axis == 0 ? e->minWidth : e->minHeight;
    const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
    const float f = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    // Negative fields count as unset; 0 is a real value that overrides the graphic.
    if (m >= 0) min = m;
    if (p >= 0) pref = p;
    if (f >= 0) flex = f;
  }
  n.minSize[axis] = min;
  n.preferredSize[axis] = std::max(pref, min);
  n.flexibleSize[axis] = flex;
}

void UiTree::ChildSizes(int child, int axis, bool controlSize, bool forceExpand, float& min, float& pref,
                        float& flex) const {
  const UiNode& c = nodes_[static_cast<std::size_t>(child)];
  if (controlSize) {
    min = c.minSize[axis];
    pref = c.preferredSize[axis];
    flex = c.flexibleSize[axis];
  } else {
    // The group leaves this size alone, so the current one serves as both minimum and preferred.
    min = pref = SizeAlong(*c.rect, axis);
    flex = 0;
  }
  if (forceExpand) flex = std::max(flex, 1.0f);
}

void UiTree::CalcGroup(int i, int axis) {
  UiNode& n = nodes_[static_cast<std::size_t>(i)];
  const LayoutGroup& g = *n.group;
  const bool main = g.mainAxis() == axis;
  const bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
  const bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
  const float padding = PaddingAlong(g, axis);
  float totalMin = padding, totalPref = padding, totalFlex = 0;
  int count = 0;
  // Jumping to `end` visits direct children and passes over their subtrees.
  for (int c = i + 1; c < n.end; c = nodes_[static_cast<std::size_t>(c)].end) {
    if (!Participates(c)) continue;
    float min, pref, flex;
    ChildSizes(c, axis, control, expand, min, pref, flex);
    if (main) {
      // Along the main axis sizes add up, across it the largest counts. Padding 20, spacing 10 and
      // children of 100 and 50 give 20 + 110 + 60 - 10 = 180 along and 120 across.
      totalMin += min + g.spacing;
      totalPref += pref + g.spacing;
      totalFlex += flex;
    } else {
      totalMin = std::max(totalMin, min + padding);
      totalPref = std::max(totalPref, pref + padding);
      totalFlex = std::max(totalFlex, flex);
    }
    ++count;
  }
  // The loop added one spacing too many; an empty group added none and keeps its bare padding.
  if (main && count > 0) {
    totalMin -= g.spacing;
    totalPref -= g.spacing;
  }
  n.minSize[axis] = totalMin;
  n.preferredSize[axis] = std::max(totalPref, totalMin);
  n.flexibleSize[axis] = totalFlex;
  if (const LayoutElement* e = n.element) {
    const float m = axis == 0 ? e->minWidth : e->minHeight;
    const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
    const float f = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (m >= 0) n.minSize[axis] = m;
    if (p >= 0) n.preferredSize[axis] = std::max(p, n.minSize[axis]);
    if (f >= 0) n.flexibleSize[axis] = f;
  }
}

void UiTree::ArrangeChildren(int i, int axis) {
  const UiNode& n = nodes_[static_cast<std::size_t>(i)];
  const LayoutGroup& g = *n.group;
  const bool main = g.mainAxis() == axis;
  const bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
  const bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
  const float size = SizeAlong(*n.rect, axis);
  const float padding = PaddingAlong(g, axis);
  const float alignment = AlignmentAlong(g.childAlignment, axis);
  // Shares the free space by alignment; `required` leaves padding out. With size 200, padding 20
  // (10 leading) and required 80, centre alignment gives 10 + 100 * 0.5 = 60.
  const auto startOffset = [&](float required) {
    return LeadingPadding(g, axis) + (size - (required + padding)) * alignment;
  };

  if (!main) {
    const float inner = size - padding;
    for (int c = i + 1; c < n.end; c = nodes_[static_cast<std::size_t>(c)].end) {
      if (!Participates(c)) continue;
      RectTransform& child = *nodes_[static_cast<std::size_t>(c)].rect;
      float min, pref, flex;
      ChildSizes(c, axis, control, expand, min, pref, flex);
      // A flexible child takes the inner space, others stop at their preferred size: in a group of
      // 200 with inner 180, min 20 and pref 100 give 180 with flex and 100 without.
      const float required = Mathf::Clamp(inner, min, flex > 0 ? size : pref);
      const float start = startOffset(required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required, true);
      } else {
        const float inCell = (required - SizeAlong(child, axis)) * alignment;
        SetChildAlongAxis(child, axis, start + inCell, 0, false);
      }
    }
    return;
  }

  const float totalMin = n.minSize[axis], totalPref = n.preferredSize[axis], totalFlex = n.flexibleSize[axis];
  float pos = LeadingPadding(g, axis);
  float flexMultiplier = 0;
  const float surplus = size - totalPref;
  if (surplus > 0) {
    // With no flex the children are aligned as one block, which also avoids dividing by zero.
    // Padding is taken off because startOffset adds it back.
    if (totalFlex == 0) pos = startOffset(totalPref - padding);
    else flexMultiplier = surplus / totalFlex;
  }
  // Between the two totals children shrink evenly from preferred toward minimum: totals 100 and
  // 200 in a size of 150 give 0.5, so a child with 40 and 80 gets 60. Equal totals use 0 to avoid
  // dividing by zero.
  const float minMaxLerp = totalMin != totalPref ? Mathf::Clamp01((size - totalMin) / (totalPref - totalMin)) : 0.0f;
  for (int c = i + 1; c < n.end; c = nodes_[static_cast<std::size_t>(c)].end) {
    if (!Participates(c)) continue;
    RectTransform& child = *nodes_[static_cast<std::size_t>(c)].rect;
    float min, pref, flex;
    ChildSizes(c, axis, control, expand, min, pref, flex);
    float childSize = Mathf::Lerp(min, pref, minMaxLerp);
    // Surplus goes out by flex share: 80 spare units over flex 1 and 3 give 20 and 60.
    childSize += flex * flexMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize, true);
    } else {
      // A child whose size is not controlled is aligned inside its cell, while pos still advances
      // by the whole cell.
      const float inCell = (childSize - SizeAlong(child, axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + inCell, 0, false);
    }
    pos += childSize + g.spacing;
  }
}

// ---------------------------------------------------------------------------------------------------------
// The element list

void UiTree::Collect() {
  entries_.clear();
  for (UiLayer& layer : layers_) {
    layer.firstEntry = static_cast<int>(entries_.size());
    for (int i = layer.firstNode; i < layer.endNode; ++i) {
      UiNode& n = nodes_[static_cast<std::size_t>(i)];
      float alpha = 1;
      bool blocks = true, clipped = false;
      Rect clip;
      // The parent has a lower index, so its values for this pass are already final.
      if (n.parent >= 0) {
        const UiNode& p = nodes_[static_cast<std::size_t>(n.parent)];
        alpha = p.alpha;
        blocks = p.blocksRaycasts;
        clipped = p.childClipped;
        clip = p.childClip;
      }
      if (const CanvasGroup* cg = n.canvasGroup) {
        if (cg->ignoreParentGroups) {
          alpha = 1;
          blocks = true;
        }
        alpha *= cg->alpha;
        blocks = blocks && cg->blocksRaycasts;
      }
      n.alpha = alpha;
      n.blocksRaycasts = blocks;
      n.childClipped = clipped;
      n.childClip = clip;
      if (n.clipper) {
        const Rect own = n.rect->screenRect();
        // The narrowed clip is for the descendants; the clipper's own graphic below uses the
        // inherited one.
        n.childClip = clipped ? Intersect(clip, own) : own;
        n.childClipped = true;
      }
      if (!n.graphic) continue;
      UiEntry e;
      e.graphic = n.graphic;
      e.node = i;
      // A hidden mask graphic is still listed, so it can take pointers without being drawn.
      e.draw = !n.hideGraphic;
      e.raycast = n.graphic->raycastTarget && blocks;
      e.clipped = clipped;
      e.clip = clip;
      e.bounds = n.rect->screenRect();
      Color c = n.graphic->color * n.graphic->stateTint;
      c.a *= alpha;
      e.color = c;
      entries_.push_back(e);
    }
    layer.endEntry = static_cast<int>(entries_.size());
  }
}

void UiTree::Clear() {
  nodes_.clear();
  entries_.clear();
  layers_.clear();
  selectables_.clear();
}

void UiTree::Refresh() {
  Build();
  Layout();
  Collect();
}

// ---------------------------------------------------------------------------------------------------------
// Hits and drawing

bool UiTree::IsHit(const UiEntry& e, Vector2 p) const {
  if (!e.raycast) return false;
  if (e.clipped && !e.clip.Contains(p)) return false;
  const Rect& b = e.bounds;
  // The bounds comparison is an early exit; ContainsScreenPoint makes the final decision.
  if (p.x < b.xMin() || p.x > b.xMax() || p.y < b.yMin() || p.y > b.yMax()) return false;
  return nodes_[static_cast<std::size_t>(e.node)].rect->ContainsScreenPoint(p);
}

bool UiTree::LayerPoint(const UiLayer& layer, Vector2 screenPoint, Vector2& out) const {
  if (!layer.world) {
    out = screenPoint;
    return true;
  }
  // A world canvas needs the point on its own plane; false makes the raycasts skip the layer.
  return layer.canvas->ScreenToPlanePoint(screenPoint, out);
}

Graphic* UiTree::Raycast(Vector2 screenPoint) const {
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    Vector2 p;
    if (!LayerPoint(*layer, screenPoint, p)) continue;
    for (int i = layer->endEntry - 1; i >= layer->firstEntry; --i) {
      const UiEntry& e = entries_[static_cast<std::size_t>(i)];
      if (IsHit(e, p)) return e.graphic;
    }
  }
  return nullptr;
}

// Same walk as Raycast without the early return, so the first element is what Raycast gives for
// the point.
std::vector<Graphic*> UiTree::RaycastAll(Vector2 screenPoint) const {
  std::vector<Graphic*> out;
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    Vector2 p;
    if (!LayerPoint(*layer, screenPoint, p)) continue;
    for (int i = layer->endEntry - 1; i >= layer->firstEntry; --i) {
      const UiEntry& e = entries_[static_cast<std::size_t>(i)];
      if (IsHit(e, p)) out.push_back(e.graphic);
    }
  }
  return out;
}

void UiTree::Draw(OverlayDrawList& out, std::vector<WorldOverlay>& world, std::vector<OverlayDrawList>& worldLists) const {
  world.clear();
  std::size_t used = 0;
  for (const UiLayer& layer : layers_) {
    OverlayDrawList* target = &out;
    if (layer.world) {
      // worldLists keeps its lists between calls and grows when more world canvases appear;
      // surplus lists stay unreferenced.
      if (used == worldLists.size()) worldLists.emplace_back();
      target = &worldLists[used++];
      target->Clear();
      const Canvas& c = *layer.canvas;
      const Vector3 origin = c.transform().position();
      // Each world layer takes one list and adds one item here, so an index means the same canvas
      // in both vectors.
      world.push_back({nullptr, origin, {origin.x, origin.y}, c.faceCamera, Quaternion::Euler(c.worldRotation),
                       c.gameObject().layer, c.sortingOrder});
    }
    for (int i = layer.firstEntry; i < layer.endEntry; ++i) {
      const UiEntry& e = entries_[static_cast<std::size_t>(i)];
      if (!e.draw) continue;
      const GraphicDrawContext ctx{*nodes_[static_cast<std::size_t>(e.node)].rect, e.color, e.clipped, e.clip, layer.scale};
      Runtime::Guarded("Draw", e.graphic, [&] { e.graphic->Populate(ctx, *target); });
    }
  }
  // Pointers last: the lists may have moved while growing.
  for (std::size_t i = 0; i < world.size(); ++i) world[i].list = &worldLists[i];
}
