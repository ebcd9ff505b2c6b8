/*
 * Polls the pointer on a worker thread and hands results to the inspector's window. ReadLoop
 * decides when a readout is due; Publish makes it, stores it under the lock and posts a message,
 * on which the window fetches a copy. Template requests travel the other way, through a stored
 * request and a flag that ReadLoop checks each round. `plugin`, `spy` and `message` are set before
 * the thread starts and then only read, so they need no lock.
 */
#include "tools/spy/spy_reader.h"

#include <climits>
#include <new>
#include <system_error>

#include "imaging/window_dpi.h"
#include "tools/spy/picture_looks.h"

namespace {

// The calling thread's time on the processor so far.
DWORD ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    auto ticks = [](const FILETIME& t) {
        return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // FILETIME counts units of 100 ns, 10000 to a millisecond: kernel 300000 and user 200000 give
    // 50.
    return static_cast<DWORD>((ticks(kernel) + ticks(user)) / 10000);
}

// true when the readout shows a window that gave no picture.
bool Publish(SpyReader* reader, HWND window, ClientSearch search, NoPictureLooks* looks) {
    try {
        SpyUpdate update = {};
        const DWORD now = GetTickCount();
        const NoPictureLook* recent = RecentNoPicture(*looks, window, now);
        const DWORD cpuBefore = ThreadCpuMs();
        update.overWindow =
            window != nullptr && ReadAtPointer(*reader->plugin, window, search,
                                               recent ? &recent->reason : nullptr, &update.readout);
        // A reused reason is no new look at the window, so only the time left is worked out and
        // nothing is noted.
        if (recent != nullptr) {
            update.lookAgainMs = LookAgainIn(*recent, now);
        } else if (update.overWindow) {
            const DWORD cpuMs = ThreadCpuMs() - cpuBefore;
            // The clock is read afresh because the readout itself may have taken long.
            NoteLook(looks, window, GetTickCount(), cpuMs, update.readout.noPicture);
            update.lookAgainMs = LookInterval(cpuMs);
        }
        // Worked out before `update` is moved from below.
        const bool unpictured = update.overWindow && !update.readout.noPicture.empty();
        {
            const std::lock_guard<std::mutex> hold(reader->lock);
            reader->latest = std::move(update);
        }
        // Posted, not sent: StopSpyReader may be joining this thread from the window's own, and a
        // sent message would then wait for ever.
        PostMessageA(reader->spy, reader->message, 0, 0);
        return unpictured;
    } catch (const std::bad_alloc&) {
        // No memory for this readout; the next one tries again.
        return false;
    }
}

void SaveAsked(SpyReader* reader) {
    try {
        TemplateRequest request;
        {
            // Held only for the copy, so the inspector's thread never waits on this lock while the
            // template is being saved.
            const std::lock_guard<std::mutex> hold(reader->lock);
            request = reader->request;
        }
        SavedTemplate saved = SaveTemplate(request.window, request.handleText, request.clientSize,
                                           request.rect, request.path);
        {
            const std::lock_guard<std::mutex> hold(reader->lock);
            reader->saved = std::move(saved);
        }
    } catch (const std::bad_alloc&) {
        // Unwinding has already released any lock taken in the try block, so locking again can't
        // deadlock.
        const std::lock_guard<std::mutex> hold(reader->lock);
        reader->saved = {"", "no memory"};  // short enough to need none
    }
    PostMessageA(reader->spy, reader->message, kTemplateSaved, 0);
}

bool SameSample(const PointerSample& a, const PointerSample& b) {
    return a.screen.x == b.screen.x && a.screen.y == b.screen.y && a.window == b.window;
}

void ReadLoop(SpyReader* reader) {
    const ScopedDpiAwareness dpi = WindowDpiAwareness(reader->spy);
    // A position no pointer has, so the first sample counts as a move and sets `movedAt`.
    PointerSample last = {{INT_MIN, INT_MIN}, nullptr};
    DWORD movedAt = 0, readAt = 0;
    bool read = false, searched = false;
    NoPictureLooks looks;
    HWND unpictured = nullptr;  // the last readout's window, when it gave no picture
    while (WaitForSingleObject(reader->stop.get(), kPointerPollMs) == WAIT_TIMEOUT) {
        // Comes before the frozen test so that saving works while frozen. The flag is cleared
        // before the request is read, so one made during a save gets its own round.
        if (reader->saveAsked.exchange(false)) SaveAsked(reader);
        PointerSample now;
        // Over the inspector itself the last readout stays, for copying.
        if (reader->frozen || !SamplePointer(&now) || now.window == reader->spy) continue;
        const DWORD tick = GetTickCount();
        if (!SameSample(now, last)) {
            last = now;
            movedAt = tick;
            read = searched = false;
        }
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x12C is
        // 316 ms, which is resting.
        const bool resting = tick - movedAt >= kRestMs;
        // For a still pointer: one readout at once, a second with the search after 300 ms, then
        // one every 2000 ms.
        if (read && !(resting && !searched) && tick - readAt < kQuietMs) continue;
        // `read` stays false here, so a later poll still makes the readout this move is owed.
        if (!read && now.window == unpictured && tick - readAt < kUnpicturedReadMs) continue;
        unpictured =
            Publish(reader, now.window, resting ? ClientSearch::Make : ClientSearch::Skip, &looks)
                ? now.window
                : nullptr;
        // Counted from the readout's end, so a slow window still gets the full pause.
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
    // Manual reset: once set, it stays set.
    OwnedHandle stop(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!stop) return false;
    reader->stop = std::move(stop);
    try {
        reader->thread = std::thread(ReadLoop, reader);
    } catch (const std::system_error&) {
        // An empty `stop` marks the reader as not running, so StopSpyReader returns without
        // joining a thread that never began.
        reader->stop = OwnedHandle();
        return false;
    }
    return true;
}

void StopSpyReader(SpyReader* reader) {
    if (!reader->stop) return;
    SetEvent(reader->stop.get());
    // Joined before the event is closed, as the loop waits on it.
    reader->thread.join();
    reader->stop = OwnedHandle();
}

SpyUpdate TakeSpyUpdate(SpyReader* reader) {
    const std::lock_guard<std::mutex> hold(reader->lock);
    return reader->latest;
}

void AskToSaveTemplate(SpyReader* reader, const TemplateRequest& request) {
    {
        const std::lock_guard<std::mutex> hold(reader->lock);
        reader->request = request;
    }
    // Raised only after the request is stored, or the thread could take the previous one. A second
    // request before the next round replaces the first.
    reader->saveAsked = true;
}

SavedTemplate TakeSavedTemplate(SpyReader* reader) {
    const std::lock_guard<std::mutex> hold(reader->lock);
    return reader->saved;
}
