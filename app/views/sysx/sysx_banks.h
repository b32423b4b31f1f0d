#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <qezseq.h>

// The song's banks, by their slots.
namespace lumarok {

class Document;

inline constexpr uint16_t kSysxBytesPerLine = 18;

std::string SysxBankName(HSYSX bank);
// Its bytes in hexadecimal.
std::string SysxBankText(HSYSX bank);

// Gives an empty slot a new bank; 0 when there is none to be had.
HSYSX EnsureSysxBank(Document& document, int slot);
void DestroySysxBank(Document& document, int slot);
void DestroySysxBankIfEmpty(Document& document, int slot);

enum class FillMode { Append, Replace };
enum class FillResult { Filled, Unchanged, OutOfMemory };
// `append` adds bytes to the bank that it is given, or answers false. What the slot held is
// replaced only once they have arrived.
FillResult FillSysxBank(Document& document, int slot, FillMode mode,
                        const std::function<bool(HSYSX)>& append);

}  // namespace lumarok
