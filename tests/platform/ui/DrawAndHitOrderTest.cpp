/*
 * Checks that what is drawn on top is also what a pointer hits, through sibling order, canvas
 * sorting, groups and masks. The tests build small UI trees on a 1280 x 720 screen and compare the
 * driver's draw order with the path it reports for a point, where an empty path means nothing was
 * hit. Points passed to At are offsets from the screen centre.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiFixture.h"

using Paths = std::vector<std::string>;

TEST_F(UiTest, LaterSiblingsDrawAndHitOverEarlierOnes) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeImage("A", canvas, {0, 0}, {200, 200});
  GameObject* b = MakeImage("B", canvas, {50, 0}, {200, 200});
  MakeImage("Child", a, {0, 0}, {20, 20});
  // A covers x -100 to 100, B -50 to 150 and Child -10 to 10, so 25 lies on both images but misses
  // Child.
  const Vector2 overlap = At({25, 0});

  // A parent before its children, siblings in order.
  EXPECT_EQ(driver.DrawOrder(), (Paths{"Canvas/A", "Canvas/A/Child", "Canvas/B"}));
  EXPECT_EQ(driver.HitAt(overlap), "Canvas/B");

  a->transform().SetAsLastSibling();
  EXPECT_EQ(driver.DrawOrder(), (Paths{"Canvas/B", "Canvas/A", "Canvas/A/Child"}));
  EXPECT_EQ(driver.HitAt(overlap), "Canvas/A");

  a->SetActive(false);
  EXPECT_EQ(driver.DrawOrder(), (Paths{"Canvas/B"}));
  EXPECT_EQ(driver.HitAt(overlap), "Canvas/B");
  b->SetActive(false);
  EXPECT_EQ(driver.HitAt(overlap), "");
  EXPECT_FALSE(driver.IsActive("Canvas/A/Child"));
}

TEST_F(UiTest, FullScreenRaycastTargetBlocksWhatLiesUnder) {
  GameObject* canvas = MakeCanvas();
  MakeImage("Button", canvas);
  GameObject* popup = MakeElement("Popup", canvas);
  // Popup has no graphic of its own, so Shade is what stops the pointer.
  GameObject* shade = MakeImage("Shade", popup);
  RT(shade).StretchToParent();
  RT(popup).StretchToParent();

  EXPECT_EQ(driver.HitAt(At({0, 0})), "Canvas/Popup/Shade");
  shade->GetComponent<UiImage>()->raycastTarget = false;
  EXPECT_EQ(driver.HitAt(At({0, 0})), "Canvas/Button");
  // A group that does not block raycasts lets pointers through its whole subtree.
  shade->GetComponent<UiImage>()->raycastTarget = true;
  // The group sits on the parent and wins although Shade is a raycast target again.
  popup->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(driver.HitAt(At({0, 0})), "Canvas/Button");
}

TEST_F(UiTest, CanvasesDrawAndHitBySortOrder) {
  GameObject* overlay = MakeCanvas("Loading", 100);
  GameObject* hud = MakeCanvas("Hud", 0);
  MakeImage("Cover", overlay);
  MakeImage("Stick", hud);
  EXPECT_EQ(driver.DrawOrder(), (Paths{"Hud/Stick", "Loading/Cover"}));
  EXPECT_EQ(driver.HitAt(At({0, 0})), "Loading/Cover");
  // Loading was created first, so its place on top came from the sorting order alone, and changing
  // that number is enough to swap the two.
  overlay->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(driver.HitAt(At({0, 0})), "Hud/Stick");

  // A nested canvas that overrides the sorting leaves its parent's tree for its own layer.
  GameObject* badge = MakeElement("Badge", hud);
  auto* nested = badge->AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->sortingOrder = 5;
  MakeImage("Dot", badge);
  EXPECT_EQ(driver.DrawOrder(), (Paths{"Loading/Cover", "Hud/Stick", "Hud/Badge/Dot"}));
}

TEST_F(UiTest, DrawListHasOneQuadPerGraphicWithGroupAlphaAndMaskClip) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeImage("Panel", canvas, {0, 0}, {200, 100});
  panel->AddComponent<RectMask2D>();
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  GameObject* inside = MakeImage("Inside", panel, {0, 0}, {50, 50});
  MakeImage("Sticking", panel, {120, 0}, {100, 50});
  inside->GetComponent<UiImage>()->color = Color(1, 0, 0, 0.8f);
  // The draw list is read after a frame has run, so the alpha, colour and mask set above are in
  // it.
  Step();

  const auto& quads = ui.drawList().quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FALSE(quads[0].clipped);  // a mask does not clip its own graphic
  // The image's own alpha times the group's: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(quads[1].color.a, 0.4f, 1e-5f);
  EXPECT_TRUE(quads[1].clipped);
  EXPECT_EQ(quads[1].clip, Rect(540, 310, 200, 100));
  // The quad keeps its full rectangle, up to x 810, although the mask ends at 740. Hence offset 90
  // (x 730) hits below and offset 150 (x 790) does not.
  EXPECT_EQ(quads[2].screenRect, Rect(710, 335, 100, 50));

  // The part of the child outside the mask takes no pointers.
  EXPECT_EQ(driver.HitAt(At({90, 0})), "Canvas/Panel/Sticking");
  EXPECT_EQ(driver.HitAt(At({150, 0})), "");
}
