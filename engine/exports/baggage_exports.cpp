/*
 * Stores named blocks of bytes with a sequence and hands them back by size, by copy or by direct
 * pointer. The string calls are a layer over the byte calls.
 */
#include <algorithm>
#include <cstring>

#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/song/ticks.h"

using namespace qez;

namespace {

constexpr int32_t kNoBlock = -1;

// Like WithSequence; a missing block fails too.
template <typename Result, typename Body>
Result WithBlock(HSEQ handle, const char* name, Result failure, Body body) {
  const auto find = [&](Sequence& sequence) -> Result {
    Baggage::Block* block = name ? sequence.baggage.Find(name) : nullptr;
    return block ? body(*block) : failure;
  };
  return WithSequence(handle, find, failure);
}

}  // namespace

uint16_t SEQSETBAGGAGE(HSEQ handle, const char* name, const void* data, uint32_t size) {
  if (!name) return false;
  return WithSequence(handle, [&](Sequence& sequence) {
    // Null data is the request to remove a block; a size of 0 is not.
    if (const auto* bytes = static_cast<const uint8_t*>(data)) {
      sequence.baggage.Set(name, {bytes, bytes + size});
    } else {
      sequence.baggage.Remove(name);
    }
    return true;
  });
}

int32_t SEQGETBAGGAGESIZE(HSEQ handle, const char* name) {
  return WithBlock(handle, name, kNoBlock,
                   [](Baggage::Block& block) { return Saturate<int32_t>(block.data.size()); });
}

int32_t SEQGETBAGGAGE(HSEQ handle, const char* name, void* buffer, uint32_t size) {
  // A null buffer is accepted with size 0, and the answer then tells a present block (0) from a
  // missing one (-1).
  if (!buffer && size > 0) return kNoBlock;
  return WithBlock(handle, name, kNoBlock, [&](Baggage::Block& block) {
    const int32_t count = Saturate<int32_t>(std::min<size_t>(block.data.size(), size));
    std::copy_n(block.data.begin(), count, static_cast<uint8_t*>(buffer));
    return count;
  });
}

void* SEQGETBAGGAGEDATAPTR(HSEQ handle, const char* name) {
  // The pointer leads into the block itself, not to a copy, so it is good only as long as the
  // block's storage stays put.
  return WithBlock<void*>(handle, name, nullptr,
                          [](Baggage::Block& block) { return block.data.data(); });
}

uint32_t SEQSETBAGGAGESTRING(HSEQ handle, const char* name, const char* text) {
  // The terminating zero is stored too, so "abc" takes 4 bytes. Null text is turned away here,
  // since the byte call would take it as a removal.
  return text && SEQSETBAGGAGE(handle, name, text, std::strlen(text) + 1);
}

uint32_t SEQGETBAGGAGESTRING(HSEQ handle, const char* name, const char* fallback, char* buffer,
                             uint32_t size) {
  if (!buffer || size == 0) return 0;
  // The fallback goes in first and stays there if the block is missing or empty.
  const size_t fallback_length = CopyText(TextOf(fallback), buffer, size);
  const int32_t copied = SEQGETBAGGAGE(handle, name, buffer, size - 1);
  if (copied <= 0) return fallback_length;
  buffer[copied - 1] = '\0';
  return copied;
}
