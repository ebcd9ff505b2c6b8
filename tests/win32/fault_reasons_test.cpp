// Why a window can't be read, told alike by everything that tells it: the
// capture's reason is the text `check`, `snapshot` and the inspector show,
// and the commands answer "False" for it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "commands/image/image_file.h"
#include "imaging/window_capture.h"
#include "tests/support/fixture_window.h"
#include "tests/support/plugin_under_test.h"
#include "tools/host/verbs/console_verbs.h"
#include "tools/host/verbs/exit_codes.h"
#include "tools/host/windows/window_readability.h"
#include "tools/spy/point_readout.h"

namespace {

// A framed window 200 x 150 on the fixtures' thread, as the case makes it.
struct FaultCase {
    const char* name;
    // The reason that every look at this window must give. Its text and its exit code are both
    // derived from this one value.
    CaptureFault fault;
    // Takes the thread as an argument, so the window belongs to whichever fixture thread the test
    // hands in.
    std::function<HWND(FixtureThread&)> make;  // a window in that state, new for each look
    bool commandsFalse;                        // a window without pixels answers otherwise
};

FixtureWindowSpec Framed() { return {300, 300, 200, 150}; }

HWND Make(FixtureThread& ui, FixtureWindowSpec plan) { return ui.Create(plan); }

// Each way a reason is told, for a window in the case's state.
std::string FromCapture(HWND window) {
    WindowPicture picture;
    // Only the reason counts here: the picture is dropped, whatever was captured.
    return CaptureFaultText(CaptureWindowPicture(window, PathRequest::ByScreenDepth, &picture));
}

// Each tells it with the same exit code, into *code.
std::string FromCheck(HWND window, int* code) {
    std::ostringstream out;
    *code = CheckWindow(window, "h", out);
    const std::string text = out.str();
    const std::string verdict = "not readable: ";
    const size_t at = text.find(verdict);
    // Cuts out what stands between the verdict's words and the end of that line. For "not
    // readable: no such window" at 0, the line ends at 28, less the 14 characters of the lead
    // leaves the 14 of "no such window". Without a verdict the whole report comes back, so a
    // failed comparison prints it.
    return at == std::string::npos
               ? text
               : text.substr(at + verdict.size(), text.find('\n', at) - at - verdict.size());
}

std::string FromSnapshot(HWND window, int* code) {
    SnapshotRequest request;
    request.handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
    // This text appears in the message, so the lead cut off below has to name the same "h".
    request.handleText = "h";
    request.path = ProgramFolder() + "fault_reasons_snapshot.png";
    std::ostringstream out, err;
    *code = Snapshot(request, out, err);
    const std::string text = err.str();
    const std::string lead = "cannot capture window h: ";
    // rfind from position 0 tests only whether the text starts with the lead. The 1 taken off at
    // the end is the closing newline; any other message comes back whole and so fails the
    // comparison visibly.
    return text.rfind(lead, 0) == 0 ? text.substr(lead.size(), text.size() - lead.size() - 1)
                                    : text;
}

std::string FromInspector(const PluginUnderTest& plugin, HWND window) {
    PointReadout r;
    // A text that matches no reason, so a refused readout fails the case instead of passing for an
    // empty reason.
    if (!ReadAtPointer(plugin.exports(), window, ClientSearch::Skip, nullptr, &r))
        return "(no readout)";
    return r.noPicture;
}

TEST(FaultReasonsTest, EveryToolTellsTheCapturesReasonAndTheCommandsAnswerFalse) {
    PluginUnderTest plugin;
    ASSERT_TRUE(plugin.loaded()) << plugin.error();
    // Two threads, because blocking one stops every window it owns; those of `ui` must go on
    // answering.
    FixtureThread ui, hung;
    FixtureWindowSpec nothing = Framed(), vanishing = Framed(), changing = Framed();
    nothing.print = PrintStyle::Nothing;
    vanishing.print = PrintStyle::BlackClient;
    // The window is still there at the first painting, so its loss shows only midway; the reason
    // expected is nevertheless the one for a handle that was gone from the start.
    vanishing.vanishesAtPrint = 2;  // at its full content's painting
    changing.changesAtPrint = 1;
    const FaultCase cases[] = {
        {"minimised", CaptureFault::Minimised,
         [](FixtureThread& t) {
             HWND w = Make(t, Framed());
             t.Run([w] { ShowWindow(w, SW_MINIMIZE); });
             return w;
         },
         true},
        {"painting nothing", CaptureFault::PaintedNothing,
         [&](FixtureThread& t) { return Make(t, nothing); }, true},
        {"gone at its second painting", CaptureFault::NoWindow,
         [&](FixtureThread& t) { return Make(t, vanishing); }, true},
        {"resized while it paints", CaptureFault::Changed,
         [&](FixtureThread& t) { return Make(t, changing); }, true},
        {"without pixels", CaptureFault::NoPixels,
         [](FixtureThread& t) {
             // Bare, without a frame: a framed window with a client area of 0 x 0 would still have
             // the frame's pixels.
             return Make(t, {300, 300, 0, 0, -1, false});
         },
         false},
    };
    int checked = 0, shot = 0;
    for (const FaultCase& c : cases) {
        const std::string reason = CaptureFaultText(c.fault);
        // Each look makes its own window, since looking can use up the state: one that vanishes or
        // resizes while painting would meet the next look already gone or changed.
        EXPECT_EQ(reason, FromCapture(c.make(ui))) << c.name << ": the capture";
        EXPECT_EQ(reason, FromCheck(c.make(ui), &checked)) << c.name << ": check";
        EXPECT_EQ(reason, FromSnapshot(c.make(ui), &shot)) << c.name << ": snapshot";
        EXPECT_EQ(ExitCodeOf(c.fault), checked) << c.name;
        EXPECT_EQ(checked, shot) << c.name;
        // Only the start is compared, which leaves the inspector free to add words after the
        // reason.
        EXPECT_EQ(0u, FromInspector(plugin, c.make(ui)).rfind(reason, 0))
            << c.name << ": inspector";
        const std::string pixel =
            plugin.Call("GetPixelColor", HandleText(c.make(ui)) + ",5,5").text;
        const std::string found =
            plugin.Call("FindColor", HandleText(c.make(ui)) + ",0,0,10,10,000000").text;
        // Without pixels, the colour read is 000000, yet FindColor searching for that same 000000
        // answers -1|-1, no place found. "False" is kept for windows that can't be read.
        EXPECT_EQ(c.commandsFalse ? "False" : "000000", pixel) << c.name;
        EXPECT_EQ(c.commandsFalse ? "False" : "-1|-1", found) << c.name;
    }
    // A window whose thread takes no message: every look waits out the bound.
    HWND stuck = hung.Create(Framed());
    // Blocked only after the window exists, since a window belongs to the thread that creates it.
    // One window serves all the looks here, as none of them changes its state.
    hung.Block();
    const std::string reason = CaptureFaultText(CaptureFault::NotAnswering);
    EXPECT_EQ(reason, FromCapture(stuck));
    EXPECT_EQ(reason, FromCheck(stuck, &checked));
    EXPECT_EQ(reason, FromSnapshot(stuck, &shot));
    // Compared with the named code rather than with ExitCodeOf, so a wrong mapping there can't
    // agree with itself.
    EXPECT_EQ(kNotAnswering, checked);
    EXPECT_EQ(kNotAnswering, shot);
    EXPECT_EQ(0u, FromInspector(plugin, stuck).rfind(reason, 0));
    EXPECT_EQ("False", plugin.Call("GetPixelColor", HandleText(stuck) + ",5,5").text);
    hung.Unblock();
    // A handle that names no window.
    HWND gone = ui.Create(Framed());
    ui.Destroy(gone);
    EXPECT_EQ(CaptureFaultText(CaptureFault::NoWindow), FromCapture(gone));
    EXPECT_EQ(CaptureFaultText(CaptureFault::NoWindow), FromCheck(gone, &checked));
    EXPECT_EQ(CaptureFaultText(CaptureFault::NoWindow), FromSnapshot(gone, &shot));
    EXPECT_EQ(kNoSuchWindow, checked);
    EXPECT_EQ(kNoSuchWindow, shot);
    EXPECT_EQ("False", plugin.Call("GetPixelColor", HandleText(gone) + ",5,5").text);
}

// Every reason of an image file has a text of its own too.
TEST(FaultReasonsTest, EachImageFileReasonItsOwnText) {
    // Listed by hand: a reason added to the enum is checked only once it is added here too.
    const ImageFileFault faults[] = {
        ImageFileFault::PathTooLong, ImageFileFault::Missing,     ImageFileFault::Folder,
        ImageFileFault::Unreadable,  ImageFileFault::Empty,       ImageFileFault::NotAnImage,
        ImageFileFault::TooLarge,    ImageFileFault::OutOfMemory, ImageFileFault::NoDecoder};
    for (ImageFileFault a : faults) {
        // One side is made a std::string so that the words are compared; two character pointers
        // would be compared by address.
        EXPECT_NE(std::string(""), ImageFileFaultText(a));
        for (ImageFileFault b : faults) {
            if (a != b) {
                EXPECT_NE(std::string(ImageFileFaultText(a)), ImageFileFaultText(b));
            }
        }
    }
}

// Every reason has a text of its own.
TEST(FaultReasonsTest, EachReasonItsOwnText) {
    // The first test recognises a reason by its text alone, so two reasons sharing a text would
    // pass there for one another. This list also holds reasons for which that test makes no
    // window, such as OutOfMemory and BadRequest.
    const CaptureFault faults[] = {
        CaptureFault::NoWindow,       CaptureFault::Minimised, CaptureFault::NotAnswering,
        CaptureFault::PaintedNothing, CaptureFault::NoPicture, CaptureFault::PaintingRefused,
        CaptureFault::Changed,        CaptureFault::NoPixels,  CaptureFault::RowsUnreadable,
        CaptureFault::OutOfMemory,    CaptureFault::BadRequest};
    for (CaptureFault a : faults) {
        EXPECT_NE(std::string(""), CaptureFaultText(a));
        for (CaptureFault b : faults) {
            if (a != b) {
                EXPECT_NE(std::string(CaptureFaultText(a)), CaptureFaultText(b));
            }
        }
    }
}

}  // namespace
