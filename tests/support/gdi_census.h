// What a process holds, for leak checks where GetGuiResources says nothing
// (it returns 0 under Wine).
#pragma once

#include <cstddef>
#include <vector>

#include "imaging/win32_owners.h"
#include "platform/windows_api.h"

// Fills the process's GDI handle table with tiny regions but for `free`
// slots, which go with their owners.
std::vector<OwnedRegion> FillGdiTable(int free);

// Free slots in the process's GDI handle table, counted by filling it with
// tiny regions and deleting them again.
int CountFreeGdiSlots();

// The process's private committed memory in bytes.
size_t PrivateCommitBytes();
