#include "tools/example/ui_thread.h"

#include "imaging/win32_owners.h"

namespace {

constexpr UINT kRunWork = WM_APP + 1;
const char kControlClass[] = "PixaloomUiThread";

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunWork) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

BOOL CALLBACK DestroyEach(HWND window, LPARAM) {
    DestroyWindow(window);
    return TRUE;
}

}  // namespace

UiThread::UiThread() {
    const OwnedHandle ready(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    thread_ = std::thread([this, &ready] { Loop(ready.get()); });
    WaitForSingleObject(ready.get(), INFINITE);
}

UiThread::~UiThread() {
    PostMessageA(control_, WM_CLOSE, 0, 0);
    thread_.join();
}

void UiThread::Loop(HANDLE ready) {
    WNDCLASSA controlClass = {};
    controlClass.lpfnWndProc = ControlProc;
    controlClass.hInstance = GetModuleHandleA(nullptr);
    controlClass.lpszClassName = kControlClass;
    RegisterClassA(&controlClass);  // a second registration fails harmlessly
    control_ = CreateWindowExA(0, kControlClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    SetEvent(ready);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Taken before dispatch, so the control window outlives the loop; a WM_CLOSE for another
        // window is dispatched as usual.
        if (message.hwnd == control_ && message.message == WM_CLOSE) break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    EnumThreadWindows(GetCurrentThreadId(), DestroyEach, 0);
    DestroyWindow(control_);
}

void UiThread::Run(const std::function<void()>& work) {
    // Blocks until ControlProc has called the work, so the pointer to the caller's object stays
    // valid.
    SendMessageA(control_, kRunWork, 0, reinterpret_cast<LPARAM>(&work));
}
