/*
 * Decodes the first frame of a PNG through WIC. Each step runs only if the one before it
 * succeeded, so a failure anywhere in the chain leaves no pixels.
 */
#include "png_reader.h"

#include <wincodec.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

DecodedPng DecodePng(const std::wstring& path) {
  DecodedPng p;
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    // This inner scope releases the COM pointers before CoUninitialize runs.
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    GUID container{};
    // WIC opens other formats too, so the container check turns away a BMP, for one.
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetContainerFormat(&container)) &&
        container == GUID_ContainerFormatPng && SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&p.width, &p.height))) {
      p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
      // BGRA bytes read as little-endian words give 0xAARRGGBB.
      if (FAILED(converter->CopyPixels(nullptr, p.width * 4, p.width * p.height * 4,
                                       reinterpret_cast<BYTE*>(p.pixels.data()))))
        p = {};
    }
  }
  // Balances only a successful initialisation, S_FALSE included; a thread already in another COM
  // mode fails it.
  if (SUCCEEDED(init)) CoUninitialize();
  return p;
}
