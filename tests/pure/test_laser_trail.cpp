// The laser pointer's dot and comet trail: their sizes, boxes, fade over a second, colour, and
// that drawing keeps within the box it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/laser_trail.h"
#include "core/marker_ink.h"
#include "core/stroke_logic.h"

using gui::Point;
using gui::Rect;

namespace {

constexpr std::int64_t kT0 = 50'000;  // any clock reading: only differences count

// An image of its own, viewed as the layer's bitmap would be.
struct TImage {
  TImage(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), bits(static_cast<std::size_t>(w) * h, fill) {}
  TPixelView View() { return {bits.data(), width, height}; }
  std::uint32_t At(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x]; }
  int Alpha(int x, int y) const { return int(At(x, y) >> 24); }
  int width, height;
  std::vector<std::uint32_t> bits;
};

// The whole image drawn anew.
TImage Draw(const TLaserTrail& trail, Point dot, bool dotVisible, gui::Color color, int pen,
            std::int64_t now, int w = 300, int h = 200) {
  TImage image(w, h);
  DrawLaser(image.View(), trail, dot, dotVisible, color, pen, now, {0, 0, w, h});
  return image;
}

// A drag from (20, 100) to the right, a point every 10 pixels and 10 ms; the last point at
// (20 + 10 * (n - 1), 100) drawn at kT0.
TLaserTrail Drag(int n) {
  TLaserTrail trail;
  for (int i = 0; i < n; ++i) trail.Add({20 + 10 * i, 100}, kT0 - 10 * (n - 1 - i));
  return trail;
}

// How wide the image's ink is across column x (alpha summed down the column, in pixels).
double InkAcrossColumn(const TImage& image, int x) {
  double sum = 0;
  for (int y = 0; y < image.height; ++y) sum += image.Alpha(x, y) / 255.0;
  return sum;
}

bool Inside(Rect box, int x, int y) {
  return x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
}

TEST(LaserLook, TheDotIsHalfAsWideAgainAsThePenAndAtLeastTen) {
  struct Case {
    int pen, diameter;
  } cases[] = {{0, 10}, {1, 10}, {6, 10}, {7, 11}, {9, 14}, {20, 30}, {64, 96}};
  for (const Case& c : cases) {
    EXPECT_EQ(LaserDotDiameter(c.pen), c.diameter) << "pen " << c.pen;
  }
}

TEST(LaserLook, TheDotIsOpaqueInThePenColourAsWideAsItsDiameterWithASoftEdge) {
  struct Case {
    int pen;
    gui::Color color;
    std::uint32_t opaque;  // premultiplied BGRA: alpha high, red in bits 16-23
  } cases[] = {{1, gui::clRed, 0xFFFF0000},
               {9, gui::MakeColor(0x99, 0x66, 0x33), 0xFF996633},
               {20, gui::clBlue, 0xFF0000FF}};
  const Point at{150, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pen);
    const TImage image = Draw(TLaserTrail{}, at, true, c.color, c.pen, kT0);
    const int d = LaserDotDiameter(c.pen);
    EXPECT_EQ(image.At(at.x, at.y), c.opaque);
    EXPECT_NEAR(InkAcrossColumn(image, at.x), d, 0.5);
    // The edge: partly opaque pixels, then nothing.
    const int edge = at.x + d / 2;
    EXPECT_GT(image.Alpha(edge, at.y), 0);
    EXPECT_LT(image.Alpha(edge, at.y), 255);
    EXPECT_EQ(image.At(edge + 2, at.y), 0u);
    // Every pixel is the pen colour at its own alpha.
    for (std::uint32_t p : image.bits) ASSERT_EQ(p, PremultipliedInk(c.color, p >> 24));
  }
}

TEST(LaserTrailLook, TheHeadIsTheDotsWidthAndOpaqueTheTailNarrowerAndFainter) {
  const TLaserTrail trail = Drag(11);  // (20, 100) to (120, 100), the tail 100 ms old
  const TImage image = Draw(trail, {}, false, gui::clRed, 9, kT0);
  const int d = LaserDotDiameter(9);
  EXPECT_EQ(image.At(120, 100), 0xFFFF0000u);
  EXPECT_NEAR(InkAcrossColumn(image, 120), d, 0.5);
  // 100 ms before: 10 % narrower and fainter.
  EXPECT_NEAR(InkAcrossColumn(image, 20), 0.9 * 0.9 * d, 0.6);
  EXPECT_NEAR(image.Alpha(20, 100), 0.9 * 255, 1);
  // Narrowing and fading all along, from the head back.
  for (int x = 120; x > 20; x -= 10) {
    EXPECT_GT(InkAcrossColumn(image, x), InkAcrossColumn(image, x - 10)) << x;
    EXPECT_GE(image.Alpha(x, 100), image.Alpha(x - 10, 100)) << x;
  }
}

