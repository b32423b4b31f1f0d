/*
 * Manages the system exclusive banks of a song: their slots, settings, names and bytes, and the
 * conversion of the bytes to and from hex text. A bank's handle is made of its song's handle and
 * its slot, which SequenceOf and SlotOf take apart again. Short calls run inside WithSequence or
 * WithBank, while the text conversions look the bank up themselves to stay clear of the lock.
 */
#include <memory>
#include <utility>

#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/song/sysx_text.h"
#include "engine/song/ticks.h"

using namespace qez;

HSYSX SEQCREATESYSXBANK(HSEQ handle) {
  return WithSequence(handle, [&](Sequence& sequence) -> HSYSX {
    const auto slot = sequence.banks.FirstFree();
    // 0 stands for no bank, here because all slots are taken.
    if (!slot) return 0;
    sequence.banks.Put(*slot, std::make_unique<SysxBank>());
    return MakeHandle(handle, *slot);
  });
}

uint16_t SEQDESTROYSYSXBANK(HSYSX handle) {
  return WithSequence(SequenceOf(handle), [&](Sequence& sequence) {
    // Take moves the bank out of its slot. Nobody keeps the result, so the bank is freed at the
    // end of this statement, and an empty slot gives false.
    return sequence.banks.Take(SlotOf(handle)) != nullptr;
  });
}

uint16_t SEQEMPTYSYSXBANK(HSYSX handle) {
  return WithBank(handle, [](SysxBank& bank) {
    bank.data.clear();
    // clear() alone keeps the capacity; this asks for the memory back. The bank itself stays, with
    // its name and settings.
    bank.data.shrink_to_fit();
    return true;
  });
}

uint16_t SEQENUMSYSXBANKS(HSEQ sequence, SysxEnumProc proc, uintptr_t lParam) {
  return WithEngine([&](Engine& engine) {
    const auto exists = [&](HSYSX handle) { return engine.songs.FindBank(handle) != nullptr; };
    return EnumerateSlots(sequence, exists, proc, lParam);
  });
}

uint16_t SEQSETSYSXBANKPARAM(HSYSX handle, SysxBankParam id, int32_t value) {
  return WithBank(handle, [&](SysxBank& bank) {
    switch (id) {
      case BankAutoSend:
        bank.auto_send = value != 0;
        return true;
      case BankNumber:
        bank.number = static_cast<int16_t>(value);
        return true;
      case BankPort:
        bank.port = static_cast<int16_t>(value);
        return true;
    }
    return false;
  });
}

int32_t SEQGETSYSXBANKPARAM(HSYSX handle, SysxBankParam id) {
  return WithBank(handle, [&](SysxBank& bank) -> int32_t {
    switch (id) {
      case BankAutoSend:
        return bank.auto_send;
      case BankNumber:
        return bank.number;
      case BankPort:
        return bank.port;
    }
    return 0;
  });
}

uint32_t SEQSETSYSXBANKNAME(HSYSX handle, const char* name) {
  return WithBank(handle, [&](SysxBank& bank) {
    bank.name = TextOf(name);
    return true;
  });
}

uint16_t SEQGETSYSXBANKNAME(HSYSX handle, char* buffer, uint16_t size) {
  CopyText("", buffer, size);
  return WithBank(handle, [&](SysxBank& bank) { return CopyText(bank.name, buffer, size); });
}

uint32_t SEQGETSYSXBANKLEN(HSYSX handle) {
  return WithBank(handle, [](SysxBank& bank) { return bank.data.size(); });
}

uint32_t SEQGETSYSXASCLEN(HSYSX handle, uint16_t bytes_per_line) {
  return WithBank(handle, [&](SysxBank& bank) {
    // The extra one is for the terminator.
    return Saturate<uint32_t>(SysxTextLength(bank.data.size(), bytes_per_line) + 1);
  });
}

// The two conversions take long for a big bank. They do without the lock, since the timer thread
// never looks at the bytes of a bank.

uint32_t SEQSYSXBIN2ASC(HSYSX handle, char* buffer, uint16_t bytes_per_line) {
  return WithEngine([&](Engine& engine) -> uint32_t {
    const SysxBank* bank = engine.songs.FindBank(handle);
    if (!bank || !buffer) return 0;
    // The caller's buffer must hold what SEQGETSYSXASCLEN gives for the same `bytes_per_line`; a
    // length asked for with another value may not fit.
    CopyText(SysxText(bank->data, bytes_per_line), buffer,
             SEQGETSYSXASCLEN(handle, bytes_per_line));
    // Counts the bytes of the bank, not the characters written: a bank of 10 bytes returns 10
    // however long the text is.
    return bank->data.size();
  });
}

HexResult SEQSYSXASC2BIN(HSYSX handle, const char* text, uint32_t* error_offset) {
  const auto convert = [&](Engine& engine) {
    SysxBank* bank = engine.songs.FindBank(handle);
    if (!bank || !text) return HexResult::Failed;
    if (!engine.songs.Find(SequenceOf(handle))->banks.FirstFree()) return HexResult::Failed;
    ParsedSysx parsed = ParseSysx(text);
    // The text is parsed in full before the bank is touched, so a failed conversion leaves the old
    // bytes in place. `error_offset` is written only for a bad character.
    if (parsed.result == HexResult::Ok) bank->data = std::move(parsed.bytes);
    if (parsed.result == HexResult::BadCharacter) Store(error_offset, parsed.error_offset);
    return parsed.result;
  };
  // Failed is also the answer when WithEngine can't deliver a result from `convert`.
  return WithEngine(convert, HexResult::Failed);
}
