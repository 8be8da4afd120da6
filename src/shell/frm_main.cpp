#include "shell/frm_main.h"

#include <algorithm>

#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "controls/LedLabel.h"
#include "drawing/fr_edit.h"
#include "drawing/frm_paint.h"
#include "drawing/stroke_logic.h"
#include "drawing/text_logic.h"
#include "drawing/utils_monitors.h"
#include "controls/ColorGrid.h"
#include "shell/button_looks.h"
#include "gui/application.h"
#include "gui/screen.h"
#include "gui/taskbar_owner.h"
#include "shell/settings_store.h"

TMain_Form* Main_Form = nullptr;
gui::LowLevelMouseHook HookHandle;

namespace {

gui::FormParams MainFormParams() {
  gui::FormParams p{.className = L"TMain_Form"};
  p.caption = "Glasswriter";
  p.border = gui::BorderStyle::None;
  p.stayOnTop = true;
  p.width = 40;
  p.height = 320;
  return p;
}

// Corners in any order as a rectangle.
gui::Rect Corners(gui::Point a, gui::Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Pen and brush of one drawing step, settled before they touch the canvas so that a step
// creates at most one pen and one brush.
struct StrokeLook {
  gui::Color penColor;
  int penWidth;
  gui::PenStyle penStyle = gui::PenStyle::InsideFrame;
  bool solidBrush = false;
  gui::Color brushColor = 0;

  void ApplyTo(gui::Canvas& c) const {
    c.Pen().SetColor(penColor);
    c.Pen().SetWidth(penWidth);
    c.Pen().SetStyle(penStyle);
    c.Pen().SetMiterJoin(true);
    c.Pen().SetRoundCap(penStyle != gui::PenStyle::Dot);
    if (solidBrush) {
      c.Brush().SetColor(brushColor);
    } else {
      c.Brush().SetStyle(gui::BrushStyle::Clear);
    }
  }
};

// The pen in the pen colour; the brush by fill mode: pen colour, colour key or none.
StrokeLook LookFor(const TCanvasProperties& cp) {
  StrokeLook look{cp.cpPenColor, DrawablePenWidth(cp.cpPenWidth)};
  if (cp.cpFill == fmColorFill || cp.cpFill == fmTransparentFill) {
    look.solidBrush = true;
    look.brushColor = cp.cpFill == fmColorFill ? cp.cpPenColor : ColorKey;
  }
  return look;
}

const std::string kEmptyCaption;

}  // namespace

TMain_Form::TMain_Form() : gui::Form(MainFormParams()) {
  Main_Form = this;
  FCoordText.reserve(32);
  CreateToolbar();
  onActivate = [this](gui::Control&) { gui::HideTaskbarOwner(Handle()); };
  onShow = [this](gui::Control&) { FormShow(); };
  onClose = [this](gui::Form&, gui::CloseAction& action) { FormClose(action); };
  Show_Timer.SetInterval(200);
  Show_Timer.onTimer = [this](gui::Timer&) { Show_TimerTimer(); };

  FTextFrameShown = false;
  // A second start looks for this name; it goes away with the process, however it ends.
  SimpleIPCServer1.Start(kInstanceName);
  Paint_Led->SetLedOn(false);
  FInPaintArea = false;
  FMouseDown = false;
  FOverToolbar = false;
  ClearPaint();
  FCanvasProps = {};
  FEditProps = {};
  LoadSettings(FCanvasProps, FEditProps);
  InitMonitorChoice();
  ClearMonitorList(MonitorList);
  InstallHotKeyWndProc();
  RegisterHotKeys();
  CreateTrayIcon();
  DoCreate();
}

TMain_Form::~TMain_Form() {
  if (Main_Form == this) Main_Form = nullptr;
  Show_Timer.SetEnabled(false);
  TrayIcon1.Hide();
  FPaintBitmap.reset();
  HookHandle.Remove();
  UnregisterHotKeys();
  ClearMonitorList(MonitorList);
}

void TMain_Form::UpdateFillMode(bool colorFillSelected, bool transparentFillSelected) {
  FCanvasProps.cpFill = FillModeFor(colorFillSelected, transparentFillSelected);
}

void TMain_Form::RebuildMonitorList() {
  BuildMonitorList(MonitorList, gui::ReadScreen());
}

bool TMain_Form::PaintLedLit() const {
  return Paint_Led->LedOn();
}

void TMain_Form::SetPainting(bool on) {
  if (on) {
    if (HookHandle.Install(&MouseHookProc)) On_Led->SetLedOn(true);
    Drag_Panel->SetEnabled(false);
    Coord_Label->LabelFill.fpKind = controls::fkSym;
    PaintArea_TB->SetEnabled(false);
    DrawAreaFrame();
    return;
  }
  HookHandle.Remove();
  On_Led->SetLedOn(false);
  Paint_Led->SetLedOn(false);
  FInPaintArea = false;
  Drag_Panel->SetEnabled(true);
  Coord_Label->LabelFill.fpKind = controls::fkNone;
  Coord_Label->SetCaption(kEmptyCaption);
  PaintArea_TB->SetEnabled(true);
}

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  // The platform passes negative codes only to be handed on untouched.
  if (nCode >= 0 && lParam && Main_Form) {
    try {
      return Main_Form->HookEvent(nCode, wParam, *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam));
    } catch (...) {
      // Nothing may wait for the user inside the hook: the event just goes on.
    }
  }
  return CallNextHookEx(HookHandle.Handle(), nCode, wParam, lParam);
}

