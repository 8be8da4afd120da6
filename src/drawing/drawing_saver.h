// Saving the drawing as a PNG file. Both pictures are taken at the request, before any window
// shows: the drawing alone (see-through where nothing is drawn) and the overlay's part of the
// screen as the user sees it. Then the Save As dialog on this thread, then the file on the
// writer's thread.
#pragma once

#include <windows.h>

#include "app/png_writer.h"
#include "app/save_dialog.h"
#include "core/drawing_image.h"

class TPaint_Form;
class TStrokeEngine;

// The two pictures a save can write.
struct TDrawingPictures {
  TBgraImage drawingOnly;
  TBgraImage overScreen;
};

// The backing image cropped to the overlay with the marker ink over it (on a board's page, opaque),
// and the screen below the overlay's bounds with layered windows in it. A held stroke ends first,
// as its release would end it.
TDrawingPictures TakeDrawingPictures(TStrokeEngine& engine, TPaint_Form* overlay);

// The stored folder of the last save, empty when none (UTF-8).
std::string LastSaveFolder();
void StoreLastSaveFolder(const std::string& folder);

class TDrawingSaver {
 public:
  TDrawingSaver();

  // Takes the pictures, asks for the file with a dialog owned by owner (which must stand
  // above the overlay) and queues the chosen picture for the writing thread; a failure comes
  // back later in a message owned by owner, naming the file and the reason. While the dialog is
  // open the hook withholds nothing and draws nothing, and a second request brings the dialog
  // to the front. A write still running does not stop a new save: files are written in order.
  void Save(TStrokeEngine& engine, TPaint_Form* overlay, HWND owner);
  // The step after the dialog: the chosen picture goes to the writing thread.
  void Write(const TSaveChoice& choice, TDrawingPictures pictures, HWND owner);
  // While the Save As dialog is open (not while a file is written).
  bool Saving() const { return saving_; }
  // Ends an open Save As dialog unsaved: the save returns without writing. A failure message
  // already showing stays until it is answered.
  void Cancel() { dialog_.Cancel(); }
  // Brings the open Save As dialog to the front; nothing when none is open.
  void BringDialogToFront() { dialog_.BringToFront(); }
  // Waits for every file asked for to be written, and shows what failed: for the program's end.
  void FinishWrites() { writer_.Finish(); }

 private:
  bool saving_ = false;
  TStrokeEngine* engine_ = nullptr;  // of the last Save: paused while a failure shows
  TDrawingFileDialog dialog_;
  TPngWriter writer_;
};
