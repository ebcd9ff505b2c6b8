#include "tests/support/fixture_window.h"

namespace {

const char kFixtureProperty[] = "PixaloomFixture";

// What a fixture window adds to its painted window: a window property, and
// its procedure in front of the painted window's.
struct Fixture {
    WNDPROC painted;  // the painted window's own procedure
    PrintStyle print;
    int32_t paintedColumns;  // -1: all
    int32_t vanishesAtPrint;
    bool minimisesWhenChecked;
    int32_t changesAtPrint;
    FixtureWindowSpec::Change change;
    DWORD printSleepMs;
    int32_t prints;            // WM_PRINTs answered so far
    int32_t printsSinceCheck;  // since the last WM_NULL
    bool blackClient;          // the WM_PRINT under way paints the client area black
    bool clientShifted;        // the client area one pixel left of where the system puts it
    bool clientNarrowed;       // the client area a scroll bar's width narrower
};

Fixture* FixtureOf(HWND window) {
    return static_cast<Fixture*>(GetPropA(window, kFixtureProperty));
}

// The client area, for a picture, at the context's origin.
void PrintClient(HWND window, HDC dc, const Fixture& fixture) {
    const ClientPicture& picture = *ClientPictureOf(window);
    if (fixture.blackClient) {
        const RECT client = {0, 0, picture.width, picture.height};
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    PaintClientPicture(dc, picture,
                       fixture.paintedColumns < 0 ? picture.width : fixture.paintedColumns);
    if (fixture.print == PrintStyle::CopiesItself) {
        const int32_t half = picture.width / 2;
        BitBlt(dc, half, 0, picture.width - half, picture.height, dc, 0, 0, SRCCOPY);
    }
}

// The client area laid out anew (WM_NCCALCSIZE), the window's size kept.
void LayOutClientAgain(HWND window) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Changes the window as another thread could while a capture waits: its
// size, its client area's place or size within it (the window's size
// kept), or its state.
void ChangeWindow(HWND window, Fixture* fixture) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    switch (fixture->change) {
        case FixtureWindowSpec::Change::Resizes:
            SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left + 10,
                         bounds.bottom - bounds.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case FixtureWindowSpec::Change::MovesItsClient:
            fixture->clientShifted = true;
            LayOutClientAgain(window);
            break;
        case FixtureWindowSpec::Change::NarrowsItsClient:
            fixture->clientNarrowed = true;
            LayOutClientAgain(window);
            break;
        case FixtureWindowSpec::Change::Minimises:
            ShowWindow(window, SW_MINIMIZE);
            break;
    }
}

// Black through a clip region around the left half of the client area,
// which stays set in the context; nothing else.
void PaintBlackClipped(HWND window, HDC dc, LPARAM flags) {
    const ClientPicture& picture = *ClientPictureOf(window);
    const POINT at = flags & PRF_NONCLIENT ? ClientOffsetOf(window) : POINT{0, 0};
    IntersectClipRect(dc, at.x, at.y, at.x + picture.width / 2, at.y + picture.height);
    const RECT client = {at.x, at.y, at.x + picture.width, at.y + picture.height};
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// WM_PRINT as the window's print style asks.
LRESULT Print(HWND window, HDC dc, LPARAM flags, Fixture* fixture) {
    const int32_t print = fixture->prints++;
    const bool firstOfCapture = fixture->printsSinceCheck++ == 0;
    const PrintStyle style = fixture->print;
    if (fixture->printSleepMs > 0) Sleep(fixture->printSleepMs);
    if (fixture->vanishesAtPrint == print + 1) {
        DestroyWindow(window);
        return 0;
    }
    if (fixture->changesAtPrint == print + 1) ChangeWindow(window, fixture);
    switch (style) {
        case PrintStyle::Nothing:
            return 0;
        case PrintStyle::LeftToSystem:
            return DefWindowProcA(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags);
        case PrintStyle::Vanishes:
            DestroyWindow(window);
            return 0;
        case PrintStyle::ClippedBlackThenWhole:
            if (!firstOfCapture) break;
            PaintBlackClipped(window, dc, flags);
            return 0;
        case PrintStyle::Whole:
        case PrintStyle::CopiesItself:
        case PrintStyle::BlackClient:
        case PrintStyle::BlackThenWhole:
            break;
    }
    // The painted window's frame, and its client area through WM_PRINTCLIENT.
    fixture->blackClient =
        style == PrintStyle::BlackClient || (style == PrintStyle::BlackThenWhole && firstOfCapture);
    const LRESULT result =
        CallWindowProcA(fixture->painted, window, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags);
    fixture->blackClient = false;
    return result;
}

LRESULT CALLBACK FixtureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Fixture* fixture = FixtureOf(window);
    const WNDPROC painted = fixture->painted;
    switch (message) {
        case WM_PRINT:
            return Print(window, reinterpret_cast<HDC>(wParam), lParam, fixture);
        case WM_PRINTCLIENT:
            PrintClient(window, reinterpret_cast<HDC>(wParam), *fixture);
            return 0;
        case WM_NULL:
            fixture->printsSinceCheck = 0;
            if (fixture->minimisesWhenChecked) ShowWindow(window, SW_MINIMIZE);
            break;
        case WM_NCCALCSIZE:
            if (wParam && (fixture->clientShifted || fixture->clientNarrowed)) {
                const LRESULT result = CallWindowProcA(painted, window, message, wParam, lParam);
                RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
                if (fixture->clientShifted) OffsetRect(&client, -1, 0);
                if (fixture->clientNarrowed) client.right -= 17;
                return result;
            }
            break;
        case WM_NCDESTROY:
            RemovePropA(window, kFixtureProperty);
            delete fixture;
            break;
    }
    return CallWindowProcA(painted, window, message, wParam, lParam);
}

}  // namespace

