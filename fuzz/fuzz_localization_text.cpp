// Texts of the localisation file as a translator's editor may leave them:
// the key made of a text, the unescaped value, the file's path and the test
// for plain text, checked against the rules spelled out step by step.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "plugin/localization_text.h"

namespace {

const std::string kPair = kEscapePair;

// Replace the first match, then search again from the start, until none is left.
std::string StepwiseKey(const std::string& text) {
    std::string key = "\"" + text + "\"";
    for (size_t at; (at = key.find('=')) != std::string::npos;) key.replace(at, 1, kPair);
    return key;
}

std::string StepwiseUnescaped(std::string value) {
    for (size_t at; (at = value.find(kPair)) != std::string::npos;) value.replace(at, 2, "=");
    return value;
}

bool ModelPlainText(const std::string& bytes) {
    for (unsigned char c : bytes) {
        if (c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') continue;
        if (c < 0x20) return false;
    }
    return true;
}

std::string Unescaped(const std::string& text) {
    std::string value = text;
    UnescapeValue(&value[0]);
    return value.c_str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Keys and values are NUL-terminated texts.
    const std::string text = bytes.c_str();

    char keyBytes[kLocalizationBufferBytes];
    const bool fits = LocalizationKey(text.c_str(), keyBytes);
    const std::string stepwise = StepwiseKey(text);
    FUZZ_CHECK(fits == (stepwise.size() < kLocalizationBufferBytes));
    if (fits) {
        const std::string key = keyBytes;
        FUZZ_CHECK(key == stepwise);
        FUZZ_CHECK(key.find('=') == std::string::npos);  // the profile reader ends a key there
        // What the module adds reads back as the text, unless the text held a
        // pair of its own (which reads as '=').
        if (text.find(kPair) == std::string::npos)
            FUZZ_CHECK(Unescaped(key.substr(1, key.size() - 2)) == text);
    }

    const std::string value = Unescaped(text);
    FUZZ_CHECK(value == StepwiseUnescaped(text));
    FUZZ_CHECK(value.find(kPair) == std::string::npos);

    // The path from the text's bytes, each as one unit.
    const std::wstring module(text.begin(), text.end());
    wchar_t pathUnits[kLocalizationPathChars];
    if (LocalizationPath(module.data(), module.size(), pathUnits)) {
        const std::wstring path = pathUnits;
        FUZZ_CHECK(path.size() < kLocalizationPathChars);
        FUZZ_CHECK(path.size() >= 4 && path.compare(path.size() - 4, 4, L".ini") == 0);
        const std::wstring stem = path.substr(0, path.size() - 4);
        FUZZ_CHECK(module.compare(0, stem.size(), stem) == 0);
        // Only the file name's own extension goes.
        const std::wstring cut = module.substr(stem.size());
        FUZZ_CHECK(cut.empty() || (cut[0] == L'.' && cut.find_first_of(L"\\/") == cut.npos));
    }

    FUZZ_CHECK(IsPlainText(bytes.data(), bytes.size()) == ModelPlainText(bytes));
    return 0;
}
