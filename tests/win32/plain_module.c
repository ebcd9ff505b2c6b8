/* A plain C plug-in built with the same toolchain and C runtime as the
   plug-in: one command that answers "False". What a module that keeps
   nothing costs a host that loads and unloads it, for the reload test to
   measure the plug-in beside. */
#include <string.h>

typedef int(__cdecl* Handler)(const char* arguments, char* result);
typedef struct {
    const char* name;
    const char* description;
    Handler handler;
    int argumentCount;
} Command;

static int __cdecl AnswerFalse(const char* arguments, char* result) {
    (void)arguments;
    memcpy(result, "False", sizeof("False"));
    return 0;
}

static Command command = {"AnswerFalse", "Answers False(anything)", AnswerFalse, 1};

__declspec(dllexport) const char* __cdecl GetPluginDescription(void) { return "Plain module"; }
__declspec(dllexport) int __cdecl GetCommandCount(void) { return 1; }
__declspec(dllexport) Command* __cdecl GetCommand(int index) { return index == 0 ? &command : 0; }
__declspec(dllexport) int __cdecl GetFormatVersion(void) { return 2; }
