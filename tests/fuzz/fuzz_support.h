#pragma once

#include <cstddef>
#include <cstdint>

#include <qezseq.h>

// The fuzzers never open the engine: songs and files need no devices and no settings.
namespace fuzz {

using LoadExport = HSEQ (*)(const char* path, HMEMORY memory);

// Aborts, saying `what`, unless the condition holds.
void Check(bool holds, const char* what);

// Loads `data`. If it is a song, converts its times and saves it in both formats. Aborts when the
// error code does not fit the result, what was saved does not load again, or a payload is leaked.
void LoadAndExercise(LoadExport load, const uint8_t* data, size_t size);

}  // namespace fuzz
