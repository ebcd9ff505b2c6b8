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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string key = LocalizationKey(text);
    FUZZ_CHECK(key == StepwiseKey(text));
    FUZZ_CHECK(key.find('=') == std::string::npos);  // the profile reader ends a key there

    std::string value = text;
    UnescapeValue(value);
    FUZZ_CHECK(value == StepwiseUnescaped(text));
    FUZZ_CHECK(value.find(kPair) == std::string::npos);

    // What the module adds reads back as the text, unless the text held a
    // pair of its own (which reads as '=').
    if (text.find(kPair) == std::string::npos) {
        std::string readBack = key.substr(1, key.size() - 2);
        UnescapeValue(readBack);
        FUZZ_CHECK(readBack == text);
    }

    const auto path = LocalizationPath(text);
    if (path) {
        FUZZ_CHECK(path->size() < kLocalizationBufferBytes);
        FUZZ_CHECK(path->size() >= 4 && path->compare(path->size() - 4, 4, ".ini") == 0);
        const std::string stem = path->substr(0, path->size() - 4);
        FUZZ_CHECK(text.compare(0, stem.size(), stem) == 0);
        // Only the file name's own extension goes.
        const std::string cut = text.substr(stem.size());
        FUZZ_CHECK(cut.empty() || (cut[0] == '.' && cut.find_first_of("\\/") == std::string::npos));
    }

    FUZZ_CHECK(IsPlainText(text.data(), text.size()) == ModelPlainText(text));
    return 0;
}
