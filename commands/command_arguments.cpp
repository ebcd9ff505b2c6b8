#include "commands/command_arguments.h"

#include <cstring>

#include "commands/argument_splitter.h"
#include "commands/conversions.h"
#include "imaging/image_template.h"

namespace {

// The most fields a command has; a spec's further fields are not read.
constexpr int kMostFields = 16;

// One field's text into the member of its kind (a path copied whole, to
// what its slot holds).
void ReadField(FieldKind kind, const char* text, CommandArguments* a) {
    switch (kind) {
        case FieldKind::Window:
            a->window = static_cast<uint32_t>(ParseDecimal(text));
            return;
        case FieldKind::X:
            a->x = ParseDecimal(text);
            return;
        case FieldKind::Y:
            a->y = ParseDecimal(text);
            return;
        case FieldKind::Left:
            a->rect.left = ParseDecimal(text);
            return;
        case FieldKind::Top:
            a->rect.top = ParseDecimal(text);
            return;
        case FieldKind::Right:
            a->rect.right = ParseDecimal(text);
            return;
        case FieldKind::Bottom:
            a->rect.bottom = ParseDecimal(text);
            return;
        case FieldKind::Color:
            a->color = ParseHexColor(text);
            return;
        case FieldKind::StartFrom:
            a->startFrom = ParseDecimal(text);
            return;
        case FieldKind::Similarity:
            a->similarity = ParseSimilarity(text);
            return;
        case FieldKind::ImagePath:
            std::strncpy(a->imagePath, text, sizeof(a->imagePath) - 1);
            a->imagePath[sizeof(a->imagePath) - 1] = '\0';
            return;
        case FieldKind::TransparentColor:
            a->transparentColor = text[0] == '\0' ? kNoTransparentColor : ParseHexColor(text);
            return;
        case FieldKind::Checksum:
            a->checksum = ParseChecksum(text);
            return;
        case FieldKind::Milliseconds:
            a->milliseconds = ParseDecimal(text);
            return;
    }
}

}  // namespace

void ReadArguments(const CommandSpec& spec, const char* text, CommandArguments* arguments) {
    *arguments = CommandArguments();
    const int count = spec.fieldCount < kMostFields ? spec.fieldCount : kMostFields;
    ArgumentField fields[kMostFields] = {};
    FieldSlot slots[kMostFields] = {};
    for (int i = 0; i < count; ++i) {
        slots[i] = spec.fields[i].kind == FieldKind::ImagePath
                       ? FieldSlot{arguments->imagePath, sizeof(arguments->imagePath)}
                       : FieldSlot{fields[i].text, sizeof(fields[i].text)};
    }
    SplitArgumentsInto(text, slots, count);
    for (int i = 0; i < count; ++i) {
        if (spec.fields[i].kind != FieldKind::ImagePath)
            ReadField(spec.fields[i].kind, fields[i].text, arguments);
    }
}
