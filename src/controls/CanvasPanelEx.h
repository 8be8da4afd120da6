// The program's panel-and-button control: background fill or gradient in one of three shapes,
// border line, 3-D bevel, caption with shadow, glyph (grey until asked otherwise), pointer
// enter/leave with a watchdog for a missed leave, and window dragging through HitTest.
#pragma once

#include <memory>
#include <string>

#include "controls/BevCtrl.h"
#include "controls/ctrl_props.h"
#include "controls/face_cache.h"
#include "controls/label_props.h"
#include "gui/bitmap.h"
#include "gui/timer.h"

namespace controls {
namespace canvaspanel {

using TFillProperty = TColorFillProperty;
using TShadowProperty = controls::TShadowProperty;

class TCaptionProperty : public TPropGroup {
 public:
  TCaptionProperty();
  Prop<TCaptionAlignment> cpAlignment{*this, caCenter};
  Prop<TCaptionStyle> cpStyle{*this, cdVertical};
  Prop<std::int32_t> cpXpos{*this, 0};
  Prop<std::int32_t> cpYpos{*this, 0};
  TShadowProperty cpShadow;  // its changes count as changes of the caption
  Prop<TCaptionVertAlign> cpVertAlign{*this, cvTop};
  Prop<bool> cpLightEffect{*this, false, nullptr, false};  // stored only
};

class TCanvasPanelMain : public TBevelMainCtrl {};

class TImageProperty : public TPropGroup {
 public:
  Prop<bool> ipImage{*this, false};
  Prop<std::int32_t> ipLeft{*this, 0};
  Prop<std::int32_t> ipTop{*this, 0};
  Prop<bool> ipGrayScale{*this, false};
};

class TBevelProp : public TBevelSubCtrl {};

class TShapeProperty : public TPropGroup {
 public:
  Prop<TPanelShape> shShape{*this, psRect};
  Prop<std::int32_t> shEdgeX{*this, 5};
  Prop<std::int32_t> shEdgeY{*this, 5};
};

// Kept so that stored descriptions naming these values load; changes nothing drawn.
class TLightEffectProperty : public TPropGroup {
 public:
  static bool AlwaysOff(bool) { return false; }
  static std::int32_t ClampLuminance(std::int32_t v) { return v < 0 ? 0 : v > 240 ? 240 : v; }
  Prop<bool> leOn{*this, false, &AlwaysOff, false};
  Prop<std::int32_t> leLuminance{*this, 60, &ClampLuminance, false};
  Prop<std::int32_t> leStep{*this, 10, nullptr, false};
  Prop<std::int32_t> leTimer{*this, 50, nullptr, false};
};

// Everything a panel's picture is composed from, colours resolved: equal faces look the same.
struct TPanelFace {
  int width, height;
  TPanelShape shape;
  int edgeX, edgeY;
  Color background, borderColor;
  int borderWidth;
  TFillKind fillKind;
  TGradStyle fillStyle;
  Color fillColor1, fillColor2;
  Color bevelColor1, bevelColor2;
  int bevelWidth;
  std::string caption;
  TCaptionAlignment alignment;
  TCaptionStyle captionStyle;
  TCaptionVertAlign vertAlign;
  int xpos, ypos;
  bool shadow;
  Color shadowColor;
  int shadowDx, shadowDy;
  gui::FontSpec font;
  bool enabled;
  bool image;
  int imageLeft, imageTop;
  bool grayScale;
  friend bool operator==(const TPanelFace&, const TPanelFace&) = default;
};

}  // namespace canvaspanel

class TCanvasPanelEx : public TBevelControl {
 public:
  using TFillProperty = canvaspanel::TFillProperty;
  using TShadowProperty = canvaspanel::TShadowProperty;
  using TCaptionProperty = canvaspanel::TCaptionProperty;
  using TCanvasPanelMain = canvaspanel::TCanvasPanelMain;
  using TImageProperty = canvaspanel::TImageProperty;
  using TBevelProp = canvaspanel::TBevelProp;
  using TShapeProperty = canvaspanel::TShapeProperty;
  using TLightEffectProperty = canvaspanel::TLightEffectProperty;

  explicit TCanvasPanelEx(gui::WinControl* parent);
  ~TCanvasPanelEx() override;

  TFillProperty Fill;
  TCaptionProperty CaptionProp;
  TCanvasPanelMain PanelMain;
  TImageProperty ImageProp;
  TBevelProp BevelProp;
  TShapeProperty Shape;
  TLightEffectProperty LightEffect;

  // The glyph; its grey copy follows every change.
  const gui::Bitmap& Picture() const { return FPicture; }
  void SetPicture(const gui::Bitmap& glyph);
  // Stored, never drawn.
  void SetBkgndPicture(const gui::Bitmap& picture);

  void SetCaption(const std::string& text) override;

  bool MouseIsInside() const { return FMouseInside; }
  // How many composed looks the panel keeps for its repaints.
  std::size_t KeptFaces() const { return FFaces.Size(); }
  // Paints into the window at once, as the PanelMain change does.
  void PaintNow();

  Rect AlignRect() const override;

 protected:
  void Paint() override;
  void CMMouseEnter() override;
  void CMMouseLeave() override;

 private:
  canvaspanel::TPanelFace FaceNow(const Rect& client) const;
  // Draws the whole picture of the panel into buffer, which covers client.
  void Compose(Composition& buffer, const Rect& client);
  void PanelMainChanged();
  void RebuildGrayPicture();
  bool PointerInside() const;
  void LeaveTimerTick();

  gui::Bitmap FBkgndPicture;
  gui::Bitmap FPicture;
  gui::Bitmap FGrayPicture;
  bool FMouseInside = false;
  gui::Timer FLeaveTimer;
  FaceCache<canvaspanel::TPanelFace> FFaces;
};

}  // namespace controls
