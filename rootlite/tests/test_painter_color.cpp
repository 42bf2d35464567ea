// ROOT's colour table and palettes.
#include <gtest/gtest.h>

#include <string>

#include "TColor.h"

namespace {

struct ColorCase {
  int index;
  float r, g, b;
};

TEST(PainterColor, TableHoldsRootsRgbValues) {
  const ColorCase cases[] = {
      {0, 1, 1, 1},          {1, 0, 0, 0},          {2, 1, 0, 0},
      {3, 0, 1, 0},          {4, 0, 0, 1},          {5, 1, 1, 0},
      {6, 1, 0, 1},          {7, 0, 1, 1},          {8, 0.35f, 0.83f, 0.33f},
      {10, 0.999f, 0.999f, 0.999f}, {17, 0.8f, 0.8f, 0.8f}, {38, 0.49f, 0.6f, 0.82f},
      {46, 0.81f, 0.37f, 0.38f},    {110, 0.999f, 0.999f, 0.999f},
      // colour wheel: base, shades below (-10 lightest) and above (+4 darkest)
      {kMagenta, 1, 0, 1},   {kRed, 1, 0, 0},       {kRed - 10, 1, 0.8f, 0.8f},
      {kRed + 2, 0.6f, 0, 0}, {kRed + 4, 0.2f, 0, 0}, {kBlue, 0, 0, 1},
      {kBlue - 9, 0.6f, 0.6f, 1}, {kGreen + 2, 0, 0.6f, 0}, {kOrange, 1, 0.8f, 0},
      {kOrange - 3, 1, 0.6f, 0}, {kOrange + 10, 1, 0.2f, 0}, {kAzure + 1, 0.2f, 0.6f, 1},
      {kGray, 0.8f, 0.8f, 0.8f}, {kGray + 3, 0.2f, 0.2f, 0.2f}, {kPink + 10, 1, 0, 0.6f},
      // the x3d shades of colour 1 and colour 2
      {201, 0.36f, 0.36f, 0.36f}, {205, 0.54f, 0.06f, 0.06f},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.index);
    const TColor* col = TColor::GetColor(c.index);
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->GetNumber(), c.index);
    EXPECT_NEAR(col->GetRed(), c.r, 1e-3);
    EXPECT_NEAR(col->GetGreen(), c.g, 1e-3);
    EXPECT_NEAR(col->GetBlue(), c.b, 1e-3);
  }
  EXPECT_STREQ(TColor::GetColor(kOrange - 3)->GetName(), "kOrange-3");
  EXPECT_STREQ(TColor::GetColor(kRed + 2)->GetTitle(), "#990000");
  Float_t r, g, b;
  EXPECT_FALSE(TColor::GetRGB(150, r, g, b));  // not part of ROOT's table
  EXPECT_EQ(TColor::GetColor(150), nullptr);
}