TEST(LaserTrailLook, FadesMonotonicallyToNothingWithinASecond) {
  const TLaserTrail trail = Drag(25);
  TImage before = Draw(trail, {}, false, gui::clRed, 6, kT0);
  for (std::int64_t t = kT0 + 25; t <= kT0 + kLaserFadeMs + 300; t += 25) {
    const TImage now = Draw(trail, {}, false, gui::clRed, 6, t);
    for (std::size_t i = 0; i < now.bits.size(); ++i)
      ASSERT_LE(now.bits[i] >> 24, before.bits[i] >> 24) << "pixel " << i << " at +" << t - kT0;
    before = now;
  }
  // The newest point is a second old: nothing is left to see.
  for (std::uint32_t p : before.bits) ASSERT_EQ(p, 0u);
}

TEST(LaserTrail, ExpiresWhatIsASecondOld) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> times;  // of points a pixel apart, one drag
    std::int64_t now;
    std::size_t left;
  } cases[] = {
      {"all young", {0, 10, 20}, 999, 3},
      {"the newest a second old", {0, 10, 20}, 1020, 0},
      {"long after", {0, 10, 20}, 60'000, 0},
      {"the oldest just dead, its piece still fading", {0, 10, 20}, 1000, 3},
      {"two dead, the first piece gone", {0, 10, 20}, 1010, 2},
      {"a pause: the dead end of a live piece stays", {0, 900}, 1500, 2},
      {"a lone press", {0}, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLaserTrail trail;
    int x = 10;
    for (std::int64_t t : c.times) trail.Add({x++, 10}, kT0 + t);
    trail.Expire(kT0 + c.now);
    EXPECT_EQ(trail.Size(), c.left);
    EXPECT_EQ(trail.Empty(), c.left == 0);
    EXPECT_EQ(IsEmptyBox(trail.Box(kT0 + c.now, 10)), c.left == 0);
  }
}

TEST(LaserTrail, TheBoxHoldsEveryDrawnPixelAndGrowsAndShrinksWithTheTrail) {
  // A zig-zag that crosses itself, a second drag after a lift, and a dot away from both.
  TLaserTrail trail;
  const Point path[] = {{40, 40}, {120, 150}, {200, 40}, {60, 120}, {250, 120}};
  std::int64_t t = kT0;
  for (Point p : path) trail.Add(p, t += 40);
  trail.Lift();
  trail.Add({270, 20}, t += 40);
  trail.Add({280, 30}, t += 40);
  const Point dot{30, 180};
  const int pen = 9;
  Rect last = LaserBox(trail, dot, true, pen, t);
  EXPECT_TRUE(Inside(last, 30, 180));
  EXPECT_TRUE(Inside(last, 280, 30));
  for (std::int64_t now = t; now <= t + kLaserFadeMs + 300; now += 50) {
    for (bool dotVisible : {true, false}) {
      const Rect box = LaserBox(trail, dot, dotVisible, pen, now);
      const TImage image = Draw(trail, dot, dotVisible, gui::clRed, pen, now);
      bool any = false;
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
          if (image.At(x, y) == 0) continue;
          any = true;
          ASSERT_TRUE(Inside(box, x, y)) << x << "," << y << " at +" << now - t;
        }
      EXPECT_EQ(any, !IsEmptyBox(box)) << "at +" << now - t;
      if (dotVisible) {
        // Shrinks as the trail fades, down to the dot's own box.
        EXPECT_EQ(UniteBoxes(last, box), last) << "at +" << now - t;
        last = box;
      }
    }
  }
  EXPECT_EQ(last, LaserDiscBox(dot, LaserDotDiameter(pen) / 2.0));
  // A new point far away grows it.
  trail.Add({290, 190}, t + 2000);
  EXPECT_TRUE(Inside(LaserBox(trail, dot, true, pen, t + 2000), 290, 190));
}

