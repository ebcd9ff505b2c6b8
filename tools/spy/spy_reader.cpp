#include "tools/spy/spy_reader.h"

#include <climits>
#include <new>
#include <system_error>

#include "imaging/window_dpi.h"

namespace {

void Publish(SpyReader* reader, HWND window, ClientSearch search) {
    try {
        SpyUpdate update = {};
        update.overWindow =
            window != nullptr && ReadAtPointer(*reader->plugin, window, search, &update.readout);
        {
            const std::lock_guard<std::mutex> hold(reader->lock);
            reader->latest = std::move(update);
        }
        PostMessageA(reader->spy, reader->message, 0, 0);
    } catch (const std::bad_alloc&) {
        // No memory for this readout; the next one tries again.
    }
}

bool SameSample(const PointerSample& a, const PointerSample& b) {
    return a.screen.x == b.screen.x && a.screen.y == b.screen.y && a.window == b.window;
}

void ReadLoop(SpyReader* reader) {
    const ScopedDpiAwareness dpi = WindowDpiAwareness(reader->spy);
    PointerSample last = {{INT_MIN, INT_MIN}, nullptr};
    DWORD movedAt = 0, readAt = 0;
    bool read = false, searched = false;
    while (WaitForSingleObject(reader->stop, kPointerPollMs) == WAIT_TIMEOUT) {
        PointerSample now;
        // Over the inspector itself the last readout stays, for copying.
        if (reader->frozen || !SamplePointer(&now) || now.window == reader->spy) continue;
        const DWORD tick = GetTickCount();
        if (!SameSample(now, last)) {
            last = now;
            movedAt = tick;
            read = searched = false;
        }
        const bool resting = tick - movedAt >= kRestMs;
        if (read && !(resting && !searched) && tick - readAt < kQuietMs) continue;
        Publish(reader, now.window, resting ? ClientSearch::Make : ClientSearch::Skip);
        readAt = GetTickCount();
        read = true;
        searched = resting;
    }
}

}  // namespace

bool StartSpyReader(SpyReader* reader, const PluginExports& plugin, HWND spy, UINT message) {
    reader->plugin = &plugin;
    reader->spy = spy;
    reader->message = message;
    reader->stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (reader->stop == nullptr) return false;
    try {
        reader->thread = std::thread(ReadLoop, reader);
    } catch (const std::system_error&) {
        CloseHandle(reader->stop);
        reader->stop = nullptr;
        return false;
    }
    return true;
}

void StopSpyReader(SpyReader* reader) {
    if (reader->stop == nullptr) return;
    SetEvent(reader->stop);
    reader->thread.join();
    CloseHandle(reader->stop);
    reader->stop = nullptr;
}

SpyUpdate TakeSpyUpdate(SpyReader* reader) {
    const std::lock_guard<std::mutex> hold(reader->lock);
    return reader->latest;
}
