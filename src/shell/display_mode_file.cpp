// The launcher's stored display mode, read with its range checked and written.
#include "shell/display_mode_file.h"

#include "platform/binary_io.h"

#include <cstdint>

// Every failure gives mode 0: no file, fewer than four bytes, or an index outside 0 to
// kDisplayModeCount - 1. For example, a stored 9 or -1 reads as 0.
int readDisplayModeIndex()
{
    std::optional<platform::BinaryReader> reader = platform::BinaryReader::fromFile(kDisplayModeFile);
    if (!reader)
        return 0;
    std::int32_t index = 0;
    if (!reader->read(index) || index < 0 || index >= kDisplayModeCount)
        return 0;
    return index;
}

bool writeDisplayModeIndex(int index)
{
    platform::BinaryWriter writer;
    // The index is written without a range check; readDisplayModeIndex later turns any stored
    // index outside the table into 0.
    writer.write(static_cast<std::int32_t>(index));
    return writer.saveFileOrReport(kDisplayModeFile, "The display mode is not saved");
}
