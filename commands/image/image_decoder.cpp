#include "commands/image/image_decoder.h"

#include <cstring>
#include <utility>

#include "commands/image/com_owners.h"
#include "imaging/picture_bounds.h"
// The Imaging Component's interfaces, after the Windows and COM headers.
#include <wincodec.h>

namespace {

// The formats decoded, each known by its file's first bytes and decoded by
// the system's codec for it, created by its class: no other decoder is
// asked, whatever the system has installed.
struct ImageFormat {
    const char* signature;
    size_t signatureBytes;
    const CLSID* decoder;
    bool bmp;
};
const ImageFormat kFormats[] = {
    {"BM", 2, &CLSID_WICBmpDecoder, true},
    {"\x89PNG\r\n\x1A\n", 8, &CLSID_WICPngDecoder, false},
};

const ImageFormat* FormatOf(const uint8_t* bytes, size_t size) {
    for (const ImageFormat& format : kFormats) {
        if (size >= format.signatureBytes &&
            std::memcmp(bytes, format.signature, format.signatureBytes) == 0)
            return &format;
    }
    return nullptr;
}

ImageFileFault FaultOf(HRESULT hr) {
    return hr == E_OUTOFMEMORY ? ImageFileFault::OutOfMemory : ImageFileFault::NotAnImage;
}

// Programs that write 32-bit BMP files without alpha leave the fourth byte
// 0, which reads as clear: such a picture is opaque, as the system draws it.
void OpaqueWithoutAlpha(HeapArray<uint8_t>* pixels) {
    uint8_t* bytes = pixels->data();
    const size_t size = pixels->size();
    for (size_t alpha = 3; alpha < size; alpha += 4) {
        if (bytes[alpha] != 0) return;
    }
    for (size_t alpha = 3; alpha < size; alpha += 4) bytes[alpha] = 255;
}

// Every COM object lives in here, and is given back before the apartment.
ImageFileFault Decode(const uint8_t* bytes, size_t size, const ImageFormat& format,
                      DecodedImage* image) {
    ComOwner<IWICImagingFactory> factory;
    HRESULT hr =
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Receive()));
    if (FAILED(hr))
        return hr == E_OUTOFMEMORY ? ImageFileFault::OutOfMemory : ImageFileFault::NoDecoder;
    ComOwner<IWICBitmapDecoder> decoder;
    hr = CoCreateInstance(*format.decoder, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                          reinterpret_cast<void**>(decoder.Receive()));
    if (FAILED(hr))
        return hr == E_OUTOFMEMORY ? ImageFileFault::OutOfMemory : ImageFileFault::NoDecoder;
    ComOwner<IWICStream> stream;
    hr = factory->CreateStream(stream.Receive());
    if (FAILED(hr)) return FaultOf(hr);
    // The stream only reads the bytes, which outlive it.
    hr = stream->InitializeFromMemory(const_cast<BYTE*>(bytes), static_cast<DWORD>(size));
    if (FAILED(hr)) return FaultOf(hr);
    hr = decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand);
    if (FAILED(hr)) return FaultOf(hr);
    ComOwner<IWICBitmapFrameDecode> frame;
    hr = decoder->GetFrame(0, frame.Receive());
    if (FAILED(hr)) return FaultOf(hr);
    UINT width = 0, height = 0;
    hr = frame->GetSize(&width, &height);
    if (FAILED(hr)) return FaultOf(hr);
    if (width == 0 || height == 0) return ImageFileFault::Empty;
    if (width > INT32_MAX / 4 || height > INT32_MAX ||
        !PictureFits(static_cast<int32_t>(width), static_cast<int32_t>(height), 4 * int64_t{width}))
        return ImageFileFault::TooLarge;
    // Every format as blue, green, red and straight alpha.
    ComOwner<IWICFormatConverter> converter;
    hr = factory->CreateFormatConverter(converter.Receive());
    if (FAILED(hr)) return FaultOf(hr);
    hr = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                               nullptr, 0.0, WICBitmapPaletteTypeCustom);
    if (FAILED(hr)) return FaultOf(hr);
    const UINT stride = 4 * width;
    HeapArray<uint8_t> pixels;
    if (!pixels.assign(static_cast<size_t>(stride) * height, 0)) return ImageFileFault::OutOfMemory;
    hr = converter->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()), pixels.data());
    if (FAILED(hr)) return FaultOf(hr);
    if (format.bmp) OpaqueWithoutAlpha(&pixels);
    image->width = static_cast<int32_t>(width);
    image->height = static_cast<int32_t>(height);
    image->pixels = std::move(pixels);
    return ImageFileFault::None;
}

}  // namespace

ImageFileFault DecodeImageFile(const uint8_t* bytes, size_t size, DecodedImage* image) {
    const ImageFormat* format = FormatOf(bytes, size);
    if (format == nullptr || size > UINT32_MAX) return ImageFileFault::NotAnImage;
    ComApartment apartment;
    const HRESULT hr = apartment.Enter();
    if (FAILED(hr))
        return hr == E_OUTOFMEMORY ? ImageFileFault::OutOfMemory : ImageFileFault::NoDecoder;
    return Decode(bytes, size, *format, image);
}