TEST(LaserTrail, DrawsOnlyWithinTheBoxItIsGiven) {
  const TLaserTrail trail = Drag(20);
  const Point dot{200, 100};
  const TImage whole = Draw(trail, dot, true, gui::clLime, 9, kT0);
  constexpr std::uint32_t kOther = 0x12345678;
  TImage image(300, 200, kOther);
  const Rect box{60, 95, 180, 140};  // cuts through the trail and the dot's edge
  DrawLaser(image.View(), trail, dot, true, gui::clLime, 9, kT0, box);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      ASSERT_EQ(image.At(x, y), Inside(box, x, y) ? whole.At(x, y) : kOther) << x << "," << y;
  // A box reaching out of the image is cut to it.
  TImage small(40, 30, kOther);
  DrawLaser(small.View(), trail, {35, 25}, true, gui::clLime, 9, kT0, {-100, -100, 500, 500});
  EXPECT_EQ(small.At(35, 25) >> 24, 255u);
  EXPECT_EQ(small.At(0, 0), 0u);
}

TEST(LaserTrail, AFreshPieceCoversThePixelsNearItInAnyDirection) {
  // Opaque well inside the half-width, nothing well outside, whichever way the hand went.
  const Point from{150, 100};
  const Point to[] = {{250, 100}, {150, 10}, {60, 190}, {240, 30},
                      {160, 190}, {40, 97},  {150, 100}};
  const int pen = 20;
  const double r = LaserDotDiameter(pen) / 2.0;
  for (Point b : to) {
    SCOPED_TRACE(testing::Message() << b.x << "," << b.y);
    TLaserTrail trail;
    trail.Add(from, kT0);
    trail.Add(b, kT0);
    const TImage image = Draw(trail, {}, false, gui::clRed, pen, kT0);
    const double dx = b.x - from.x, dy = b.y - from.y, len2 = dx * dx + dy * dy;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const double qx = x - from.x, qy = y - from.y;
        const double t = len2 > 0 ? std::clamp((qx * dx + qy * dy) / len2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(qx - t * dx, qy - t * dy);
        if (d < r - 1.5) ASSERT_EQ(image.Alpha(x, y), 255) << x << "," << y;
        if (d > r + 1.5) ASSERT_EQ(image.Alpha(x, y), 0) << x << "," << y;
      }
  }
}

TEST(LaserTrail, OverlapsNeverGoBeyondThePenColour) {
  // Back and forth over one line in the same moment, the dot on it too.
  TLaserTrail trail;
  for (int i = 0; i < 6; ++i) trail.Add({i % 2 ? 200 : 40, 100 + i % 3}, kT0);
  const gui::Color color = gui::MakeColor(0xC0, 0x40, 0x10);
  const TImage image = Draw(trail, {120, 100}, true, color, 12, kT0);
  EXPECT_EQ(image.At(120, 100), PremultipliedInk(color, 255));
  for (std::uint32_t p : image.bits) ASSERT_EQ(p, PremultipliedInk(color, p >> 24));
}

TEST(LaserTrail, KeepsAtMostItsCapDroppingTheOldestAndALiftStartsANewTrail) {
  TLaserTrail trail;
  for (int i = 0; i < 2000; ++i) trail.Add({i % 300, i / 300}, kT0 + i / 10);
  EXPECT_EQ(trail.Size(), kLaserMaxPoints);
  EXPECT_EQ(trail.At(trail.Size() - 1).at, (Point{1999 % 300, 1999 / 300}));
  EXPECT_EQ(trail.At(0).at, (Point{(2000 - 512) % 300, (2000 - 512) / 300}));
  // The same place again only renews the newest point's time.
  trail.Add({1999 % 300, 1999 / 300}, kT0 + 500);
  EXPECT_EQ(trail.Size(), kLaserMaxPoints);
  EXPECT_EQ(trail.At(trail.Size() - 1).ms, kT0 + 500);

  // Two drags: nothing joins the end of one to the start of the next.
  TLaserTrail two;
  two.Add({20, 100}, kT0);
  two.Add({60, 100}, kT0);
  two.Lift();
  two.Add({200, 100}, kT0);
  two.Add({240, 100}, kT0);
  const TImage image = Draw(two, {}, false, gui::clRed, 6, kT0);
  EXPECT_EQ(image.Alpha(40, 100), 255);
  EXPECT_EQ(image.Alpha(220, 100), 255);
  EXPECT_EQ(image.At(130, 100), 0u);
}

}  // namespace
