/*
 * Turns one SpyUpdate into the strings the inspector's fields show. TextsOf starts from an array
 * of empty strings, so a slot nobody fills stays blank; over a window AddWindowTexts fills the
 * slots and passes the child's share to AddChildTexts. Nothing is kept between calls.
 */
#include "tools/spy/readout_texts.h"

#include "tools/spy/picture_looks.h"

namespace {

// `field` must lie from kFieldHandle up to, not including, kFieldState; later fields have no slot.
void Set(ReadoutTexts* texts, int field, const std::string& text) {
    (*texts)[field - kFieldHandle] = text;
}

std::string PointText(POINT at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

// What the comparison of the two colours says.
const char* ComparisonText(const PointReadout& r) {
    // Tested first: without a picture `compared` is false as well, and the next line would blame
    // the screen's colour.
    if (!r.noPicture.empty()) return "not compared: the window gave no picture";
    if (!r.compared) return "not compared: the screen's colour can't be read";
    return r.differs ? "differs: the screen shows another colour" : "same";
}

void AddChildTexts(ReadoutTexts* texts, const ChildReadout& c) {
    Set(texts, kFieldChild, c.handle == nullptr ? "none" : c.handleText + ", class " + c.className);
    // With no child the point means nothing, so the field is blank rather than showing
    // coordinates.
    Set(texts, kFieldChildPoint, c.handle == nullptr ? "" : PointText(c.client));
    Set(texts, kFieldChildGetPixelCall, c.getPixelCall);
    Set(texts, kFieldChildFindColorCall, c.findColorCall);
}

void AddWindowTexts(ReadoutTexts* texts, const PointReadout& r, DWORD lookAgainMs) {
    const RECT& b = r.window.bounds;
    const bool pictured = r.noPicture.empty();
    Set(texts, kFieldHandle, r.handleText);
    Set(texts, kFieldClass, r.window.className);
    Set(texts, kFieldTitle, r.window.title);
    const std::string process = "process " + std::to_string(r.processId);
    // Process 1234 run from a.exe gives "a.exe, process 1234"; with an unreadable name just
    // "process 1234".
    Set(texts, kFieldProgram, r.programName.empty() ? process : r.programName + ", " + process);
    Set(texts, kFieldWindowRect,
        std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) + "," +
            std::to_string(b.bottom));
    Set(texts, kFieldClientSize,
        std::to_string(r.window.clientSize.cx) + " x " + std::to_string(r.window.clientSize.cy));
    Set(texts, kFieldScreenPoint, PointText(r.screen));
    Set(texts, kFieldWindowPoint, PointText(r.windowPoint));
    Set(texts, kFieldClientPoint, PointText(r.client));
    Set(texts, kFieldPicture,
        pictured ? r.pictureColor : "none: " + NoPictureText(r.noPicture, lookAgainMs));
    Set(texts, kFieldScreen, r.screenColor);
    Set(texts, kFieldDiffers, ComparisonText(r));
    Set(texts, kFieldGetPixelCall, r.getPixelCall);
    // The placeholder shows only when there is a picture but no search yet. Without a picture the
    // empty call is shown as it is, since resting would bring no search.
    Set(texts, kFieldFindColorCall,
        !pictured || !r.findColorCall.empty() ? r.findColorCall
                                              : "(searched once the pointer rests)");
    AddChildTexts(texts, r.child);
}

}  // namespace

ReadoutTexts TextsOf(const SpyUpdate& update) {
    ReadoutTexts texts;
    if (update.overWindow) {
        AddWindowTexts(&texts, update.readout, update.lookAgainMs);
    } else {
        // Nothing of the last window stays.
        Set(&texts, kFieldHandle, "no window");
    }
    return texts;
}