LRESULT TMain_Form::HookEvent(int nCode, WPARAM wParam, MSLLHOOKSTRUCT& event) {
  const gui::Point p = MapHookPoint(MonitorList, FCanvasProps.cpMonitor, {event.pt.x, event.pt.y});
  // Later hooks and the window below see the corrected point.
  event.pt = {p.x, p.y};
  const LPARAM lParam = reinterpret_cast<LPARAM>(&event);

  if (Text_TB->tag != 0) {
    RefreshPaint();  // the text frame may be dragged over the drawing
    UpdateCoordLabel(p);
    return CallNextHookEx(HookHandle.Handle(), nCode, wParam, lParam);
  }

  UpdateCoordLabel(p);
  PaintMouseMove(p.x, p.y);
  if (wParam == WM_LBUTTONDOWN || wParam == WM_LBUTTONUP) {
    if (wParam == WM_LBUTTONDOWN) {
      PaintMouseDown(p.x, p.y);
    } else {
      PaintMouseUp(p.x, p.y);
    }
    if (SwallowsButton(FOverToolbar, PaintLedLit())) return kSwallowEvent;
  }
  return CallNextHookEx(HookHandle.Handle(), nCode, wParam, lParam);
}

void TMain_Form::UpdateCoordLabel(gui::Point p) {
  if (!PaintLedLit()) {
    Coord_Label->SetCaption(kEmptyCaption);
    return;
  }
  char text[40];
  const std::size_t n = FormatCoordCaption(text, sizeof text, p.x, p.y);
  FCoordText.assign(text, n);  // fits the reserved capacity
  Coord_Label->SetCaption(FCoordText);
}

void TMain_Form::PaintMouseMove(int x, int y) {
  const gui::Point p{x, y};
  if (Paint_Form && InsideBounds(p, Paint_Form->Left(), Paint_Form->Top(), Paint_Form->Width(),
                                 Paint_Form->Height())) {
    FInPaintArea = true;
    if (!PaintLedLit()) Paint_Led->SetLedOn(true);
    // Runs with the toolbar flag of the previous event.
    PaintMouseDraw(x, y);
  } else {
    FInPaintArea = false;
    if (PaintLedLit()) Paint_Led->SetLedOn(false);
  }
  FOverToolbar = false;
  if (InsideBounds(p, Left(), Top(), Width(), Height())) {
    FOverToolbar = true;
    if (PaintLedLit()) Paint_Led->SetLedOn(false);
    FInPaintArea = false;
  } else if (Paint_Form) {
    Paint_Form->cursor = IDC_HAND;
  }
}

