#include "core/smooth_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/stroke_logic.h"

namespace {

// Sub-rows a pixel row is split into where an edge is curved or slanted; along each the covered
// span is exact.
constexpr int kSubRows = 16;
constexpr double kSubRowWeight = 1.0 / kSubRows;

std::uint8_t Quantised(double cover) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(cover, 0.0, 1.0) * 255));
}

// A box as the platform takes it, corners in any order; 64-bit, so sums of corners cannot wrap.
struct TBox {
  std::int64_t left, top, right, bottom;
  bool Empty() const { return right <= left || bottom <= top; }
};

TBox Normalised(gui::Rect r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
          std::max(r.Top, r.Bottom)};
}

gui::Rect ClippedTo(const TBox& b, const TCoverageMask& mask) {
  if (b.Empty()) return {};
  return ClipToImage({gui::ClampTo32(b.left), gui::ClampTo32(b.top), gui::ClampTo32(b.right),
                      gui::ClampTo32(b.bottom)},
                     mask.Width(), mask.Height());
}

// The thinnest pen the platform draws is one pixel wide.
double PenThickness(std::int32_t penWidth) {
  return std::max(penWidth, 1);
}

// Coverage of one row at a time from spans with weights: a span [left, right) of weight w adds w
// times its overlap with each pixel. Pixels where a span begins or ends are worked out one by
// one; between them the coverage is the same all across and goes to the mask as one run, or not
// at all where it is nothing (the hole of a ring).
class TRowWriter {
 public:
  // `box` lies within the mask.
  TRowWriter(TCoverageMask& mask, gui::Rect box, std::vector<TRowSpan>* rows)
      : mask_(mask), box_(box), rows_(rows) {
    const bool empty = IsEmptyBox(box);
    if (rows) rows->assign(empty ? 0 : static_cast<std::size_t>(box.Height()), {});
    if (empty) return;
    partial_.assign(static_cast<std::size_t>(box.Width()) + 1, 0.0);
    steps_.assign(static_cast<std::size_t>(box.Width()) + 1, 0.0);
    marked_.assign(static_cast<std::size_t>(box.Width()) + 1, 0);
  }

  void Add(double left, double right, double weight) {
    left = std::max(left, double(box_.Left));
    right = std::min(right, double(box_.Right));
    if (!(left < right)) return;
    // Pixel indices from the box's left edge.
    const auto il = static_cast<std::int32_t>(std::floor(left) - box_.Left);
    const auto ir =
        static_cast<std::int32_t>(std::min(std::floor(right), double(box_.Right) - 1) - box_.Left);
    if (il == ir) {
      partial_[il] += weight * (right - left);
      Mark(il);
      return;
    }
    partial_[il] += weight * (double(box_.Left) + il + 1 - left);
    steps_[il + 1] += weight;
    steps_[ir] -= weight;
    partial_[ir] += weight * (right - (double(box_.Left) + ir));
    Mark(il);
    Mark(il + 1);
    Mark(ir);
  }

  // Writes row y from the spans added since the last row.
  void Flush(std::int32_t y) {
    if (marks_.empty()) return;
    std::sort(marks_.begin(), marks_.end());
    std::int32_t first = std::numeric_limits<std::int32_t>::max();
    std::int32_t end = std::numeric_limits<std::int32_t>::min();
    auto raise = [&](std::int32_t from, std::int32_t to, double cover) {
      const std::uint8_t v = Quantised(cover);
      if (!v) return;
      mask_.Raise(y, box_.Left + from, box_.Left + to, v);
      first = std::min(first, from);
      end = std::max(end, to);
    };
    double run = 0;
    std::int32_t next = marks_.front();
    for (const std::int32_t m : marks_) {
      if (m > next) raise(next, m, run);
      run += steps_[static_cast<std::size_t>(m)];
      raise(m, m + 1, run + partial_[static_cast<std::size_t>(m)]);
      steps_[static_cast<std::size_t>(m)] = partial_[static_cast<std::size_t>(m)] = 0;
      marked_[static_cast<std::size_t>(m)] = 0;
      next = m + 1;
    }
    marks_.clear();
    if (rows_ && first < end)
      (*rows_)[static_cast<std::size_t>(y - box_.Top)] = {box_.Left + first, box_.Left + end};
  }

