// The text of a script as a file or a pipe holds it, in the encodings that
// editors and shells on Windows save. No Windows types.
#pragma once

#include <string>

// The script's text in 8 bits: UTF-8 or ANSI as it stands, without a UTF-8
// byte-order mark; UTF-16 (little or big endian, with its byte-order mark)
// turned into UTF-8. Empty, with the text unspecified, or what keeps the
// bytes from being read: UTF-32, NUL bytes (UTF-16 without a byte-order
// mark), UTF-16 that is cut short or pairs no surrogates.
std::string DecodeScriptText(const std::string& bytes, std::string* text);

// The line of `text` that starts at *at, without its line end, and *at moved
// to the next line's start. CR LF, LF and CR alone each end a line, as
// editors on Windows, Unix and older Macs save them.
std::string NextScriptLine(const std::string& text, size_t* at);

// Whether the bytes start with a UTF-16 byte-order mark, either way round
// (and so are no line-by-line text).
bool StartsAsUtf16(const std::string& bytes);
