// The launcher's last display mode in displaymode.cfg: its reading and writing.
#pragma once

// ".\data\cfg\displaymode.cfg": the launcher's last choice, the index of the display mode
// as one little-endian int32, no header.

inline constexpr const char* kDisplayModeFile = "data/cfg/displaymode.cfg";
inline constexpr int kDisplayModeCount = 9;

// The stored index; 0 when the file is missing, shorter than 4 bytes or holds an index
// outside the mode table. Bytes after the first four are ignored.
int readDisplayModeIndex();

// Creates or replaces the file; false when it cannot be written, which standard error
// tells with the file and why (the previous file is kept whole).
bool writeDisplayModeIndex(int index);
