#pragma once

#include <string>

#include "engine/song/meter_map.h"
#include "engine/song/smpte.h"

namespace qez {

// "2:01:000", or "2:1:000" without `pad`.
std::string MbtText(Mbt position, bool pad);
// "00:01:30:29". Hours stop at 23, here and in ParseHmsf.
std::string HmsfText(Hmsf time);

// Fields are separated by any run of ":", " ", "|" and ".". One that is missing or too long keeps
// its default. The separator that ends a field is overwritten with a zero.
Mbt ParseMbt(char* text);
Hmsf ParseHmsf(char* text);

}  // namespace qez
