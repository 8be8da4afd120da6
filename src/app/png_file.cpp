/*
 * Encodes a BGRA picture as PNG through the Windows Imaging Component and swaps the finished file
 * into place. WritePngFile checks the picture, creates the factory, has the caller's maker produce
 * a temporary file, lets EncodePng fill it and then renames it. Each step runs only if the one
 * before succeeded, and the first failing HRESULT becomes the returned text through
 * SystemErrorText. Nothing is shared between calls.
 */
#include "app/png_file.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cstdio>

#include "app/com_runtime.h"
#include "gui/strings.h"

using Microsoft::WRL::ComPtr;

namespace {

// Where the temporary file for path goes, beside it: its folder with the trailing separator,
// "." when it names none.
std::wstring TempFolderFor(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  // Keeping the separator matters at a drive root: "C:\a.png" gives "C:\", while "C:" alone would
  // mean the current folder on that drive.
  return cut == std::wstring::npos ? std::wstring(L".") : path.substr(0, cut + 1);
}

HRESULT EncodePng(IWICImagingFactory& factory, const std::wstring& path, const TBgraImage& image) {
  ComPtr<IWICStream> stream;
  HRESULT hr = factory.CreateStream(&stream);
  if (SUCCEEDED(hr)) hr = stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE);
  ComPtr<IWICBitmapEncoder> encoder;
  if (SUCCEEDED(hr)) hr = factory.CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
  if (SUCCEEDED(hr)) hr = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
  ComPtr<IWICBitmapFrameEncode> frame;
  if (SUCCEEDED(hr)) hr = encoder->CreateNewFrame(&frame, nullptr);
  if (SUCCEEDED(hr)) hr = frame->Initialize(nullptr);
  if (SUCCEEDED(hr))
    hr = frame->SetSize(static_cast<UINT>(image.width), static_cast<UINT>(image.height));
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  // The call writes the format the encoder will really use back into format, hence the comparison
  // after it.
  if (SUCCEEDED(hr)) hr = frame->SetPixelFormat(&format);
  // An encoder that offers another format would change the pixels: refuse rather than guess.
  if (SUCCEEDED(hr) && format != GUID_WICPixelFormat32bppBGRA)
    hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
  // Four bytes per pixel and no row padding: 100 x 50 pixels give a stride of 400 and a size of
  // 20000.
  const UINT stride = static_cast<UINT>(image.width) * 4;
  const UINT size = stride * static_cast<UINT>(image.height);
  if (SUCCEEDED(hr))
    hr = frame->WritePixels(
        static_cast<UINT>(image.height), stride, size,
        reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(image.pixels.data())));
  // Inside out: the frame must be committed before its encoder, and the encoder before the stream
  // beneath it.
  if (SUCCEEDED(hr)) hr = frame->Commit();
  if (SUCCEEDED(hr)) hr = encoder->Commit();
  if (SUCCEEDED(hr)) hr = stream->Commit(STGC_DEFAULT);
  return hr;  // the stream closes the file as it goes
}

}  // namespace

// A wrapped Win32 error is unwrapped first: 0x80070005 is looked up as 5.
std::string SystemErrorText(HRESULT hr) {
  // The message table knows a platform error by its plain code.
  const DWORD id =
      HRESULT_FACILITY(hr) == FACILITY_WIN32 ? HRESULT_CODE(hr) : static_cast<DWORD>(hr);
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, id, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason(text ? text : L"", n);
  if (text) LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
    reason.pop_back();
  if (!reason.empty()) return gui::Narrow(reason);
  // The fallback is never empty, because WritePngFile's callers read an empty text as success.
  char code[32];
  std::snprintf(code, sizeof code, "Error 0x%08lX.", static_cast<unsigned long>(hr));
  return code;
}

HRESULT MakeTempFileIn(const std::wstring& folder, std::wstring& temp) {
  wchar_t name[MAX_PATH];
  // With 0 as the number, the call picks an unused name and creates the file, which reserves it.
  if (!GetTempFileNameW(folder.c_str(), L"gw", 0, name)) return HRESULT_FROM_WIN32(GetLastError());
  temp = name;
  return S_OK;
}

std::string WritePngFile(const std::wstring& path, const TBgraImage& image,
                         const TTempFileMaker& makeTemp) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
    return SystemErrorText(E_INVALIDARG);

  ComPtr<IWICImagingFactory> factory;
  HRESULT hr = ComCreate(CLSID_WICImagingFactory, factory.GetAddressOf());
  if (FAILED(hr)) return SystemErrorText(hr);

  std::wstring temp;
  hr = makeTemp(TempFolderFor(path), temp);
  if (FAILED(hr)) return SystemErrorText(hr);

  hr = EncodePng(*factory.Get(), temp, image);
  // EncodePng has released its stream by now, so the file is closed for the rename. The error is
  // read before DeleteFileW can replace it.
  if (SUCCEEDED(hr) &&
      !MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    hr = HRESULT_FROM_WIN32(GetLastError());
  if (FAILED(hr)) {
    DeleteFileW(temp.c_str());
    return SystemErrorText(hr);
  }
  return {};
}
