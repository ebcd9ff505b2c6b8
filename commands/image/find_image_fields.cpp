/*
 * Splits an argument text straight into the caller's buffers, giving the splitter a destination
 * and size for each field.
 */
#include "commands/image/find_image_fields.h"

void SplitFindImageArguments(const char* text, int count, FindImageArguments* a) {
    FieldSlot slots[kFindImageFields];
    for (int i = 0; i < kFindImageFields; ++i) {
        slots[i] = FieldSlot{a->fields[i].text, sizeof(a->fields[i].text)};
    }
    // Must follow the loop, which pointed this slot at the ordinary field buffer.
    slots[kImageFileField] = FieldSlot{a->path, sizeof(a->path)};
    SplitArgumentsInto(text, slots, count);
}
