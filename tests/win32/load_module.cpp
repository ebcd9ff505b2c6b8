// A host that loads a module and unloads it, for the tests of loads in many
// processes at once: it says it is ready (releasing the named semaphore
// READY), waits for the named event GO, then loads MODULE and unloads it.
// Ends with 0 once the module was loaded, 1 if it was not, 2 on a bad
// command line or a gate that never opened.
//   load_module READY GO MODULE
#include "platform/windows_api.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    HANDLE ready = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, argv[1]);
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
    const bool gated = ready != nullptr && go != nullptr && ReleaseSemaphore(ready, 1, nullptr) &&
                       WaitForSingleObject(go, 60000) == WAIT_OBJECT_0;
    if (ready != nullptr) CloseHandle(ready);
    if (go != nullptr) CloseHandle(go);
    if (!gated) return 2;
    HMODULE module = LoadLibraryA(argv[3]);
    if (module == nullptr) return 1;
    FreeLibrary(module);
    return 0;
}