TEST(PainterColor, PalettesAsRootSetsThem) {
  // The old violet-to-red "pretty" palette: 49 hues then pure red.
  TColor::SetPalette(1, nullptr);
  ASSERT_EQ(TColor::GetNumberOfColors(), 50);
  EXPECT_EQ(TColor::GetColorPalette(0), 51);
  EXPECT_EQ(TColor::GetColorPalette(49), kRed);
  const TColor* first = TColor::GetColor(51);
  EXPECT_NEAR(first->GetRed(), 0.5733, 1e-3);
  EXPECT_NEAR(first->GetGreen(), 0, 1e-6);
  EXPECT_NEAR(first->GetBlue(), 1, 1e-6);
  EXPECT_NEAR(TColor::GetColor(99)->GetGreen(), 0.0933, 1e-3);

  // An explicit list (the house style's eight colours); entries repeat past the end.
  Int_t house[8] = {0, 5, 7, 3, 6, 2, 4, 1};
  TColor::SetPalette(8, house, 1.);
  ASSERT_EQ(TColor::GetNumberOfColors(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(TColor::GetColorPalette(i), house[i]);
  EXPECT_EQ(TColor::GetColorPalette(9), 5);

  // kBird: 255 gradient colours, made once and reused.
  TColor::SetPalette(57, nullptr);
  ASSERT_EQ(TColor::GetNumberOfColors(), 255);
  int firstBird = TColor::GetColorPalette(0), lastBird = TColor::GetColorPalette(254);
  EXPECT_EQ(lastBird, firstBird + 254);
  EXPECT_NEAR(TColor::GetColor(firstBird)->GetRed(), 0.2082, 1e-4);
  EXPECT_NEAR(TColor::GetColor(firstBird)->GetBlue(), 0.5293, 1e-4);
  EXPECT_NEAR(TColor::GetColor(lastBird)->GetRed(), 0.9956 + 31 * (0.9764 - 0.9956) / 32, 1e-4);
  int highest = TColor::GetHighestIndex();
  TColor::SetPalette(1, nullptr);
  TColor::SetPalette(57, nullptr);
  EXPECT_EQ(TColor::GetColorPalette(0), firstBird);
  EXPECT_EQ(TColor::GetHighestIndex(), highest);

  // Every predefined palette, 51 to 113, is a 255-colour gradient through its stops: kSolar
  // from (99, 0, 5) to (230, 173, 24), kOcean ending on grey 229, kViridis on (246, 222, 0).
  struct Ends {
    int palette;
    int first[3], last[3];
  };
  const Ends ends[] = {{kSolar, {99, 0, 5}, {230, 173, 24}},
                       {kOcean, {14, 105, 2}, {229, 229, 229}},
                       {kViridis, {26, 9, 30}, {246, 222, 0}},
                       {kDeepSea, {0, 0, 28}, {29, 221, 221}}};
  for (const Ends& e : ends) {
    TColor::SetPalette(e.palette, nullptr);
    ASSERT_EQ(TColor::GetNumberOfColors(), 255) << e.palette;
    const TColor* a = TColor::GetColor(TColor::GetColorPalette(0));
    const TColor* b = TColor::GetColor(TColor::GetColorPalette(254));
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->GetRed() * 255, e.first[0], 0.5) << e.palette;
    EXPECT_NEAR(a->GetGreen() * 255, e.first[1], 0.5) << e.palette;
    EXPECT_NEAR(a->GetBlue() * 255, e.first[2], 0.5) << e.palette;
    // The last colour is one step short of the last stop, as ROOT's gradient makes it.
    EXPECT_NEAR(b->GetRed() * 255, e.last[0], 12) << e.palette;
    EXPECT_NEAR(b->GetGreen() * 255, e.last[1], 12) << e.palette;
  }
  for (int palette = kDeepSea; palette <= kCividis; ++palette) {
    TColor::SetPalette(palette, nullptr);
    EXPECT_EQ(TColor::GetNumberOfColors(), 255) << palette;
  }
  testing::internal::CaptureStderr();
  TColor::SetPalette(114, nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not available"), std::string::npos);
  EXPECT_EQ(TColor::GetNumberOfColors(), 255);  // unchanged

  // ncolors <= 0: ROOT's 50-colour default list.
  TColor::SetPalette(0, nullptr);
  ASSERT_EQ(TColor::GetNumberOfColors(), 50);
  EXPECT_EQ(TColor::GetColorPalette(0), 19);
  EXPECT_EQ(TColor::GetColorPalette(49), 1);
}

TEST(PainterColor, ColorsByComponentsAndRedefinition) {
  EXPECT_EQ(TColor::GetColor(255, 0, 0), 2);  // the lowest index with these components
  int fresh = TColor::GetColor(12, 34, 56);
  EXPECT_GT(fresh, 923);
  EXPECT_EQ(TColor::GetColor(12, 34, 56), fresh);  // found again, not duplicated
  EXPECT_STREQ(TColor::GetColor(fresh)->GetName(), "#0c2238");

  {
    TColor onStack(3000, 0.25f, 0.5f, 0.75f, "mine");
  }
  const TColor* kept = TColor::GetColor(3000);  // the table keeps its own copy
  ASSERT_NE(kept, nullptr);
  EXPECT_FLOAT_EQ(kept->GetGreen(), 0.5f);
  EXPECT_NEAR(kept->GetHue(), 210, 1e-3);
  EXPECT_NEAR(kept->GetLight(), 0.5, 1e-6);

  // Components in 0..1 round to the nearest byte (not truncated to 0 as integers).
  EXPECT_EQ(TColor::GetColor(12 / 255.f + 0.001f, 34 / 255.f, 56 / 255.f - 0.001f), fresh);
  EXPECT_EQ(TColor::GetColor(1.f, 0.f, 0.f), 2);
  const int half = TColor::GetColor(0.5f, 0.5f, 0.25f);
  EXPECT_STREQ(TColor::GetColor(half)->GetName(), "#808040");

  int transparent = TColor::GetColorTransparent(4, 0.3f);
  EXPECT_NE(transparent, 4);
  EXPECT_FLOAT_EQ(TColor::GetColor(transparent)->GetAlpha(), 0.3f);
  EXPECT_FLOAT_EQ(TColor::GetColor(transparent)->GetBlue(), 1.f);
}

TEST(PainterColor, HlsConversionsRoundTrip) {
  const float rgb[][3] = {{1, 0, 0}, {0.2f, 0.4f, 0.6f}, {0.9f, 0.9f, 0.1f}, {0.5f, 0.5f, 0.5f}};
  for (const auto& c : rgb) {
    Float_t h, l, s, r, g, b;
    TColor::RGB2HLS(c[0], c[1], c[2], h, l, s);
    TColor::HLS2RGB(h, l, s, r, g, b);
    EXPECT_NEAR(r, c[0], 1e-5);
    EXPECT_NEAR(g, c[1], 1e-5);
    EXPECT_NEAR(b, c[2], 1e-5);
  }
}

}  // namespace