FixtureThread::FixtureThread() : release_(CreateEventA(nullptr, TRUE, TRUE, nullptr)) {}

FixtureThread::~FixtureThread() { Unblock(); }

HWND FixtureThread::Create(const FixtureWindowSpec& wanted) {
    HWND window = nullptr;
    Run([&] {
        window = CreatePaintedWindow(wanted);
        if (window == nullptr) return;
        SetPropA(window, kFixtureProperty,
                 new Fixture{nullptr, wanted.print, wanted.paintedColumns, wanted.vanishesAtPrint,
                             wanted.minimisesWhenChecked, wanted.changesAtPrint, wanted.change,
                             wanted.printSleepMs, 0, 0, false, false, false});
        FixtureOf(window)->painted = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FixtureProc)));
    });
    return window;
}

void FixtureThread::Destroy(HWND window) {
    Run([&] { DestroyWindow(window); });
}

void FixtureThread::SetClientPixel(HWND window, int32_t x, int32_t y, int32_t color) {
    Run([&] { FillClientRect(window, {x, y, x + 1, y + 1}, color); });
}

int32_t FixtureThread::PrintCount(HWND window) {
    int32_t prints = -1;
    Run([&] {
        const Fixture* fixture = FixtureOf(window);
        if (fixture != nullptr) prints = fixture->prints;
    });
    return prints;
}

void FixtureThread::Block() {
    ResetEvent(release_.get());
    const OwnedHandle entered(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // The UI thread waits inside work run from a thread of its own, so that
    // this one goes on; waited for until it does.
    blocker_ = std::thread([this, &entered] {
        Run([this, &entered] {
            SetEvent(entered.get());
            WaitForSingleObject(release_.get(), INFINITE);
        });
    });
    WaitForSingleObject(entered.get(), INFINITE);
}

void FixtureThread::Unblock() {
    SetEvent(release_.get());
    if (blocker_.joinable()) blocker_.join();
}