 private:
  void Mark(std::int32_t i) {
    if (marked_[static_cast<std::size_t>(i)]) return;
    marked_[static_cast<std::size_t>(i)] = 1;
    marks_.push_back(i);
  }

  TCoverageMask& mask_;
  gui::Rect box_;
  std::vector<TRowSpan>* rows_;
  std::vector<double> partial_;  // a pixel's part-covered area
  std::vector<double> steps_;    // whole-pixel runs, as steps up and down
  std::vector<std::uint8_t> marked_;
  std::vector<std::int32_t> marks_;  // the pixels with a step or a part, each once
};

// Calls spans(y) for the middle line of each sub-row of each of the box's rows, and writes the
// row; spans adds that sub-row's spans with kSubRowWeight.
template <class Spans>
void SampleRows(TRowWriter& writer, gui::Rect box, Spans spans) {
  for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
    for (int s = 0; s < kSubRows; ++s) spans(y + (s + 0.5) / kSubRows);
    writer.Flush(y);
  }
}

double Overlap(double lo, double hi, double from, double to) {
  return std::max(0.0, std::min(hi, to) - std::max(lo, from));
}

// The box, less (for a ring) the box shrunk by the pen: exact, as area times weight.
gui::Rect AddRectangle(TCoverageMask& mask, gui::Rect r, std::optional<double> pen,
                       std::vector<TRowSpan>* rows) {
  const TBox b = Normalised(r);
  const gui::Rect box = ClippedTo(b, mask);
  TRowWriter writer(mask, box, rows);
  if (IsEmptyBox(box)) return {};
  const double l = double(b.left), t = double(b.top), rt = double(b.right), bt = double(b.bottom);
  // The hole; none when the pen meets itself.
  const double hl = l + pen.value_or(0), ht = t + pen.value_or(0);
  const double hr = rt - pen.value_or(0), hb = bt - pen.value_or(0);
  const bool hole = pen && hl < hr && ht < hb;
  for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
    writer.Add(l, rt, Overlap(y, y + 1.0, t, bt));
    if (hole) {
      const double inside = Overlap(y, y + 1.0, ht, hb);
      if (inside > 0) writer.Add(hl, hr, -inside);
    }
    writer.Flush(y);
  }
  return box;
}

// A point of the curve at a fixed distance from the ellipse (a cos t, b sin t) along its
// normals, on the right half, and how fast it moves with the parameter.
struct TOffsetPoint {
  double x, y, dx, dy;
};

// That curve, parametrised by tau = tan(t / 2) from -1 to 1: unlike t or the point's own
// coordinates, tau resolves both the sharp and the flat ends of a long thin ellipse to the last
// bits, and needs no trigonometry (whose last bits the libraries of two builds may round apart).
class TOffsetCurve {
 public:
  // Half axes above 0; the offset outwards, negative inwards.
  TOffsetCurve(double a, double b, double offset)
      : a_(a), b_(b), a2_(a * a), b2_(b * b), offsetAb_(offset * a * b), offset_(offset) {}

  TOffsetPoint At(double tau) const {
    const double u = (1 - tau) * (1 + tau);  // exact near tau = +-1
    const double tau2 = 1 + tau * tau;
    // cos t = u / tau2 and sin t = 2 tau / tau2, so the normal (b cos t, a sin t) is as long as
    // sqrt(b^2 u^2 + 4 a^2 tau^2) / tau2. The two divisions do not wait for each other.
    const double inv = 1 / tau2;
    const double root = 1 / std::sqrt(b2_ * u * u + 4 * a2_ * tau * tau);
    const double c = u * inv, s = 2 * tau * inv, g = tau2 * root;  // g: one over the length
    // The curve moves as the ellipse's point does, (-a sin t, b cos t) along t, times
    // 1 + offset / the radius of curvature (the normal's length cubed over ab); dt/dtau is
    // 2 / (1 + tau^2).
    const double speed = (1 + offsetAb_ * g * g * g) * 2 * inv;
    return {c * a_ + offset_ * b_ * u * root, s * b_ + 2 * offset_ * a_ * tau * root,
            -s * a_ * speed, c * b_ * speed};
  }

