#include "core/laser_trail.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/marker_ink.h"
#include "core/stroke_logic.h"

namespace {

bool Alive(const TLaserPoint& p, std::int64_t nowMs) {
  return nowMs - p.ms < kLaserFadeMs;
}

// The premultiplied pen colour at each alpha.
struct TInkTable {
  std::uint32_t ink[256];
  explicit TInkTable(gui::Color color) {
    for (std::uint32_t a = 0; a < 256; ++a)
      ink[a] = PremultipliedInk(color, static_cast<std::uint8_t>(a));
  }
};

// An interval of x; empty when right < left.
struct TSpan {
  double left = 0;
  double right = -1;
  bool Empty() const { return right < left; }
};

TSpan Hull(TSpan a, TSpan b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::max(a.right, b.right)};
}

// The x where lo <= slope * x + offset <= hi; everything or nothing for a slope of 0.
TSpan SolveBand(double slope, double offset, double lo, double hi) {
  if (slope == 0) return offset >= lo && offset <= hi ? TSpan{-1e300, 1e300} : TSpan{};
  double l = (lo - offset) / slope;
  double r = (hi - offset) / slope;
  if (l > r) std::swap(l, r);
  return {l, r};
}

TSpan DiscAlongRow(double cx, double cy, double qy, double reach) {
  const double h2 = reach * reach - (qy - cy) * (qy - cy);
  if (h2 < 0) return {};
  const double h = std::sqrt(h2);
  return {cx - h, cx + h};
}

// Where row qy comes within `reach` of the segment from (0, 0) to (dx, dy): one span, the
// shape being convex. A pixel row's work is then only the pixels near the piece.
TSpan ReachAlongRow(double dx, double dy, double qy, double reach) {
  TSpan span = Hull(DiscAlongRow(0, 0, qy, reach), DiscAlongRow(dx, dy, qy, reach));
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length > 0) {
    const double ux = dx / length, uy = dy / length;
    const TSpan along = SolveBand(ux, qy * uy, 0, length);
    const TSpan across = SolveBand(uy, -qy * ux, -reach, reach);
    span = Hull(span, {std::max(along.left, across.left), std::min(along.right, across.right)});
  }
  return span;
}

// One end of a tapered stroke piece: where, how wide and how opaque.
struct TEnd {
  gui::Point at;
  double radius;
  double opacity;
};

// A piece from a to b whose half-width and opacity run linearly from a's to b's, with round
// ends; a piece of no length is a disc. Each pixel keeps the larger of its alpha and the piece's.
// `clip` lies inside the view.
void Stamp(TPixelView view, gui::Rect clip, const TInkTable& table, TEnd a, TEnd b) {
  if (a.opacity <= 0 && b.opacity <= 0) return;
  const gui::Rect box = UniteBoxes(LaserDiscBox(a.at, a.radius), LaserDiscBox(b.at, b.radius));
  const gui::Rect r{std::max(box.Left, clip.Left), std::max(box.Top, clip.Top),
                    std::min(box.Right, clip.Right), std::min(box.Bottom, clip.Bottom)};
  if (IsEmptyBox(r)) return;
  const double dx = double(b.at.x) - a.at.x;
  const double dy = double(b.at.y) - a.at.y;
  const double length2 = dx * dx + dy * dy;
  const double reach = std::max(a.radius, b.radius) + kLaserSoftEdge / 2;
  for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
    std::uint32_t* row = view.bits + static_cast<std::size_t>(y) * view.width;
    const double qy = double(y) - a.at.y;
    const TSpan span = ReachAlongRow(dx, dy, qy, reach);
    if (span.Empty()) continue;
    const auto left =
        static_cast<std::int32_t>(std::max<double>(r.Left, std::floor(a.at.x + span.left)));
    const auto right =
        static_cast<std::int32_t>(std::min<double>(r.Right, std::ceil(a.at.x + span.right) + 1));
    for (std::int32_t x = left; x < right; ++x) {
      const double qx = double(x) - a.at.x;
      const double t = length2 > 0 ? std::clamp((qx * dx + qy * dy) / length2, 0.0, 1.0) : 0.0;
      const double ex = qx - t * dx;
      const double ey = qy - t * dy;
      const double d2 = ex * ex + ey * ey;
      if (d2 >= reach * reach) continue;
      const double radius = a.radius + t * (b.radius - a.radius);
      const double opacity = a.opacity + t * (b.opacity - a.opacity);
      const double cover = LaserEdgeCoverage(radius, std::sqrt(d2)) * opacity;
      const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(cover, 0.0, 1.0) * 255));
      if (alpha > (row[x] >> 24)) row[x] = table.ink[alpha];
    }
  }
}

