#include <string>
#include <vector>

#include <qezseq.h>

#include "tests/fuzz/fuzz_support.h"

namespace {

// The buffer has exactly the size that the engine asks for, so that an overrun is caught.
std::string TextOf(HSYSX bank, uint16_t bytes_per_line) {
  std::vector<char> buffer(SEQGETSYSXASCLEN(bank, bytes_per_line));
  SEQSYSXBIN2ASC(bank, buffer.data(), bytes_per_line);
  return buffer.data();
}

void ParseAndPrint(HSYSX bank, const std::string& text, uint16_t bytes_per_line) {
  SEQSYSXASC2BIN(bank, "F0 01 F7", nullptr);
  uint32_t offset = 0;
  const HexResult result = SEQSYSXASC2BIN(bank, text.c_str(), &offset);
  if (result != HexResult::Ok) {
    fuzz::Check(TextOf(bank, UINT16_MAX) == "F0 01 F7 ", "A refused text changed the bank");
    fuzz::Check(result != HexResult::BadCharacter || offset < text.size(), "Offset out of range");
    return;
  }
  const std::string printed = TextOf(bank, bytes_per_line);
  SEQEMPTYSYSXBANK(bank);
  SEQSYSXASC2BIN(bank, printed.c_str(), nullptr);
  fuzz::Check(printed.starts_with("F0 ") && TextOf(bank, bytes_per_line) == printed,
              "A printed bank does not read back");
}

}  // namespace

// The first byte is the length of a line, the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const HSEQ song = SEQCREATESEQ(0, 0);
  ParseAndPrint(SEQCREATESYSXBANK(song), std::string(data + 1, data + size), data[0]);
  SEQDESTROYSEQ(song);
  return 0;
}