void TMain_Form::PaintMouseDraw(int x, int y) {
  if (!FInPaintArea || !FMouseDown || FOverToolbar || !Paint_Form || !FPaintBitmap) return;
  gui::Canvas& overlay = Paint_Form->GetCanvas();
  const TCanvasProperties& cp = FCanvasProps;
  StrokeLook look = LookFor(cp);
  if (cp.cpFill == fmTransparentFill) {
    // The preview of a hole: a black dotted outline around a see-through inside.
    look.penColor = gui::clBlack;
    look.penWidth = 2;
    look.penStyle = gui::PenStyle::Dot;
  }
  if (cp.cpDeskPaintType == dptEraser) look.penColor = ColorKey;
  look.ApplyTo(overlay);

  const gui::Point p = Paint_Form->ScreenToClient({x, y});
  switch (cp.cpDeskPaintType) {
    case dptFree:
    case dptEraser: {
      overlay.LineTo(p.x, p.y);
      gui::Canvas& backing = FPaintBitmap->GetCanvas();
      // The whole pen, not only width and colour: a style left by the area frame would
      // store a dotted line where the overlay shows a solid one.
      look.ApplyTo(backing);
      backing.LineTo(p.x, p.y);
      break;
    }
    case dptRectangle:
      WipePreview();
      overlay.Rectangle(Corners(cp.cpStartPoint, p));
      KeepPreviewBox(cp.cpStartPoint, p, look.penWidth);
      break;
    case dptEllipse:
      WipePreview();
      overlay.Ellipse(Corners(cp.cpStartPoint, p));
      KeepPreviewBox(cp.cpStartPoint, p, look.penWidth);
      break;
    case dptLine:
      WipePreview();
      overlay.MoveTo(cp.cpStartPoint.x, cp.cpStartPoint.y);
      overlay.LineTo(p.x, p.y);
      KeepPreviewBox(cp.cpStartPoint, p, look.penWidth);
      break;
    default:
      break;  // text, point and unknown tools draw nothing while dragging
  }
}

void TMain_Form::PaintMouseDown(int x, int y) {
  if (!FInPaintArea || !Paint_Form || !FPaintBitmap) return;
  FMouseDown = true;
  FPreviewShown = false;
  const gui::Point p = Paint_Form->ScreenToClient({x, y});
  Paint_Form->GetCanvas().MoveTo(p.x, p.y);
  FPaintBitmap->GetCanvas().MoveTo(p.x, p.y);
  FCanvasProps.cpStartPoint = p;
  FCanvasProps.cpLastPoint = p;
}

void TMain_Form::PaintMouseUp(int, int) {
  if (!FMouseDown) return;
  FMouseDown = false;
  FPreviewShown = false;
  if (!FPaintBitmap) return;
  gui::Canvas& backing = FPaintBitmap->GetCanvas();
  const TCanvasProperties& cp = FCanvasProps;
  StrokeLook look = LookFor(cp);
  if (cp.cpFill == fmTransparentFill) look.penColor = ColorKey;
  // A point is always filled, in the pen colour unless it cuts a hole.
  if (cp.cpDeskPaintType == dptPoint && cp.cpFill != fmTransparentFill) {
    look.solidBrush = true;
    look.brushColor = cp.cpPenColor;
  }
  look.ApplyTo(backing);

  const gui::Rect shape = Corners(cp.cpStartPoint, cp.cpLastPoint);
  switch (cp.cpDeskPaintType) {
    case dptRectangle:
      backing.Rectangle(shape);
      break;
    case dptEllipse:
      backing.Ellipse(shape);
      break;
    case dptPoint:
      backing.Ellipse(PointBox(cp.cpStartPoint, DrawablePenWidth(cp.cpPenWidth)));
      break;
    case dptLine:
      backing.MoveTo(cp.cpStartPoint.x, cp.cpStartPoint.y);
      backing.LineTo(cp.cpLastPoint.x, cp.cpLastPoint.y);
      break;
    default:
      return;  // free-hand and eraser segments are in the backing image already
  }
  RefreshPaint();
}

