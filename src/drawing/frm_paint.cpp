/*
 * Builds the colour-keyed overlay and the marker, fade, pointer and page windows that go with it.
 * The constructor makes them, registers all but the page for stacking, and has the fade and
 * pointer windows ask for the order again when they show. Later bounds changes are passed on from
 * BoundsChanged.
 */
#include "drawing/frm_paint.h"

#include "core/drawing_state.h"
#include "drawing/fr_edit.h"
#include "gui/color.h"
#include "gui/taskbar_owner.h"

TPaint_Form* Paint_Form = nullptr;

namespace {
gui::FormParams PaintFormParams() {
  // A class DC: the canvas keeps one DC for the window's whole life, across hide and show.
  gui::FormParams p{.className = L"TPaint_Form", .classStyle = CS_DBLCLKS | CS_OWNDC};
  p.caption = "Paint_Form";
  p.border = gui::BorderStyle::None;
  p.stayOnTop = true;
  p.width = 0;  // covers nothing until a monitor selection places it
  p.height = 0;
  return p;
}
}  // namespace

TPaint_Form::TPaint_Form()
    : gui::Form(PaintFormParams()),
      dc_(Handle()),
      canvas_(dc_.get()),
      marker_(std::make_unique<TMarker_Form>()),
      fade_(std::make_unique<TFade_Form>()),
      extras_(std::make_unique<TPointerExtras>()),
      page_(std::make_unique<TBoardPage>()) {
  Paint_Form = this;
  // Runs from the bottom up: marker, fade, then the pointer extras.
  std::vector<HWND> layers{marker_->Handle(), fade_->Handle()};
  for (HWND extra : extras_->Layers()) layers.push_back(extra);
  KeepBetween(std::move(layers));
  extras_->OnLayerShown([this] { KeepOrderSoon(); });
  fade_->onShown = [this] { KeepOrderSoon(); };
  onActivate = [this](gui::Control&) { gui::HideTaskbarOwner(Handle()); };
  FormCreate();
  DoCreate();
}

TPaint_Form::~TPaint_Form() {
  TellUserGone();
  if (Paint_Form == this) Paint_Form = nullptr;
}

void TPaint_Form::BoundsChanged() {
  gui::Form::BoundsChanged();
  const gui::Rect bounds = gui::Bounds(Left(), Top(), Width(), Height());
  // The fade window is left out, as its Show is given a screen point each time.
  if (marker_) marker_->Place(bounds);
  if (extras_) extras_->Place(bounds);
  if (page_) page_->Place(bounds);
}

void TPaint_Form::ShowPage(std::optional<gui::Color> color) {
  if (!color) return page_->Hide();
  page_->Show(*color);
}

void TPaint_Form::FinishDueRepaint() {
  // A repaint left pending would come later and wipe what was drawn straight onto the window, so
  // it is forced through now.
  if (GetUpdateRect(Handle(), nullptr, FALSE)) UpdateWindow(Handle());
}

void TPaint_Form::FormCreate() {
  SetColor(ColorKey);
  const HWND wnd = Handle();
  // The layered style must be on before the colour key is set, or that call fails.
  SetWindowLongPtrW(wnd, GWL_EXSTYLE, GetWindowLongPtrW(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(wnd, gui::ColorToRGB(GetColor()), 0, LWA_COLORKEY);
  EditFrame = &Make<TEdit_Frame>();
  SetBounds(Left(), Top(), 0, 0);
}
