// One text against the localisation file, through the profile functions.
#pragma once

#include <string>

// Replaces `text` by its translation from section "language" of the file at
// `path`. A text without one (missing or empty value) stays as it is and, if
// `addMissing`, gets an entry with its key as both key and value, so that
// reading it back yields the text again. A file that is not plain text is
// only read, never written: the profile writer would not reproduce it.
void LocalizeText(std::string& text, const char* path, bool addMissing);
