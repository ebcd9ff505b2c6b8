#include "commands/image/image_file.h"

#include <cstring>

#include "commands/image/com_owners.h"
#include "imaging/heap_array.h"
#include "imaging/image_template.h"
#include "imaging/picture_bounds.h"
// The Imaging Component's interfaces, after the Windows and COM headers.
#include <wincodec.h>

namespace {

ImageFileFault FaultOf(HRESULT hr) {
    switch (hr) {
        case E_OUTOFMEMORY:
            return ImageFileFault::OutOfMemory;
        case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
        case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
            return ImageFileFault::Missing;
        case E_ACCESSDENIED:
        case HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION):
        case HRESULT_FROM_WIN32(ERROR_LOCK_VIOLATION):
            return ImageFileFault::Unreadable;
        default:
            return ImageFileFault::NotAnImage;
    }
}

// The path in UTF-16, as the ANSI code page reads its bytes.
ImageFileFault WidePath(const char* path, wchar_t (&wide)[MAX_PATH]) {
    const size_t length = strnlen(path, kMaxImagePathBytes + 1);
    if (length > kMaxImagePathBytes) return ImageFileFault::PathTooLong;
    if (length == 0) return ImageFileFault::Missing;
    const int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, wide, MAX_PATH);
    return units == 0 ? ImageFileFault::Missing : ImageFileFault::None;
}

// What the path names, before a decoder is asked: a decoder tells a folder
// or an empty file from a damaged image by no reason of its own.
ImageFileFault CheckFile(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION
                   ? ImageFileFault::Unreadable
                   : ImageFileFault::Missing;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ImageFileFault::Folder;
    if (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0) return ImageFileFault::Empty;
    return ImageFileFault::None;
}

// Every COM object lives in here, and is given back before the apartment.
ImageFileFault Decode(const wchar_t* path, int32_t transparent, ImageTemplate* image) {
    ComOwner<IWICImagingFactory> factory;
    HRESULT hr =
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Receive()));
    if (FAILED(hr))
        return hr == E_OUTOFMEMORY ? ImageFileFault::OutOfMemory : ImageFileFault::NoDecoder;
    ComOwner<IWICBitmapDecoder> decoder;
    hr = factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ,
                                            WICDecodeMetadataCacheOnDemand, decoder.Receive());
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
    HeapArray<uint8_t> rows;
    if (!rows.assign(static_cast<size_t>(stride) * height, 0)) return ImageFileFault::OutOfMemory;
    hr = converter->CopyPixels(nullptr, stride, static_cast<UINT>(rows.size()), rows.data());
    if (FAILED(hr)) return FaultOf(hr);
    if (!TemplateFromBgra(rows.data(), static_cast<int32_t>(width), static_cast<int32_t>(height),
                          static_cast<ptrdiff_t>(stride), transparent, image))
        return ImageFileFault::OutOfMemory;
    return ImageFileFault::None;
}

}  // namespace

ImageFileFault ReadImageTemplate(const char* path, int32_t transparent, ImageTemplate* image) {
    wchar_t wide[MAX_PATH];
    ImageFileFault fault = WidePath(path, wide);
    if (fault == ImageFileFault::None) fault = CheckFile(wide);
    if (fault != ImageFileFault::None) return fault;
    ComApartment apartment;
    const HRESULT hr = apartment.Enter();
    if (FAILED(hr))
        return hr == E_OUTOFMEMORY ? ImageFileFault::OutOfMemory : ImageFileFault::NoDecoder;
    return Decode(wide, transparent, image);
}
