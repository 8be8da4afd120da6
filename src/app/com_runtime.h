// The few COM calls the program makes, with the COM library loaded on first use rather than at
// start (only saving a drawing needs it).
#pragma once

#include <objbase.h>

// A COM apartment for this thread while the object lives: the platform's file dialog and
// imaging component need one. Single-threaded by default (a window's thread); a thread without
// a message loop takes the multi-threaded one. Joins one that is already there; a thread in the
// other kind stays in it (Ok() is false then).
class ComApartment {
 public:
  enum class Kind { SingleThreaded, MultiThreaded };
  explicit ComApartment(Kind kind = Kind::SingleThreaded);
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment();
  bool Ok() const { return SUCCEEDED(hr_); }

 private:
  HRESULT hr_;
};

// Joins this thread to a single-threaded apartment on the first call, for the rest of the
// thread's life: the UI thread's dialogs then share one instead of one per save.
bool UseThreadApartment();

// An in-process object of the class, as the interface T.
HRESULT ComCreate(REFCLSID cls, REFIID iid, void** object);
template <class T>
HRESULT ComCreate(REFCLSID cls, T** object) {
  return ComCreate(cls, __uuidof(T), reinterpret_cast<void**>(object));
}
// Frees memory the COM allocator handed out.
void ComFree(void* memory);