void TMain_Form::WipePreview() {
  // The first step of a stroke restores everything; later ones only the last preview's box,
  // which keeps a drag cheap on large overlays.
  if (!FPreviewShown) {
    RefreshPaint();
    return;
  }
  const gui::Rect& b = FPreviewBox;
  Paint_Form->GetCanvas().CopyRect(b, FPaintBitmap->DC(), b);
}

void TMain_Form::KeepPreviewBox(gui::Point a, gui::Point b, int penWidth) {
  const int margin = penWidth + 2;  // a line's ends and a dotted pen reach past the corners
  const gui::Rect box = Corners(a, b);
  FPreviewBox = {box.Left - margin, box.Top - margin, box.Right + margin, box.Bottom + margin};
  FPreviewShown = true;
  FCanvasProps.cpLastPoint = b;
}

void TMain_Form::RefreshPaint() {
  if (Paint_Form && FPaintBitmap) Paint_Form->GetCanvas().Draw(0, 0, *FPaintBitmap);
}

void TMain_Form::ClearPaint() {
  // A stroke held through the clear goes on from the pointer, not from the new image's corner.
  const bool strokeHeld = FMouseDown && FPaintBitmap;
  const gui::Point pen = strokeHeld ? FPaintBitmap->GetCanvas().PenPos() : gui::Point{};
  FPaintBitmap.reset();
  auto image =
      std::make_unique<gui::Bitmap>(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  gui::Canvas& c = image->GetCanvas();
  c.Brush().SetColor(ColorKey);
  c.FillRect({0, 0, image->Width(), image->Height()});
  c.Brush().SetStyle(gui::BrushStyle::Clear);
  if (strokeHeld) c.MoveTo(pen.x, pen.y);
  FPaintBitmap = std::move(image);
  FPreviewShown = false;  // the next preview step restores the whole, now empty, overlay
}

void TMain_Form::Clear_TBClick() {
  // The overlay has no painting of its own: repainted, it shows only the colour key.
  InvalidateRect(nullptr, nullptr, TRUE);
  ClearPaint();
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdFinishClear, 0);
}

void TMain_Form::FinishClear() {
  // Let the desktop repaint first, without freezing this thread.
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 100 && !gui::App().Terminated()) {
    Sleep(10);
    gui::App().ProcessMessages();
  }
  if (Main_Form == this && Paint_TB->tag != 0) DrawAreaFrame();
}

void TMain_Form::DrawAreaFrame() {
  if (FCanvasProps.cpMonitor != msArea || !Paint_Form) return;
  const gui::Point p = Paint_Form->ScreenToClient({Paint_Form->Left() + 1, Paint_Form->Top() + 1});
  const gui::Rect frame{p.x, p.y, p.x + Paint_Form->Width() - 1, p.y + Paint_Form->Height() - 1};
  gui::Canvas* canvases[] = {&Paint_Form->GetCanvas(),
                             FPaintBitmap ? &FPaintBitmap->GetCanvas() : nullptr};
  for (gui::Canvas* c : canvases) {
    if (!c) continue;
    c->Pen().SetColor(gui::clGray);
    c->Pen().SetStyle(gui::PenStyle::Dot);
    c->Pen().SetWidth(1);
    c->Pen().SetMiterJoin(false);
    c->Brush().SetStyle(gui::BrushStyle::Clear);
    c->MoveTo(p.x, p.y);
    c->Rectangle(frame);
  }
}

