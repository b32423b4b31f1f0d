/*
 * Creates, fills, reads and destroys the banks that a document keeps by slot, where 0 marks an
 * empty slot. Filling goes straight into a new bank or one that is appended to, while a
 * replacement is first gathered in a bank outside the song and then copied over.
 */
#include "app/views/sysx/sysx_banks.h"

#include <cstring>
#include <utility>

#include <QTemporaryDir>

#include "app/edit/owned_sequence.h"
#include "app/shell/document/document.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

constexpr uint16_t kMaxShownName = 120;

// The engine gives and takes a bank's bytes only as text or as a file. For text it needs a free
// slot, which a song with all its banks in use does not have.
bool CopyBytes(HSYSX from, HSYSX to) {
  if (SEQSYSXASC2BIN(to, SysxBankText(from).c_str(), nullptr) == HexResult::Ok) return true;
  // The directory and the file in it are removed when this goes out of scope.
  const QTemporaryDir directory;
  if (!directory.isValid()) return false;
  const std::filesystem::path file = ToPath(directory.filePath("bank.syx"));
  return SEQSAVESYSXBANK(from, file.c_str()) && SEQEMPTYSYSXBANK(to) &&
         SEQLOADSYSXBANK(to, file.c_str());
}

FillResult ReplaceBytes(HSYSX bank, const std::function<bool(HSYSX)>& append) {
  // The new bytes gather in a sequence of their own, so an append that fails partway leaves the
  // slot's bank as it was.
  const OwnedSequence aside(SEQCREATESEQ(0, 0));
  const HSYSX arrivals = SEQCREATESYSXBANK(aside);
  if (!arrivals) return FillResult::OutOfMemory;
  if (!append(arrivals)) return FillResult::Unchanged;
  return CopyBytes(arrivals, bank) ? FillResult::Filled : FillResult::OutOfMemory;
}

}  // namespace

std::string SysxBankName(HSYSX bank) {
  char name[kMaxShownName + 1];
  return {name, SEQGETSYSXBANKNAME(bank, name, sizeof name)};
}

std::string SysxBankText(HSYSX bank) {
  std::string text(SEQGETSYSXASCLEN(bank, kSysxBytesPerLine), '\0');
  SEQSYSXBIN2ASC(bank, text.data(), kSysxBytesPerLine);
  // Cuts at the first NUL, so that no terminator or spare room counts as text.
  text.resize(std::strlen(text.c_str()));
  return text;
}

HSYSX EnsureSysxBank(Document& document, int slot) {
  // A reference into the slots, so the assignment below fills the slot itself. at() throws for a
  // slot out of range.
  HSYSX& bank = document.sysx_bank_slots.at(slot);
  if (!bank) {
    bank = SEQCREATESYSXBANK(document.CurrentSequence());
    SEQSETSYSXBANKPARAM(bank, BankNumber, slot);
  }
  return bank;
}

void DestroySysxBank(Document& document, int slot) {
  // The slot is cleared before the bank goes, so it never holds a dead handle.
  SEQDESTROYSYSXBANK(std::exchange(document.sysx_bank_slots.at(slot), 0));
}

void DestroySysxBankIfEmpty(Document& document, int slot) {
  if (SEQGETSYSXBANKLEN(document.sysx_bank_slots.at(slot)) == 0) DestroySysxBank(document, slot);
}

FillResult FillSysxBank(Document& document, int slot, FillMode mode,
                        const std::function<bool(HSYSX)>& append) {
  // Has to be read before EnsureSysxBank, which fills an empty slot.
  const bool existed = document.sysx_bank_slots.at(slot) != 0;
  const HSYSX bank = EnsureSysxBank(document, slot);
  if (!bank) return FillResult::OutOfMemory;
  // A bank made just now has nothing to lose, so even Replace fills it directly.
  if (existed && mode == FillMode::Replace) return ReplaceBytes(bank, append);
  if (append(bank)) return FillResult::Filled;
  // Takes back the bank made above, so that a failed fill leaves an empty slot empty.
  if (!existed) DestroySysxBank(document, slot);
  return FillResult::Unchanged;
}

}  // namespace lumarok
