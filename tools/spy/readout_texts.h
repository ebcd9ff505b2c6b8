// What the inspector's fields say of a readout, field by field: the texts a
// user reads and copies. No drawing.
#pragma once

#include <array>
#include <string>

#include "tools/spy/spy_reader.h"
#include "tools/spy/spy_window.h"

// The texts of the fields kFieldHandle to kFieldState (not included), by
// field - kFieldHandle.
typedef std::array<std::string, kFieldState - kFieldHandle> ReadoutTexts;

// Over no window the handle's says "no window" and every other is empty.
ReadoutTexts TextsOf(const SpyUpdate& update);
