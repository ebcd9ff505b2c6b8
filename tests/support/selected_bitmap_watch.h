// Every bitmap this program deletes, looked at as it is deleted: one still
// selected into a context is a fault Wine hides (it deletes the bitmap with
// its context), while Windows refuses the delete and the bitmap stays, for
// good. The watch takes the program's own calls of DeleteObject, its own
// code's and the libraries' it links (the imaging layer's), through its
// import table; one watch at a time.
#pragma once

#include <cstdint>

class SelectedBitmapWatch {
public:
    SelectedBitmapWatch();  // from here on
    ~SelectedBitmapWatch();
    SelectedBitmapWatch(const SelectedBitmapWatch&) = delete;
    SelectedBitmapWatch& operator=(const SelectedBitmapWatch&) = delete;

    // Whether DeleteObject could be watched.
    bool watching() const { return slot_ != nullptr; }
    // Bitmaps deleted since, and those of them still selected into a context.
    int32_t bitmaps() const;
    int32_t stillSelected() const;

private:
    void** slot_ = nullptr;  // the import table's entry of DeleteObject
    void* original_ = nullptr;
};
