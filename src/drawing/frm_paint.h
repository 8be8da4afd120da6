// The overlay: a borderless window above all programs whose colour-key pixels are see-through
// and let clicks through. The stroke engine draws on its canvas; it paints nothing itself.
#pragma once

#include <memory>
#include <optional>

#include "drawing/board_page.h"
#include "drawing/drawing_overlay.h"
#include "drawing/frm_fade.h"
#include "drawing/frm_marker.h"
#include "drawing/pointer_extras.h"
#include "gui/canvas.h"
#include "gui/form.h"
#include "gui/gdi.h"

class TEdit_Frame;

class TPaint_Form final : public gui::Form, public TDrawingOverlay {
 public:
  TPaint_Form();
  ~TPaint_Form() override;

  // Draws straight onto the window; what the platform repaints shows as see-through.
  gui::Canvas& GetCanvas() { return canvas_; }

  TEdit_Frame* EditFrame = nullptr;  // owned as a child
  // The marker ink's window: kept above the overlay and below whatever the overlay keeps
  // above itself, on the overlay's bounds.
  TMarker_Form& Marker() { return *marker_; }
  // Fading ink's picture while it fades, right above the marker layer.
  TFade_Form& Fade() { return *fade_; }
  // The laser pointer and the spotlight, above the fade layer, on the overlay's bounds.
  TPointerExtras& Extras() { return *extras_; }
  // A board's page, below the overlay while a board shows.
  TBoardPage& Page() { return *page_; }
  // Shows the page in this colour below the overlay, or hides it with none.
  void ShowPage(std::optional<gui::Color> color);

  // What the stroke engine draws through.
  gui::Rect ScreenBounds() const override { return BoundsRect(); }
  gui::Point ToClient(gui::Point screen) const override { return ScreenToClient(screen); }
  gui::Canvas& ShownCanvas() override { return canvas_; }
  void FinishDueRepaint() override;
  void ShowDrawingCursor() override { cursor = IDC_HAND; }
  TMarker_Form& InkLayer() override { return *marker_; }
  TPointerExtras& PointerExtras() override { return *extras_; }

 protected:
  void BoundsChanged() override;

 private:
  void FormCreate();

  gui::WindowDC dc_;  // the class DC (CS_OWNDC): valid as long as the window
  gui::Canvas canvas_;
  std::unique_ptr<TMarker_Form> marker_;
  std::unique_ptr<TFade_Form> fade_;
  std::unique_ptr<TPointerExtras> extras_;
  std::unique_ptr<TBoardPage> page_;
};

// The one overlay of the program, while it exists.
extern TPaint_Form* Paint_Form;
