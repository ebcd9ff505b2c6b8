#include "commands/image/image_file.h"

#include <cstring>
#include <utility>

#include "commands/image/image_decoder.h"
#include "commands/image/template_store.h"
#include "imaging/heap_array.h"
#include "imaging/image_template.h"
#include "imaging/win32_owners.h"

namespace {

using OwnedFile = Owned<HANDLE, CloseHandle>;

// The path in UTF-16, as the ANSI code page reads its bytes.
ImageFileFault WidePath(const char* path, wchar_t (&wide)[MAX_PATH]) {
    const size_t length = strnlen(path, kMaxImagePathBytes + 1);
    if (length > kMaxImagePathBytes) return ImageFileFault::PathTooLong;
    if (length == 0) return ImageFileFault::Missing;
    const int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, wide, MAX_PATH);
    return units == 0 ? ImageFileFault::Missing : ImageFileFault::None;
}

// Why the file could not be opened: a folder is refused as one the caller
// may not open.
ImageFileFault OpenFault(const wchar_t* path, DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED: {
            const DWORD attributes = GetFileAttributesW(path);
            return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                       ? ImageFileFault::Folder
                       : ImageFileFault::Unreadable;
        }
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return ImageFileFault::Unreadable;
        default:
            return ImageFileFault::Missing;
    }
}

// The whole file in memory, read once, of at most kMaxImageFileBytes. The
// file is shared only with readers while it is read.
ImageFileFault ReadWholeFile(const wchar_t* path, HeapArray<uint8_t>* bytes) {
    HANDLE opened = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return OpenFault(path, GetLastError());
    const OwnedFile file(opened);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) return ImageFileFault::Unreadable;
    if (size.QuadPart == 0) return ImageFileFault::Empty;
    if (size.QuadPart > kMaxImageFileBytes) return ImageFileFault::TooLarge;
    HeapArray<uint8_t> read;
    if (!read.assign(static_cast<size_t>(size.QuadPart), 0)) return ImageFileFault::OutOfMemory;
    DWORD got = 0;
    // Fewer bytes than the file had a moment before: it is being rewritten.
    if (!ReadFile(file.get(), read.data(), static_cast<DWORD>(read.size()), &got, nullptr) ||
        got != read.size())
        return ImageFileFault::Unreadable;
    *bytes = std::move(read);
    return ImageFileFault::None;
}

// The pixels of these bytes: kept ones when a file of the same bytes was
// decoded before, else decoded now and kept for the next call.
ImageFileFault DecodedPixels(HeapArray<uint8_t> file, StoredImageHold* held) {
    *held = FindStoredImage(file.data(), file.size());
    if (*held) return ImageFileFault::None;
    DecodedImage decoded;
    const ImageFileFault fault = DecodeImageFile(file.data(), file.size(), &decoded);
    if (fault != ImageFileFault::None) return fault;
    *held = KeepStoredImage(std::move(file), std::move(decoded));
    return *held ? ImageFileFault::None : ImageFileFault::OutOfMemory;
}

}  // namespace

ImageFileFault ReadImageTemplate(const char* path, int32_t transparent, ImageTemplate* image) {
    wchar_t wide[MAX_PATH];
    ImageFileFault fault = WidePath(path, wide);
    HeapArray<uint8_t> file;
    if (fault == ImageFileFault::None) fault = ReadWholeFile(wide, &file);
    StoredImageHold held;
    if (fault == ImageFileFault::None) fault = DecodedPixels(std::move(file), &held);
    if (fault != ImageFileFault::None) return fault;
    const DecodedImage& decoded = held.image();
    return TemplateFromBgra(decoded.pixels.data(), decoded.width, decoded.height,
                            4 * static_cast<ptrdiff_t>(decoded.width), transparent, image)
               ? ImageFileFault::None
               : ImageFileFault::OutOfMemory;
}
