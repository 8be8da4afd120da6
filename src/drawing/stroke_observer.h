// What the stroke engine tells whoever shows its state (the toolbar): the one way back up.
#pragma once

#include <string>

class TStrokeObserver {
 public:
  virtual ~TStrokeObserver() = default;
  // The pointer entered or left the paint area.
  virtual void PaintLedChanged(bool on) = 0;
  // The pointer's place, or kEmptyCaption outside the paint area. Told inside the hook's drain:
  // shown with the next paint, not at once.
  virtual void CoordCaptionChanged(const std::string& text) = 0;
  // What can be undone or redone may have changed.
  virtual void HistoryChanged() {}
  // A stroke began, or a stroke or a placed text ended (fading ink waits from the last end).
  virtual void StrokeBegan() {}
  virtual void StrokeEnded() {}
  // The drawing was replaced as a whole (cleared, undone, redone, a new image, swapped): nothing
  // drawn before waits to fade.
  virtual void DrawingReplaced() {}
};