  // The tau in [0, 1] where the radius of curvature equals the inward offset, where the curve
  // turns back on itself (a cusp), or nothing when it never does.
  std::optional<double> Cusp() const {
    if (offset_ >= 0) return std::nullopt;
    // The normal's length g grows or falls steadily from b at tau 0 to a at tau 1.
    const double k = -offset_ * a_ * b_;
    auto cube = [&](double tau) {
      const double inv = 1 / (1 + tau * tau);
      const double c = (1 - tau) * (1 + tau) * inv, s = 2 * tau * inv;
      const double g = std::sqrt(b2_ * c * c + a2_ * s * s);
      return g * g * g;
    };
    const double at0 = b_ * b_ * b_, at1 = a_ * a_ * a_;
    if (!(std::min(at0, at1) < k && k < std::max(at0, at1))) return std::nullopt;
    double lo = 0, hi = 1;
    const bool rising = at1 > at0;
    for (int i = 0; i < 200 && lo < hi; ++i) {
      const double mid = lo + (hi - lo) / 2;
      if (mid <= lo || mid >= hi) break;
      if ((cube(mid) < k) == rising) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    return lo + (hi - lo) / 2;
  }

 private:
  double a_, b_, a2_, b2_, offsetAb_, offset_;
};

// The right edge, at a height dy from the centre, of the ellipse grown by `offset` (the points
// within that distance of it) or shrunk by -offset (the points a disc that wide around stays
// inside it). Both are convex, so each height meets them in one span, symmetric about the
// centre. The edge is the smallest x where the offset curve passes that height: the body is the
// intersection of the ellipse's tangent half-planes moved by the offset, and where a half-plane's
// edge crossing that height has its smallest x the curve touches it. A shrunk curve turns back
// on itself past its cusps; there a height meets it up to three times, once in each piece where
// its y runs one way.
class TEllipseEdge {
 public:
  // Half axes above 0.
  TEllipseEdge(double a, double b, double offset) : curve_(a, b, offset), reach_(b + offset) {
    const std::optional<double> cusp = curve_.Cusp();
    if (cusp) {
      AddPiece(-1, -*cusp);
      AddPiece(-*cusp, *cusp);
      AddPiece(*cusp, 1);
    } else {
      AddPiece(-1, 1);
    }
  }

  // The edge's x from the centre at height dy (negative: nothing at that height), or nothing.
  std::optional<double> At(double dy) {
    if (!(std::fabs(dy) < reach_)) return std::nullopt;
    std::optional<double> edge;
    for (int i = 0; i < count_; ++i) {
      TPiece& p = pieces_[i];
      if (dy < std::min(p.yLo, p.yHi) || dy > std::max(p.yLo, p.yHi)) continue;
      const double x = Solve(p, dy);
      edge = edge ? std::min(*edge, x) : x;
    }
    return edge;
  }

 private:
  // Parameters from lo to hi, along which the curve's y runs one way.
  struct TPiece {
    double lo, hi, yLo, yHi;
    // The last solution, its height and the parameter's change with height there: the next
    // height's solution is near where that slope leads.
    double last, lastY, lastSlope;
  };

  void AddPiece(double lo, double hi) {
    pieces_[count_++] = {lo, hi, curve_.At(lo).y, curve_.At(hi).y, lo + (hi - lo) / 2, 0, 0};
  }