TEnd TrailEnd(const TLaserPoint& p, std::int32_t diameter, std::int64_t nowMs) {
  const std::int64_t age = nowMs - p.ms;
  return {p.at, LaserTrailRadius(diameter, age), LaserTrailOpacity(age)};
}

}  // namespace

std::int32_t LaserDotDiameter(std::int32_t penWidth) {
  return std::max<std::int32_t>(10, static_cast<std::int32_t>(std::lround(1.5 * penWidth)));
}

double LaserTrailRadius(std::int32_t dotDiameter, std::int64_t ageMs) {
  return dotDiameter / 2.0 * LaserTrailOpacity(ageMs);
}

double LaserTrailOpacity(std::int64_t ageMs) {
  return std::clamp(1.0 - double(ageMs) / double(kLaserFadeMs), 0.0, 1.0);
}

double LaserEdgeCoverage(double radius, double distance) {
  return std::clamp((radius - distance) / kLaserSoftEdge + 0.5, 0.0, 1.0);
}

gui::Rect LaserDiscBox(gui::Point at, double radius) {
  // Coverage is above 0 only closer than radius + half the soft edge.
  const auto reach =
      static_cast<std::int64_t>(std::ceil(std::max(radius, 0.0) + kLaserSoftEdge / 2));
  return {gui::ClampTo32(std::int64_t{at.x} - reach + 1),
          gui::ClampTo32(std::int64_t{at.y} - reach + 1), gui::ClampTo32(at.x + reach),
          gui::ClampTo32(at.y + reach)};
}

void TLaserTrail::Add(gui::Point at, std::int64_t nowMs) {
  if (!lifted_ && count_ > 0) {
    TLaserPoint& last = points_[(head_ + count_ - 1) % kLaserMaxPoints];
    if (last.at == at) {
      last.ms = nowMs;
      return;
    }
  }
  if (count_ == kLaserMaxPoints) {
    head_ = (head_ + 1) % kLaserMaxPoints;
    --count_;
  }
  points_[(head_ + count_) % kLaserMaxPoints] = {at, nowMs, !lifted_};
  ++count_;
  lifted_ = false;
}

void TLaserTrail::Expire(std::int64_t nowMs) {
  // A dead point stays while a live one is joined to it: its piece fades out, not off.
  while (count_ > 0 && !Alive(At(0), nowMs) &&
         (count_ == 1 || !At(1).joined || !Alive(At(1), nowMs))) {
    head_ = (head_ + 1) % kLaserMaxPoints;
    --count_;
  }
}

void TLaserTrail::Clear() {
  head_ = count_ = 0;
  lifted_ = true;
}

gui::Rect TLaserTrail::Box(std::int64_t nowMs, std::int32_t dotDiameter) const {
  gui::Rect box;
  for (std::size_t i = 0; i < count_; ++i) {
    const TLaserPoint& p = At(i);
    const bool feedsLivePiece = i + 1 < count_ && At(i + 1).joined && Alive(At(i + 1), nowMs);
    if (!Alive(p, nowMs) && !feedsLivePiece) continue;
    box = UniteBoxes(box, LaserDiscBox(p.at, LaserTrailRadius(dotDiameter, nowMs - p.ms)));
  }
  return box;
}

gui::Rect LaserBox(const TLaserTrail& trail, gui::Point dotAt, bool dotVisible,
                   std::int32_t penWidth, std::int64_t nowMs) {
  const std::int32_t diameter = LaserDotDiameter(penWidth);
  gui::Rect box = trail.Box(nowMs, diameter);
  if (dotVisible) box = UniteBoxes(box, LaserDiscBox(dotAt, diameter / 2.0));
  return box;
}

void DrawLaser(TPixelView view, const TLaserTrail& trail, gui::Point dotAt, bool dotVisible,
               gui::Color color, std::int32_t penWidth, std::int64_t nowMs, gui::Rect box) {
  box = ClipToImage(box, view.width, view.height);
  if (IsEmptyBox(box)) return;
  for (std::int32_t y = box.Top; y < box.Bottom; ++y)
    std::fill_n(view.bits + static_cast<std::size_t>(y) * view.width + box.Left, box.Width(),
                std::uint32_t{0});
  const TInkTable table(color);
  const std::int32_t diameter = LaserDotDiameter(penWidth);
  const std::size_t n = trail.Size();
  for (std::size_t i = 0; i < n; ++i) {
    const TLaserPoint& p = trail.At(i);
    const TEnd end = TrailEnd(p, diameter, nowMs);
    if (i > 0 && p.joined) {
      Stamp(view, box, table, TrailEnd(trail.At(i - 1), diameter, nowMs), end);
    } else if (i + 1 == n || !trail.At(i + 1).joined) {
      Stamp(view, box, table, end, end);  // a press without a move
    }
  }
  if (dotVisible) {
    const TEnd dot{dotAt, diameter / 2.0, 1.0};
    Stamp(view, box, table, dot, dot);
  }
}
