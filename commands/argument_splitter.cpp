#include "commands/argument_splitter.h"

#include <cstring>

namespace {

void StoreField(const FieldSlot& slot, const char* from, size_t length) {
    if (length > slot.capacity - 1) length = slot.capacity - 1;
    std::memcpy(slot.text, from, length);
    slot.text[length] = '\0';
}

// The one reading of the rules, field i of the text into slot(i).
template <typename SlotOf>
void Split(const char* text, int count, SlotOf slot) {
    const char* p = text;
    for (int i = 0; i < count && p != nullptr; ++i) {
        ArgumentSpan span;
        p = NextArgument(p, &span);
        StoreField(slot(i), span.start, span.length);
    }
}

}  // namespace

const char* NextArgument(const char* p, ArgumentSpan* span) {
    // A leading quote opens a quoted field; a leading comma is consumed
    // as if it opened the field, which is why an empty field vanishes.
    char delimiter = ',';
    if (*p == '"') {
        delimiter = '"';
        ++p;
    } else if (*p == ',') {
        ++p;
    }
    const char* end = std::strchr(p, delimiter);
    span->start = p;
    if (end == nullptr) {
        span->length = std::strlen(p);
        return nullptr;
    }
    span->length = static_cast<size_t>(end - p);
    // A closing quote takes the comma right after it along.
    return (*end == '"' && end[1] == ',') ? end + 2 : end + 1;
}

void SplitArguments(const char* text, ArgumentField* fields, int count) {
    Split(text, count, [fields](int i) {
        return FieldSlot{fields[i].text, sizeof(fields[i].text)};
    });
}

void SplitArgumentsInto(const char* text, const FieldSlot* slots, int count) {
    Split(text, count, [slots](int i) { return slots[i]; });
}
