#include "drawing/drawing_saver.h"

#include <string>
#include <utility>

#include "app/com_runtime.h"
#include "app/png_file.h"
#include "app/save_dialog.h"
#include "app/settings_store.h"
#include "core/drawing_state.h"
#include "drawing/frm_paint.h"
#include "drawing/stroke_engine.h"
#include "drawing/pixel_views.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"
#include "gui/strings.h"

namespace {

constexpr const char* kSaveFolderValue = "SaveFolder";

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

std::wstring DefaultFileName() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return gui::Widen(
      DefaultDrawingFileName({t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond}));
}

// The hook hands the pointer on while a window of the save (the dialog, a failure message)
// stands above the overlay, whatever way it closes.
class HookPause {
 public:
  explicit HookPause(TStrokeEngine* engine)
      : engine_(engine), wasPaused_(engine && engine->HookPaused()) {
    if (engine_) engine_->SetHookPaused(true);
  }
  HookPause(const HookPause&) = delete;
  HookPause& operator=(const HookPause&) = delete;
  ~HookPause() {
    if (engine_) engine_->SetHookPaused(wasPaused_);
  }

 private:
  TStrokeEngine* engine_;
  bool wasPaused_;
};

// The hook paused and the busy flag set while the dialog is open.
class SaveInProgress {
 public:
  SaveInProgress(TStrokeEngine& engine, bool& saving) : pause_(&engine), saving_(saving) {
    saving_ = true;
  }
  SaveInProgress(const SaveInProgress&) = delete;
  SaveInProgress& operator=(const SaveInProgress&) = delete;
  ~SaveInProgress() { saving_ = false; }

 private:
  HookPause pause_;
  bool& saving_;
};

}  // namespace

TDrawingPictures TakeDrawingPictures(TStrokeEngine& engine, TPaint_Form* overlay) {
  TDrawingPictures pictures;
  engine.EndHeldStroke();
  if (!overlay) return pictures;
  const gui::Bitmap& backing = engine.PaintBitmap();
  // Made on the first marker stroke: without one there is no ink.
  const gui::Bitmap* ink = engine.Document().InkOrNull();
  const TConstPixelView inkView = ink ? ViewOf(*ink) : TConstPixelView{};
  GdiFlush();  // GDI may still hold drawing for the image's pixels
  // On a board the page is part of what is shown: the picture is opaque.
  const TBoardPage& page = overlay->Page();
  pictures.drawingOnly =
      DrawingToBgra(ViewOf(backing), {0, 0, overlay->Width(), overlay->Height()}, ColorKey, inkView,
                    page.Shown() ? std::optional(page.PageColor()) : std::nullopt);

  gui::Bitmap shot(overlay->Width(), overlay->Height());
  if (shot.Empty()) return pictures;
  {
    gui::WindowDC screen(nullptr);
    // CAPTUREBLT takes layered windows in, as the screen shows them.
    BitBlt(shot.DC(), 0, 0, shot.Width(), shot.Height(), screen.get(), overlay->Left(),
           overlay->Top(), SRCCOPY | CAPTUREBLT);
  }
  GdiFlush();
  pictures.overScreen = OpaqueBgra(ViewOf(std::as_const(shot)));
  return pictures;
}

std::string LastSaveFolder() {
  return ReadRegString(ExtraSettingsKeyPath(), kSaveFolderValue, "");
}

void StoreLastSaveFolder(const std::string& folder) {
  WriteRegString(ExtraSettingsKeyPath(), kSaveFolderValue, folder);
}

TDrawingSaver::TDrawingSaver()
    : writer_(MakeTempFileIn, [this](const TPngWritten& written) {
        if (written.reason.empty()) return;
        const HookPause pause(engine_);
        const std::wstring text =
            gui::Widen(SaveFailedText(gui::Narrow(written.path), written.reason));
        // The toolbar may be gone by the time a write ends.
        const HWND owner = IsWindow(written.owner) ? written.owner : nullptr;
        MessageBoxW(owner, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
      }) {}

void TDrawingSaver::Save(TStrokeEngine& engine, TPaint_Form* overlay, HWND owner) {
  if (saving_) return BringDialogToFront();
  engine_ = &engine;
  const SaveInProgress busy(engine, saving_);
  TDrawingPictures pictures = TakeDrawingPictures(engine, overlay);

  UseThreadApartment();
  const std::optional<TSaveChoice> choice =
      dialog_.Ask(owner, gui::Widen(LastSaveFolder()), DefaultFileName());
  if (!choice) return;
  StoreLastSaveFolder(gui::Narrow(FolderOf(choice->path)));
  Write(*choice, std::move(pictures), owner);
}

void TDrawingSaver::Write(const TSaveChoice& choice, TDrawingPictures pictures, HWND owner) {
  TBgraImage& picture =
      choice.type == TDrawingFileType::OverScreen ? pictures.overScreen : pictures.drawingOnly;
  writer_.Queue(choice.path, std::move(picture), owner);
}
