// Owners of a COM object's reference and of the calling thread's part in a
// COM apartment: each gives back what it holds when it goes, once. Move-only.
#pragma once

#include "platform/windows_api.h"
// After the Windows headers: the lean set leaves COM out.
#include <objbase.h>

template <typename T>
class ComOwner {
public:
    ComOwner() = default;
    ~ComOwner() { Reset(); }
    ComOwner(ComOwner&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ComOwner& operator=(ComOwner&& other) noexcept {
        if (this != &other) {
            Reset();
            object_ = other.object_;
            other.object_ = nullptr;
        }
        return *this;
    }
    ComOwner(const ComOwner&) = delete;
    ComOwner& operator=(const ComOwner&) = delete;

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    // Where a call that hands out a new reference writes it; what was held
    // is given back first.
    T** Receive() {
        Reset();
        return &object_;
    }

private:
    void Reset() {
        if (object_ != nullptr) object_->Release();
        object_ = nullptr;
    }
    T* object_ = nullptr;
};

// COM usable on the calling thread while the owner lives, the thread left as
// it was found when it goes: a thread without COM joins the multithreaded
// apartment, and leaves it again; a thread in an apartment keeps it (one in
// the multithreaded apartment counts one more entry, given back).
class ComApartment {
public:
    ComApartment() = default;
    ~ComApartment() {
        if (entered_) CoUninitialize();
    }
    ComApartment(ComApartment&& other) noexcept : entered_(other.entered_) {
        other.entered_ = false;
    }
    ComApartment& operator=(ComApartment&& other) noexcept {
        if (this != &other) {
            if (entered_) CoUninitialize();
            entered_ = other.entered_;
            other.entered_ = false;
        }
        return *this;
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // S_OK when COM can be used on the thread; else why not.
    HRESULT Enter() {
        if (entered_) return S_OK;
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // A single-threaded apartment of the thread's own: usable as it is,
        // and nothing to give back.
        if (hr == RPC_E_CHANGED_MODE) return S_OK;
        if (FAILED(hr)) return hr;
        entered_ = true;  // S_OK or S_FALSE: each is given back
        return S_OK;
    }

private:
    bool entered_ = false;
};