  // The x where the piece's y is dy: Newton's steps from the last solution, kept inside a
  // shrinking bracket and halving it where a step would leave it. Done once a step moves the
  // point by less than a thousandth of a pixel: the rest of the way is straight to within a
  // millionth, so the step is taken along the tangent without a further evaluation.
  double Solve(TPiece& p, double dy) const {
    const double sign = p.yHi >= p.yLo ? 1 : -1;
    double lo = p.lo, hi = p.hi;
    double tau = std::clamp(p.last + (dy - p.lastY) * p.lastSlope, lo, hi);
    if (!(tau >= lo && tau <= hi)) tau = lo + (hi - lo) / 2;
    for (int i = 0; i < 200; ++i) {
      const TOffsetPoint q = curve_.At(tau);
      const double f = sign * (q.y - dy);  // rises with tau
      if (f == 0) break;
      if (f < 0) {
        lo = tau;
      } else {
        hi = tau;
      }
      const double step = -f / (sign * q.dy);
      double next = tau + step;
      const bool newton = next > lo && next < hi;
      if (newton && (std::fabs(q.dx) + std::fabs(q.dy)) * std::fabs(step) < 1e-3) {
        p.last = next;
        p.lastY = dy;
        p.lastSlope = 1 / q.dy;
        return q.x + q.dx * step;
      }
      if (!newton) next = lo + (hi - lo) / 2;  // also for a slope of 0
      if (!(next > lo && next < hi)) break;    // the bracket is one step wide
      tau = next;
    }
    p.last = tau;
    p.lastSlope = 0;
    return curve_.At(tau).x;
  }

  TOffsetCurve curve_;
  double reach_;  // heights beyond this from the centre meet nothing
  TPiece pieces_[3];
  int count_ = 0;
};

// Ellipse(box) with the pen: every point within half a pen of the path, less (for a ring) the
// points further inside.
gui::Rect AddEllipse(TCoverageMask& mask, gui::Rect r, std::int32_t penWidth, bool ring,
                     std::vector<TRowSpan>* rows) {
  const TBox b = Normalised(r);
  const gui::Rect box = ClippedTo(b, mask);
  TRowWriter writer(mask, box, rows);
  if (IsEmptyBox(box)) return {};
  // The inside-frame pen: the path is inscribed in the box shrunk by half a pen; a pen wider than
  // the box fills it.
  const double halfW = double(b.right - b.left) / 2, halfH = double(b.bottom - b.top) / 2;
  const double d = std::min({PenThickness(penWidth) / 2, halfW, halfH});
  const double cx = double(b.left + b.right) / 2, cy = double(b.top + b.bottom) / 2;
  const double a = halfW - d, bh = halfH - d;
  auto add = [&](double from, double to) { writer.Add(from, to, kSubRowWeight); };
  if (a == 0 || bh == 0) {
    // The path is a line or a point: the pen is a round-ended band with nothing inside.
    SampleRows(writer, box, [&](double y) {
      const double over = std::max(std::fabs(y - cy) - bh, 0.0);
      if (over >= d) return;
      const double x = a + std::sqrt((d - over) * (d + over));
      add(cx - x, cx + x);
    });
    return box;
  }
  TEllipseEdge outer(a, bh, d);
  std::optional<TEllipseEdge> inner;
  if (ring && d < std::min(a, bh)) inner.emplace(a, bh, -d);
  // The shape is the same above and below the centre, and the sub-rows' middle lines lie in
  // pairs either side of it (the centre is on a half pixel, the lines on odd 32nds): each pair's
  // edges are found once. A line's height from the centre is an odd number of 32nds, k.
  auto key = [&](double y) { return static_cast<std::int64_t>(std::fabs(y - cy) * 32); };
  const double firstY = box.Top + 0.5 / kSubRows, lastY = box.Bottom - 0.5 / kSubRows;
  const std::int64_t kLo = firstY < cy && lastY > cy ? 1 : std::min(key(firstY), key(lastY));
  const std::int64_t kHi = std::max(key(firstY), key(lastY));
  struct TEdges {
    bool found = false;
    double outer = 0, inner = 0;  // x from the centre; 0 or less: none
  };
  std::vector<TEdges> edges(static_cast<std::size_t>((kHi - kLo) / 2 + 1));
  SampleRows(writer, box, [&](double y) {
    TEdges& e = edges[static_cast<std::size_t>((key(y) - kLo) / 2)];
    if (!e.found) {
      const double dy = std::fabs(y - cy);
      e.found = true;
      e.outer = outer.At(dy).value_or(0);
      if (inner && e.outer > 0) e.inner = std::min(inner->At(dy).value_or(0), e.outer);
    }
    if (e.outer <= 0) return;
    if (e.inner > 0) {
      add(cx - e.outer, cx - e.inner);
      add(cx + e.inner, cx + e.outer);
    } else {
      add(cx - e.outer, cx + e.outer);
    }
  });
  return box;
}

// A polygon's edge, top end first; `winding` +1 where the polygon ran downwards.
struct TEdge {
  double x0, y0, x1, y1;
  int winding;
};

}  // namespace

