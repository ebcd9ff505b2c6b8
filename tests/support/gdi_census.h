// What a process holds, for leak checks where GetGuiResources says nothing
// (it returns 0 under Wine).
#pragma once

#include <cstddef>

// Free slots in the process's GDI handle table, counted by filling it with
// tiny regions and deleting them again.
int CountFreeGdiSlots();

// The process's private commit in bytes.
size_t PrivateCommitBytes();
