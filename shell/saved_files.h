// The raw little-endian images of the saved files and the crash-safe way they are written.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads up to `size` bytes of the file over `image`; bytes the file lacks keep their value.
// False when the file does not open.
bool ReadSavedBytes(const char* name, uint8_t* image, size_t size);
// The same for `count` little-endian int32 values.
bool ReadSavedInt32s(const char* name, int32_t* values, size_t count);

// Writes the bytes to a temporary file beside the file `name` stands for (a link is followed)
// and renames it over that file, so the old file stays whole until the new one is complete.
// A file that is there and will not open for writing is left alone; where the directory takes
// no new file but the file opens for writing, it is written in place. False when nothing was
// written.
bool WriteSavedBytes(const char* name, const uint8_t* bytes, size_t size);
// Removes the temporary files a run killed in the middle of a save left beside the five files.
void RemoveLeftoverTemporaries();

void PutInt32(uint8_t* out, int32_t value);
int32_t GetInt32(const uint8_t* in);
