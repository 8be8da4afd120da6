// Writes PNG files on a thread of its own, one after another in the order they were queued, so
// the thread that asks never waits for an encoder or a disk. The thread starts with the first
// file and keeps its COM apartment until the writer goes. Each result comes back to the thread
// that queued it, through a hidden window of the writer's that the writing thread posts to.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/png_file.h"
#include "core/drawing_image.h"
#include "gui/own_window.h"

// One file's outcome.
struct TPngWritten {
  std::wstring path;
  std::string reason;    // empty when written, else the platform's reason
  HWND owner = nullptr;  // as queued: the window a message about it belongs to
};

class TPngWriter {
 public:
  // Each file goes through a temporary file from makeTemp (MakeTempFileIn for a save). onWritten
  // runs on the queuing thread, from its message loop, once per file.
  TPngWriter(TTempFileMaker makeTemp, std::function<void(const TPngWritten&)> onWritten);
  TPngWriter(const TPngWriter&) = delete;
  TPngWriter& operator=(const TPngWriter&) = delete;
  // Writes what is still queued, then ends the thread; reports nothing more.
  ~TPngWriter();

  // Queues the picture (moved, not copied) for the file. Always from the same thread.
  void Queue(std::wstring path, TBgraImage image, HWND owner);
  // A file queued or being written, or a result not yet reported.
  bool Busy() const;
  // Waits until every queued file is written, then reports the results not yet reported.
  void Finish();

 private:
  struct Job {
    std::wstring path;
    TBgraImage image;
    HWND owner;
  };
  std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp);
  void Run();
  void WaitIdle();
  void ReportDone();

  const TTempFileMaker makeTemp_;  // called on the writing thread only
  std::function<void(const TPngWritten&)> onWritten_;
  std::optional<gui::OwnWindow> window_;  // made with the first file
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job queued, or the end
  std::condition_variable idle_;  // a job done
  std::deque<Job> jobs_;
  bool writing_ = false;
  bool ending_ = false;
  std::deque<TPngWritten> done_;
  std::thread thread_;
};
