/*
 * Binds each ole32 function in a function-local static when its caller first runs, and turns one
 * that could not be bound into E_NOTIMPL or a skipped call, so callers handle it as an ordinary
 * COM failure.
 */
#include "app/com_runtime.h"

#include "gui/late_bound.h"

namespace {
constexpr const wchar_t* kOle = L"ole32.dll";
}

ComApartment::ComApartment(Kind kind) : hr_(E_NOTIMPL) {
  static const auto init = gui::LateBound<decltype(CoInitializeEx)>(kOle, "CoInitializeEx");
  const DWORD model = kind == Kind::MultiThreaded ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED;
  if (init) hr_ = init(nullptr, model | COINIT_DISABLE_OLE1DDE);
}

ComApartment::~ComApartment() {
  static const auto uninit = gui::LateBound<decltype(CoUninitialize)>(kOle, "CoUninitialize");
  // S_FALSE, for an apartment already joined, is a success and needs its own CoUninitialize;
  // RPC_E_CHANGED_MODE took no reference, so nothing is undone.
  if (SUCCEEDED(hr_) && uninit) uninit();
}

bool UseThreadApartment() {
  thread_local const ComApartment apartment;
  return apartment.Ok();
}

HRESULT ComCreate(REFCLSID cls, REFIID iid, void** object) {
  static const auto create = gui::LateBound<decltype(CoCreateInstance)>(kOle, "CoCreateInstance");
  *object = nullptr;
  return create ? create(cls, nullptr, CLSCTX_INPROC_SERVER, iid, object) : E_NOTIMPL;
}

void ComFree(void* memory) {
  static const auto free = gui::LateBound<decltype(CoTaskMemFree)>(kOle, "CoTaskMemFree");
  if (free) free(memory);
}
