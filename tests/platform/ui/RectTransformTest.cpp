#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFixture.h"

namespace {
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}
}  // namespace

TEST_F(UiTest, AnchorsPivotAndSizePlaceTheRectangleOnScreen) {
  GameObject* canvas = MakeCanvas();  // 1280 x 720, centred on the screen
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, size, pos;
    Rect screen;
  } cases[] = {
      // centred, no offset
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335, 100, 50}},
      // upper-right corner, pivot at its own upper-right, pulled in by 10
      {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {1070, 610, 200, 100}},
      // stretched over the bottom strip with a 20 px inset on each side
      {{0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 0}, {20, 0, 1240, 80}},
      // stretched over everything
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
  };
  for (const Case& c : cases) {
    GameObject* e = MakeElement("e", canvas);
    RectTransform& rt = RT(e);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.size);
    rt.SetAnchoredPosition(c.pos);
    ExpectRect(rt.screenRect(), c.screen.x, c.screen.y, c.screen.width, c.screen.height);
    EXPECT_TRUE(rt.anchoredPosition() == c.pos);
  }
}

TEST_F(UiTest, ChildrenFollowTheirParentsRectangle) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {400, 300});
  GameObject* corner = MakeElement("Corner", panel, {0, 0}, {20, 20});
  RT(corner).SetAnchors({1, 1}, {1, 1});
  RT(corner).SetPivot({1, 1});
  GameObject* fill = MakeElement("Fill", panel);
  RT(fill).StretchToParent();

  RT(panel).SetSizeDelta({600, 200});
  ExpectRect(RT(corner).screenRect(), 640 + 300 - 20, 360 + 100 - 20, 20, 20);
  ExpectRect(RT(fill).screenRect(), 340, 260, 600, 200);

  // A screen resize refits the canvas, and everything anchored to its edges follows.
  GameObject* topBar = MakeElement("Top", canvas, {0, 0}, {0, 50});
  RT(topBar).SetAnchors({0, 1}, {1, 1});
  RT(topBar).SetPivot({0.5f, 1});
  Screen::SetSize(1000, 500);
  ui.tree().Refresh();
  ExpectRect(RT(topBar).screenRect(), 0, 450, 1000, 50);
}

TEST_F(UiTest, AnchoredPositionSurvivesReparentingAndFollowsLocalPositionWrites) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeElement("A", canvas, {-300, 0}, {200, 200});
  GameObject* b = MakeElement("B", canvas, {300, 0}, {200, 200});
  RT(b).SetPivot({0, 0});
  GameObject* item = MakeElement("Item", a, {10, 20}, {10, 10});

  item->transform().SetParent(&b->transform(), false);
  EXPECT_TRUE(RT(item).anchoredPosition() == Vector2(10, 20));
  // B's lower-left corner is at (940, 360), so its centre, where the item is anchored, at (1040, 460).
  EXPECT_TRUE(RT(item).screenRect().center() == Vector2(1050, 480));

  // Keeping the world position instead gives a new anchored position for the same spot.
  item->transform().SetParent(&a->transform(), true);
  EXPECT_TRUE(RT(item).screenRect().center() == Vector2(1050, 480));
  EXPECT_TRUE(RT(item).anchoredPosition() == Vector2(710, 120));

  // A tween writing the local position moves the anchored position too.
  item->transform().SetLocalPosition({5, 6, 0});
  EXPECT_TRUE(RT(item).anchoredPosition() == Vector2(5, 6));
}

TEST_F(UiTest, ScalerSizesTheCanvasInReferenceUnits) {
  struct Case {
    float match;
    float expected;
  } cases[] = {{0, 1280.0f / 800}, {1, 720.0f / 600}, {0.5f, std::sqrt((1280.0f / 800) * (720.0f / 600))}};
  for (const Case& c : cases) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Scaled");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    scaler->matchWidthOrHeight = c.match;
    canvas->AddComponent<Canvas>();
    ui.tree().Refresh();
    const Rect r = RT(canvas).rect();
    EXPECT_NEAR(r.width * c.expected, 1280, 0.01f);
    EXPECT_NEAR(r.height * c.expected, 720, 0.01f);
    ExpectRect(RT(canvas).screenRect(), 0, 0, 1280, 720);
    // A 100-unit square drawn at the centre covers 100 x factor pixels.
    GameObject* sq = MakeImage("Square", canvas);
    EXPECT_NEAR(RT(sq).screenRect().width, 100 * c.expected, 0.01f);
    canvas->SetActive(false);
  }
}

TEST_F(UiTest, RotatedElementHitsInsideItsTurnedRectangle) {
  GameObject* canvas = MakeCanvas();
  GameObject* bar = MakeImage("Bar", canvas, {0, 0}, {200, 20});
  bar->transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  EXPECT_EQ(driver.HitAt(At({0, 90})), "Canvas/Bar");
  EXPECT_EQ(driver.HitAt(At({90, 0})), "");
}