gui::Rect AddRectangleOutline(TCoverageMask& mask, gui::Rect box, std::int32_t penWidth,
                              std::vector<TRowSpan>* rows) {
  return AddRectangle(mask, box, PenThickness(penWidth), rows);
}

gui::Rect AddFilledRectangle(TCoverageMask& mask, gui::Rect box, std::vector<TRowSpan>* rows) {
  return AddRectangle(mask, box, std::nullopt, rows);
}

gui::Rect AddEllipseOutline(TCoverageMask& mask, gui::Rect box, std::int32_t penWidth,
                            std::vector<TRowSpan>* rows) {
  return AddEllipse(mask, box, penWidth, true, rows);
}

gui::Rect AddFilledEllipse(TCoverageMask& mask, gui::Rect box, std::int32_t penWidth,
                           std::vector<TRowSpan>* rows) {
  return AddEllipse(mask, box, penWidth, false, rows);
}

gui::Rect AddFilledPolygon(TCoverageMask& mask, const gui::Point* points, std::size_t count,
                           std::vector<TRowSpan>* rows) {
  TBox hull{0, 0, 0, 0};
  std::vector<TEdge> edges;
  if (points && count >= 3) {
    hull = {points[0].x, points[0].y, points[0].x, points[0].y};
    edges.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const gui::Point p = points[i], q = points[(i + 1) % count];
      hull = {std::min<std::int64_t>(hull.left, p.x), std::min<std::int64_t>(hull.top, p.y),
              std::max<std::int64_t>(hull.right, p.x), std::max<std::int64_t>(hull.bottom, p.y)};
      if (p.y == q.y) continue;  // a level edge crosses no sub-row's middle line
      const bool down = q.y > p.y;
      const gui::Point top = down ? p : q, bottom = down ? q : p;
      edges.push_back({top.x + 0.5, top.y + 0.5, bottom.x + 0.5, bottom.y + 0.5, down ? 1 : -1});
    }
    // The pixels whose centres the points are.
    hull.right += 1;
    hull.bottom += 1;
  }
  const gui::Rect box = ClippedTo(hull, mask);
  TRowWriter writer(mask, box, rows);
  if (IsEmptyBox(box) || edges.empty()) return IsEmptyBox(box) ? gui::Rect{} : box;
  std::vector<std::pair<double, int>> crossings;
  crossings.reserve(edges.size());
  SampleRows(writer, box, [&](double y) {
    crossings.clear();
    for (const TEdge& e : edges) {
      if (y < e.y0 || y >= e.y1) continue;
      crossings.emplace_back(e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.winding);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    double from = 0;
    for (const auto& [x, w] : crossings) {
      const int before = winding;
      winding += w;
      if (before == 0 && winding != 0) from = x;
      if (before != 0 && winding == 0) writer.Add(from, x, kSubRowWeight);
    }
  });
  return box;
}
