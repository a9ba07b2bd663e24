#include <gtest/gtest.h>

#include "platform/render/AtlasPacker.h"

TEST(AtlasPacker, ShelvesFillLeftToRightAndNeverOverlap) {
  AtlasPacker packer(64, 2);
  const int top = AtlasPacker::kWhiteBlock + AtlasPacker::kPad;
  const auto a = packer.Allocate(20, 16), b = packer.Allocate(20, 12), c = packer.Allocate(20, 10);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->x, 0);
  EXPECT_EQ(a->y, top);
  EXPECT_EQ(b->x, 20);  // 12 is within two thirds of the 16 shelf: the same shelf
  EXPECT_EQ(b->y, top);
  EXPECT_EQ(c->x, 0);   // 10 is too short for it: a new shelf below
  EXPECT_EQ(c->y, top + 16);
  // A shelf row that cannot take the width moves to the next shelf, then the next page.
  const auto d = packer.Allocate(30, 16);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->page, 0);
  EXPECT_EQ(d->y, top + 26);
  const auto e = packer.Allocate(60, 30);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->page, 1);
  EXPECT_EQ(packer.pageCount(), 2);
}

TEST(AtlasPacker, SaysFullAtThePageCapAndStartsAfreshWhenCleared) {
  AtlasPacker packer(64, 1);
  EXPECT_FALSE(packer.Allocate(65, 4)) << "wider than a page";
  EXPECT_FALSE(packer.Allocate(0, 4));
  ASSERT_TRUE(packer.Allocate(64, 50));
  EXPECT_FALSE(packer.Allocate(64, 50));
  packer.Clear();
  EXPECT_TRUE(packer.Allocate(64, 50));
  EXPECT_EQ(packer.pageCount(), 1);
}

TEST(AtlasPacker, UploadRowsRunBottomUpWithCopiedEdges) {
  Image img(2, 2);
  const std::uint8_t px[4][4] = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};  // rows from the top
  for (int i = 0; i < 4; ++i) std::copy(px[i], px[i] + 4, img.At(i % 2, i / 2));
  const auto rows = PaddedRowsBottomUp(img, 1);
  ASSERT_EQ(rows.size(), 4u * 4 * 4);
  auto red = [&](int x, int y) { return rows[(static_cast<std::size_t>(y) * 4 + x) * 4]; };
  // The bottom row of the upload is the picture's bottom row (3, 4), copied once more below it.
  EXPECT_EQ(red(1, 0), 3);
  EXPECT_EQ(red(1, 1), 3);
  EXPECT_EQ(red(2, 1), 4);
  EXPECT_EQ(red(0, 2), 1);  // the left edge copies the left column
  EXPECT_EQ(red(3, 3), 2);
  EXPECT_FALSE(UsableImage(Image()));
}
