#include "app/png_writer.h"

#include <exception>
#include <utility>

#include "app/com_runtime.h"
#include "gui/messages.h"

namespace {

constexpr const wchar_t* kClassName = L"GlasswriterPngWriter";

// No exception may end the thread: the program would end with it.
std::string WriteOne(const std::wstring& path, const TBgraImage& image,
                     const TTempFileMaker& makeTemp) noexcept {
  try {
    return WritePngFile(path, image, makeTemp);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return SystemErrorText(E_FAIL);
  }
}

}  // namespace

TPngWriter::TPngWriter(TTempFileMaker makeTemp, std::function<void(const TPngWritten&)> onWritten)
    : makeTemp_(std::move(makeTemp)), onWritten_(std::move(onWritten)) {}

TPngWriter::~TPngWriter() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TPngWriter::Queue(std::wstring path, TBgraImage image, HWND owner) {
  if (!window_) {
    // Top-level, never shown: a message-only window would not hear of the session's end.
    gui::OwnWindowParams params;
    params.className = kClassName;
    params.exStyle = WS_EX_TOOLWINDOW;
    window_.emplace(params, [this](UINT msg, WPARAM wp, LPARAM) { return OnMessage(msg, wp); });
  }
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(path), std::move(image), owner});
  }
  if (!thread_.joinable()) thread_ = std::thread(&TPngWriter::Run, this);
  wake_.notify_one();
}

bool TPngWriter::Busy() const {
  const std::lock_guard lock(mutex_);
  return writing_ || !jobs_.empty() || !done_.empty();
}

void TPngWriter::Finish() {
  WaitIdle();
  ReportDone();
}

void TPngWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !writing_ && jobs_.empty(); });
}

void TPngWriter::ReportDone() {
  for (;;) {
    TPngWritten written;
    {
      const std::lock_guard lock(mutex_);
      if (done_.empty()) return;
      written = std::move(done_.front());
      done_.pop_front();
    }
    // A message box here runs a loop that may come back in: take one result at a time.
    if (onWritten_) onWritten_(written);
  }
}

void TPngWriter::Run() {
  // This thread has no message loop, so the multi-threaded apartment; once for its life.
  const ComApartment apartment(ComApartment::Kind::MultiThreaded);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // the end, with every file written
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    writing_ = true;
    lock.unlock();
    std::string reason = WriteOne(job.path, job.image, makeTemp_);
    job.image = {};  // the picture's memory goes now, not with the next job
    lock.lock();
    writing_ = false;
    done_.push_back({std::move(job.path), std::move(reason), job.owner});
    // The window lives until this thread has ended. The result waits in done_.
    PostMessageW(window_->Handle(), gui::kDueMessage, 0, 0);
    idle_.notify_all();
  }
}

std::optional<LRESULT> TPngWriter::OnMessage(UINT msg, WPARAM wp) {
  if (msg == gui::kDueMessage) {
    ReportDone();
    return 0;
  }
  // The process ends right after this answer: a file being written is finished first, so none
  // is left half-written (there is no one left to tell of a failure).
  if (msg == WM_ENDSESSION && wp) {
    WaitIdle();
    return 0;
  }
  return std::nullopt;
}
