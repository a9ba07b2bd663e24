/*
 * Checks that layout groups and size fitters give elements the expected rectangles. Each test sets
 * up a small tree, runs a layout pass with Refresh or a whole frame with Step, and then reads the
 * results; changes to settings are checked after another pass. Screen y grows upward, so stacking
 * from the top means subtracting from the upper edge.
 */
#include <gtest/gtest.h>

#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace {
Rect ScreenRectOf(GameObject* go) { return static_cast<RectTransform&>(go->transform()).screenRect(); }
}  // namespace

TEST_F(UiTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
  GameObject* canvas = MakeCanvas();
  GameObject* list = MakeElement("List", canvas, {0, 0}, {300, 400});  // screen x 490..790, y 160..560
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  // Left, right, top, bottom, as the rectangles below show: the content starts 10 from the left
  // and 30 from the top, and is 300 - 10 - 20 = 270 wide.
  group->padding = {10, 20, 30, 0};
  group->spacing = 5;
  group->childForceExpandHeight = false;
  group->childForceExpandWidth = false;
  // The group overrides the position (123, 45) given here.
  GameObject* a = MakeImage("A", list, {123, 45}, {100, 50});
  GameObject* b = MakeImage("B", list, {0, 0}, {60, 20});
  GameObject* hidden = MakeImage("Hidden", list, {0, 0}, {60, 500});
  hidden->SetActive(false);  // inactive children take no room
  ui.tree().Refresh();
  EXPECT_EQ(ScreenRectOf(a), Rect(500, 560 - 30 - 50, 100, 50));
  EXPECT_EQ(ScreenRectOf(b), Rect(500, 560 - 30 - 50 - 5 - 20, 60, 20));

  // Centred children; the group sets the widths when it controls them, and shares out spare height.
  group->childAlignment = TextAnchor::UpperCenter;
  ui.tree().Refresh();
  EXPECT_EQ(ScreenRectOf(b).center().x, 490 + 10 + (300 - 30) / 2.0f);
  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  group->childControlHeight = true;
  group->childForceExpandHeight = true;
  ui.tree().Refresh();
  // Neither child asks for a size (no sprite), so both share the 370 px left after padding and spacing.
  EXPECT_EQ(ScreenRectOf(a), Rect(500, 560 - 30 - 182.5f, 270, 182.5f));
  // Each height is (400 - 30 - 5) / 2 = 182.5. With no bottom padding, B ends exactly on the
  // list's lower edge at 160.
  EXPECT_EQ(ScreenRectOf(b), Rect(500, 160, 270, 182.5f));
}

TEST_F(UiTest, HorizontalGroupWithFitterGrowsAsItemsAreAdded) {
  GameObject* canvas = MakeCanvas();
  GameObject* row = MakeElement("Row", canvas, {0, 0}, {10, 60});
  // With the pivot on the left edge, the row grows to the right and its left side stays at x 640,
  // which the position check below relies on.
  RT(row).SetPivot({0, 0.5f});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  group->padding = {5, 5, 0, 0};
  group->childControlWidth = true;
  group->childControlHeight = true;
  group->childAlignment = TextAnchor::MiddleLeft;
  auto* fitter = row->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  const auto addTile = [&](float width) {
    GameObject* tile = MakeImage("Tile", row);
    auto* e = tile->AddComponent<LayoutElement>();
    // The image has no sprite to take a size from, so this element supplies the preferred one.
    e->preferredWidth = width;
    e->preferredHeight = 40;
    return tile;
  };
  addTile(50);
  Step();
  EXPECT_EQ(RT(row).rect().width, 60);
  GameObject* second = addTile(30);
  // An item instantiated under the list is placed by the next layout pass.
  Step();
  EXPECT_EQ(RT(row).rect().width, 5 + 50 + 10 + 30 + 5);
  EXPECT_EQ(ScreenRectOf(second).x, 640 + 5 + 50 + 10);
  EXPECT_EQ(ScreenRectOf(second).height, 60);  // force-expanded to the row's height
  // An ignored item gives back its spacing too: 5 + 50 + 5 = 60.
  second->GetComponent<LayoutElement>()->ignoreLayout = true;
  Step();
  EXPECT_EQ(RT(row).rect().width, 60);
}

TEST_F(UiTest, WrappedTextGetsItsHeightFromItsWidth) {
  GameObject* canvas = MakeCanvas();
  GameObject* column = MakeElement("Column", canvas, {0, 0}, {120, 10});
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandHeight = false;
  // Only the height is fitted, so the width stays at 120 and decides where the text wraps.
  column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  GameObject* label = MakeElement("Label", column);
  auto* text = label->AddComponent<Text>();
  text->fontSize = 20;
  text->text = "one";
  Step();
  // Measured instead of written as a number, so the check below compares line counts and does not
  // depend on the font's exact line height.
  const float oneLine = RT(column).rect().height;
  EXPECT_GT(oneLine, 15);
  text->text = "a sentence long enough to wrap onto several lines";
  Step();
  EXPECT_GE(RT(column).rect().height, 3 * oneLine - 1);
  EXPECT_EQ(RT(label).rect().width, 120);
}
