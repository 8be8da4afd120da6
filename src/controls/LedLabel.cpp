/*
 * Keeps the lamp's on/off state and draws it. Changes to the lit state, scheme, fill or visibility
 * run through UpdateLedColors, which derives the colours and then paints at once; border, bevel
 * and shape changes only invalidate. Paint composes the picture off screen from the stored colours
 * and copies it out through the lamp's shape.
 */
#include "controls/LedLabel.h"

#include "controls/ctrl_paint.h"
#include "controls/gengraf_gdi.h"
#include "gui/color.h"

namespace controls {

namespace {
constexpr auto kReLightGuard = std::chrono::milliseconds(100);
}

TLedLabel::TLedLabel(gui::WinControl* parent) : gui::GraphicControl(parent) {
  SetBounds(left_, top_, 10, 10);
  auto invalidate = [this](TPropGroup&) { Invalidate(); };
  auto recolour = [this](TPropGroup&) { UpdateLedColors(); };
  LedBorder.OnChange = invalidate;
  LedBevelInner.OnChange = invalidate;
  LedBevelOuter.OnChange = invalidate;
  LedShape.OnChange = invalidate;
  LedColor.OnChange = recolour;
  LedColor.llCustomColor.OnChange = recolour;
  LedFill.OnChange = recolour;
  AutoOffTimer.SetInterval(500);
  AutoOffTimer.onTimer = [this](gui::Timer&) { AutoOffTick(); };
  UpdateLedColors();
}

TLedLabel::~TLedLabel() {
  AutoOffTimer.SetEnabled(false);
}

void TLedLabel::UpdateLedColors() {
  const auto& cc = LedColor.llCustomColor;
  const bool filled = LedFill.fpKind != fkNone;
  const LedFace f = LedColorsFor(LedColor.llColor, FLedOn, filled,
                                 {cc.ccColor1Off, cc.ccColor2Off, cc.ccColor1On, cc.ccColor2On});
  FFaceColor = f.face;
  // With fkNone the old fill colours can stay, as FillBackground then reads only the solid face
  // colour.
  if (filled) {
    FFillColor1 = f.fill1;
    FFillColor2 = f.fill2;
  }
  PaintGraphicNow(*this);
}

void TLedLabel::StoreOn(bool on) {
  FLedOn = on;
  UpdateLedColors();
}

void TLedLabel::SetLedOn(bool on) {
  if (on == FLedOn) return;
  if (FLedAutoOff <= 0) {
    StoreOn(on);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!on) {
    StoreOn(false);
    AutoOffTimer.SetEnabled(false);
    // The stamp starts the 100 ms guard: a request to light the lamp 60 ms later is dropped, not
    // postponed, while one after 100 ms is accepted.
    LastOffTime = now;
    return;
  }
  // A lamp that just went dark stays dark for a moment.
  if (now - LastOffTime < kReLightGuard) return;
  FLedOn = true;
  AutoOffTimer.SetEnabled(true);
  UpdateLedColors();
}

void TLedLabel::AutoOffTick() {
  if (FLedOn) SetLedOn(false);
  // Stops the timer also when the lamp was already dark or auto-off has since been set to 0, cases
  // in which SetLedOn does not reach its own stop.
  AutoOffTimer.SetEnabled(false);
}

void TLedLabel::SetLedAutoOff(std::int32_t v) {
  if (v == FLedAutoOff) return;
  // Zero passes unchanged; 20 and negative values become 50, and 20000 becomes 10000.
  if (v != 0) v = v < 50 ? 50 : v > 10000 ? 10000 : v;
  FLedAutoOff = v;
  UpdateLedColors();
}

void TLedLabel::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  UpdateLedColors();
}

void TLedLabel::Paint() {
  if (!CanPaintOnParent(*this) || !FVisible) return;
  const Rect bounds = BoundsRect();
  Composition buffer(bounds);
  if (buffer.Empty()) return;
  gui::Canvas& c = buffer.GetCanvas();
  const TPanelShape shape = LedShape.shShape;
  const int edge = LedShape.shEdge;
  Rect r = bounds;
  const int h = ClientHeight();
  // The ring count is half the height rounded up: a height of 11 gives 5 + 1 = 6.
  FillBackground(
      c, shape, r, edge, edge,
      {LedFill.fpKind, LedFill.fpStyle, FFaceColor, FFillColor1, FFillColor2, h / 2 + h % 2});
  if (LedColor.llBorder > 0) {
    // The rings work on a copy, because r still has to place the outline and bevels.
    Rect inner = r;
    gengraf::ShrinkRect(inner, LedBevelInner.bpWidth);
    gengraf::ShrinkRect(inner, LedBevelOuter.bpWidth);
    gengraf::ShrinkRect(inner, LedBorder.fpWidth);
    for (int i = 0; i < LedColor.llBorder; ++i) {
      OutlineShape(c, shape, inner, edge, edge, 1, FFaceColor);
      gengraf::ShrinkRect(inner, 1);
    }
  }
  if (LedBorder.fpWidth > 0) {
    OutlineShape(c, shape, r, edge, edge, LedBorder.fpWidth, LedBorder.fpColor);
    gengraf::ShrinkRect(r, LedBorder.fpWidth);
  }
  if (shape == psRect) {
    Rect bevel = r;
    // The outer bevel goes first, and the inner one nests in the rectangle it returns.
    for (const TBevelProp* b : {&LedBevelOuter, &LedBevelInner})
      bevel = DrawBevel(c, bevel, b->bpStyle, b->bpColor1, b->bpColor2, b->bpWidth);
  }
  buffer.CopyThrough(canvas_.Handle(), {0, 0}, ShapeRegion(shape, ClientRect(), edge, edge));
}

}  // namespace controls
