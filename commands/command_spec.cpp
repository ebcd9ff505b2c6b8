#include "commands/command_spec.h"

#include <cstring>

#include "commands/image/pixaloom_image_commands.h"
#include "commands/pixaloom_commands.h"

const ModuleSpec* const kProductModules[2] = {&kPixaloomModule, &kPixaloomImageModule};

int32_t FieldIndex(const CommandSpec& spec, FieldKind kind) {
    for (int32_t i = 0; i < spec.fieldCount; ++i) {
        if (spec.fields[i].kind == kind) return i;
    }
    return -1;
}

const CommandSpec* FindProductCommand(const char* name) {
    for (const ModuleSpec* module : kProductModules) {
        for (int32_t i = 0; i < module->commandCount; ++i) {
            if (std::strcmp(module->commands[i]->name, name) == 0) return module->commands[i];
        }
    }
    return nullptr;
}
