#include "tools/host/verbs/console_options.h"

#include "tools/host/pictures/picture_file.h"
#include "tools/host/pictures/rgb_image.h"
#include "tools/host/verbs/console_numbers.h"
#include "tools/host/verbs/exit_codes.h"

int Refuse(std::ostream& err, const std::string& what) {
    err << "PixaloomConsole: " << what << "\n(PixaloomConsole --help shows the usage)\n";
    return kUsage;
}

std::string Joined(Operands::const_iterator first, Operands::const_iterator last) {
    std::string text;
    for (auto word = first; word != last; ++word) text += (word == first ? "" : " ") + *word;
    return text;
}

int ParseConsoleOptions(const Operands& arguments, ConsoleOptions* options, std::ostream& err) {
    size_t at = 0;
    for (; at < arguments.size(); ++at) {
        if (arguments[at] == "--quiet") {
            options->quiet = true;
        } else if (arguments[at] == "--plugin") {
            if (++at == arguments.size()) return Refuse(err, "--plugin: the DLL's path is missing");
            options->pluginPath = arguments[at];
        } else {
            break;
        }
    }
    options->verbAt = at;
    return kOk;
}

bool IsHelpWord(const std::string& word) {
    return word == "-h" || word == "--help" || word == "/?" || word == "help";
}

int CheckCount(const char* verb, const Operands& operands, const Operands& names,
               std::ostream& err) {
    if (operands.size() < names.size()) {
        std::string missing;
        for (size_t i = operands.size(); i < names.size(); ++i)
            missing += (missing.empty() ? "" : " and ") + names[i];
        return Refuse(err, std::string(verb) + ": " + missing + " missing");
    }
    if (operands.size() > names.size())
        return Refuse(err,
                      std::string(verb) + " takes " +
                          (names.empty() ? "nothing" : Joined(names.begin(), names.end())) +
                          ", not also: " + Joined(operands.begin() + names.size(), operands.end()));
    return kOk;
}

int ParseWindowsOperands(const Operands& operands, std::string* titlePart, std::ostream& err) {
    if (operands.empty()) return kOk;
    if (operands[0] != "--title") return Refuse(err, "windows: unknown option " + operands[0]);
    if (operands.size() == 1) return Refuse(err, "windows: --title needs the TEXT to look for");
    if (operands.size() > 2)
        return Refuse(err, "windows takes --title TEXT, not also: " +
                               Joined(operands.begin() + 2, operands.end()));
    *titlePart = operands[1];
    return kOk;
}

bool ParseHandleOperand(const char* verb, const std::string& text, uint32_t* handle,
                        std::ostream& err) {
    if (ParseHandleText(text, handle)) return true;
    Refuse(err, std::string(verb) +
                    ": HANDLE must be a window handle in decimal (as `windows` "
                    "lists them, or signed), not " +
                    text);
    return false;
}

Operands SplitWords(const std::string& line) {
    Operands words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

int ParseRunOperands(const Operands& operands, RunRequest* request, std::ostream& err) {
    Operands positional;
    for (size_t i = 0; i < operands.size(); ++i) {
        if (operands[i] != "--handle") {
            positional.push_back(operands[i]);
            continue;
        }
        if (i + 1 == operands.size()) return Refuse(err, "run: --handle needs the HANDLE");
        request->handleText = operands[++i];
        uint32_t handle = 0;
        if (!ParseHandleOperand("run --handle", request->handleText, &handle, err)) return kUsage;
    }
    const int counted = CheckCount("run", positional, {"FILE"}, err);
    if (counted != kOk) return counted;
    request->path = positional[0];
    return kOk;
}

int ParseCallOperands(const Operands& operands, ScriptLine* line, std::ostream& err) {
    if (operands.empty()) return Refuse(err, "call: NAME and ARGS missing");
    *line = ParseScriptLine(Joined(operands.begin(), operands.end()));
    if (!line->problem.empty()) return Refuse(err, "call: " + line->problem);
    if (!line->isCall) return Refuse(err, "call: NAME missing before " + operands[0]);
    // A name alone, without parentheses, is no call: the host passes none
    // without its argument text. The line may be one quoted word all the same.
    if (operands.size() == 1 && line->arguments.empty() && !line->expects &&
        operands[0].find('(') == std::string::npos)
        return Refuse(err, "call: ARGS missing after " + operands[0] +
                               " (the argument text, e.g. 0,125,75; \"\" for none)");
    return kOk;
}

namespace {

int ParseRect(const std::string& text, int32_t* r, std::ostream& err) {
    if (!ParseIntegers(text, 4, r))
        return Refuse(err,
                      "snapshot: --rect wants L,T,R,B, four whole numbers in client "
                      "coordinates, not " +
                          text);
    uint64_t width = 0, height = 0;
    if (CropFits(r[0], r[1], r[2], r[3], &width, &height)) return kOk;
    if (width == 0 || height == 0)
        return Refuse(err, "snapshot: --rect " + text + " is empty (R must exceed L, B exceed T)");
    return Refuse(err, "snapshot: --rect " + text + " is too large: " + std::to_string(width) +
                           " x " + std::to_string(height) + " pixels, more than the " +
                           std::to_string(kMaxCropPixels) + " a snapshot holds");
}

}  // namespace

int ParseSnapshotOperands(const Operands& operands, SnapshotRequest* request, std::ostream& err) {
    Operands positional;
    bool client = false, rect = false;
    for (size_t i = 0; i < operands.size(); ++i) {
        const std::string& word = operands[i];
        const bool takesValue = word == "--rect" || word == "--mark";
        if (takesValue && i + 1 == operands.size())
            return Refuse(err, "snapshot: " + word + " needs its value, " +
                                   (word == "--rect" ? "L,T,R,B" : "X,Y"));
        if (word == "--client") {
            client = true;
        } else if (word == "--rect") {
            rect = true;
            const int parsed = ParseRect(operands[++i], request->rect, err);
            if (parsed != kOk) return parsed;
        } else if (word == "--mark") {
            request->marked = true;
            if (!ParseIntegers(operands[++i], 2, request->mark))
                return Refuse(err,
                              "snapshot: --mark wants X,Y, two whole numbers in client "
                              "coordinates, not " +
                                  operands[i]);
        } else if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
            return Refuse(err, "snapshot: unknown option " + word);
        } else {
            positional.push_back(word);
        }
    }
    if (client && rect) return Refuse(err, "snapshot: --client and --rect exclude each other");
    request->area = client ? SnapshotArea::Client
                    : rect ? SnapshotArea::Rect
                           : SnapshotArea::Window;
    const int counted = CheckCount("snapshot", positional, {"HANDLE", "FILE"}, err);
    if (counted != kOk) return counted;
    request->handleText = positional[0];
    request->path = positional[1];
    if (!ParseHandleOperand("snapshot", request->handleText, &request->handle, err)) return kUsage;
    if (PictureKindOf(request->path) == PictureKind::None)
        return Refuse(err, "snapshot: FILE must end in .png or .bmp, not " + request->path);
    return kOk;
}
