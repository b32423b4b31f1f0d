#include "app/views/sysx/sysx_banks.h"

#include <cstring>
#include <utility>

#include "app/edit/owned_sequence.h"
#include "app/shell/document/document.h"

namespace lumarok {
namespace {

constexpr uint16_t kMaxShownName = 120;

FillResult ReplaceBytes(HSYSX bank, const std::function<bool(HSYSX)>& append) {
  const OwnedSequence aside(SEQCREATESEQ(0, 0));
  const HSYSX arrivals = SEQCREATESYSXBANK(aside);
  if (!arrivals) return FillResult::OutOfMemory;
  if (!append(arrivals)) return FillResult::Unchanged;
  // Text is the only form in which the engine gives and takes a bank's bytes.
  const HexResult stored = SEQSYSXASC2BIN(bank, SysxBankText(arrivals).c_str(), nullptr);
  return stored == HexResult::Ok ? FillResult::Filled : FillResult::OutOfMemory;
}

}  // namespace

std::string SysxBankName(HSYSX bank) {
  char name[kMaxShownName + 1];
  return {name, SEQGETSYSXBANKNAME(bank, name, sizeof name)};
}

std::string SysxBankText(HSYSX bank) {
  std::string text(SEQGETSYSXASCLEN(bank, kSysxBytesPerLine), '\0');
  SEQSYSXBIN2ASC(bank, text.data(), kSysxBytesPerLine);
  text.resize(std::strlen(text.c_str()));
  return text;
}

HSYSX EnsureSysxBank(Document& document, int slot) {
  HSYSX& bank = document.sysx_bank_slots.at(slot);
  if (!bank) {
    bank = SEQCREATESYSXBANK(document.CurrentSequence());
    SEQSETSYSXBANKPARAM(bank, BankNumber, slot);
  }
  return bank;
}

void DestroySysxBank(Document& document, int slot) {
  SEQDESTROYSYSXBANK(std::exchange(document.sysx_bank_slots.at(slot), 0));
}

void DestroySysxBankIfEmpty(Document& document, int slot) {
  if (SEQGETSYSXBANKLEN(document.sysx_bank_slots.at(slot)) == 0) DestroySysxBank(document, slot);
}

FillResult FillSysxBank(Document& document, int slot, FillMode mode,
                        const std::function<bool(HSYSX)>& append) {
  const bool existed = document.sysx_bank_slots.at(slot) != 0;
  const HSYSX bank = EnsureSysxBank(document, slot);
  if (!bank) return FillResult::OutOfMemory;
  if (existed && mode == FillMode::Replace) return ReplaceBytes(bank, append);
  if (append(bank)) return FillResult::Filled;
  if (!existed) DestroySysxBank(document, slot);
  return FillResult::Unchanged;
}

}  // namespace lumarok