void TMain_Form::Screenshot_TBClick() {
  const gui::Point overlayTopLeft =
      Paint_Form ? gui::Point{Paint_Form->Left(), Paint_Form->Top()} : gui::Point{};
  CaptureSelectionToClipboard(FCanvasProps.cpMonitor, MonitorList, overlayTopLeft, Handle());
}

TEdit_Frame* TMain_Form::TextFrame() const {
  return Paint_Form ? Paint_Form->EditFrame : nullptr;
}

void TMain_Form::UpdateTextFrame() {
  TEdit_Frame* frame = TextFrame();
  if (IsSelected(*Text_TB) && IsSelected(*Paint_TB)) {
    if (!frame) return;
    if (!frame->OnPlaceText) {
      frame->DesignButtons(&MakeToolButton);
      frame->OnPlaceText = [this](bool draw) { PlaceText(draw); };
    }
    // Pressed again while open: what was typed and moved since the opening is kept.
    if (FTextFrameShown) FEditProps = frame->GetProps();
    frame->SetVisible(true);
    FEditProps.epColor = FCanvasProps.cpPenColor;
    frame->LoadProps(FEditProps);
    FTextFrameShown = true;
    return;
  }
  // Every way out keeps position, text and styling for the next opening.
  if (FTextFrameShown && frame) FEditProps = frame->GetProps();
  if (frame) frame->SetVisible(false);
  FTextFrameShown = false;
}

void TMain_Form::PlaceText(bool Draw) {
  TEdit_Frame* frame = TextFrame();
  if (frame) FEditProps = frame->GetProps();
  Free_TBClick();
  gui::App().ProcessMessages();
  if (Main_Form != this) return;  // the toolbar went away while messages ran
  if (!Draw || !frame) return;
  DrawPlacedText({frame->Left(), frame->Top() + frame->Drag_Panel->Height()});
}

void TMain_Form::DrawPlacedText(gui::Point at) {
  if (!FPaintBitmap) return;
  const TEditPrperties& ep = FEditProps;
  const std::string& text = ep.epText;
  gui::Canvas& c = FPaintBitmap->GetCanvas();
  // Placed text takes the pen colour of this moment.
  c.Font().Assign(TextFontFor(ep, FCanvasProps.cpPenColor));
  if (ep.epBkgnd) {
    c.Brush().SetColor(ep.epBkgndColor);
    c.FillRect(TextBoxRect(at, c.TextExtent(text), ep.epShadow, ep.epShadowDist));
  }
  // Between the letters the box or the earlier drawing shows.
  c.Brush().SetStyle(gui::BrushStyle::Clear);
  RefreshPaint();
  if (ep.epShadow) {
    c.Font().SetColor(ep.epShadowColor);
    const gui::Point shadow = ShadowOrigin(at, ep.epShadowDist);
    c.TextOut(shadow.x, shadow.y, text);
  }
  RefreshPaint();
  c.Font().SetColor(FCanvasProps.cpPenColor);
  c.TextOut(at.x, at.y, text);
  RefreshPaint();
}

void TMain_Form::cyColorGrid1Change() {
  const gui::Color color = cyColorGrid1->Selection();
  FCanvasProps.cpPenColor = color;
  FEditProps.epColor = color;
  TEdit_Frame* frame = TextFrame();
  if (!frame) return;
  if (FTextFrameShown) {
    // An open frame keeps what was typed and chosen since it opened, in the new colour.
    TEditPrperties current = frame->GetProps();
    current.epColor = color;
    frame->ApplyProps(current);
    return;
  }
  frame->ApplyProps(FEditProps);
}

LRESULT TMain_Form::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINTCMD) {
    HandlePaintCmd(wp, lp);
    return 0;
  }
  return gui::Form::WndProc(msg, wp, lp);
}
