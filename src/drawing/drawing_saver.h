// Saving the drawing as a PNG file. Both pictures are taken at the request, before any window
// shows: the drawing alone (see-through where nothing is drawn) and the overlay's part of the
// screen as the user sees it. Then the Save As dialog, then the file.
#pragma once

#include <windows.h>

#include "app/save_dialog.h"
#include "core/drawing_image.h"

class TPaint_Form;
class TStrokeEngine;

// The two pictures a save can write.
struct TDrawingPictures {
  TBgraImage drawingOnly;
  TBgraImage overScreen;
};

// The backing image cropped to the overlay with the marker ink over it, and the screen below
// the overlay's bounds with layered windows in it. A held stroke ends first, as its release
// would end it.
TDrawingPictures TakeDrawingPictures(TStrokeEngine& engine, TPaint_Form* overlay);

// The stored folder of the last save, empty when none (UTF-8).
std::string LastSaveFolder();
void StoreLastSaveFolder(const std::string& folder);

class TDrawingSaver {
 public:
  // Takes the pictures, asks for the file with a dialog owned by owner (which must stand
  // above the overlay) and writes it; a failure is shown in a message naming the file and the
  // reason. While the dialog is open the hook withholds nothing and draws nothing, and a
  // second request does nothing.
  void Save(TStrokeEngine& engine, TPaint_Form* overlay, HWND owner);
  bool Saving() const { return saving_; }
  // Ends an open Save As dialog unsaved: the save returns without writing. A failure message
  // already showing stays until it is answered.
  void Cancel() { dialog_.Cancel(); }

 private:
  bool saving_ = false;
  TDrawingFileDialog dialog_;
};
