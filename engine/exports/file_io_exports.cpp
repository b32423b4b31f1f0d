/*
 * Lets a client read, write and seek in the file that the engine has in hand, and manage blocks of
 * memory by handle. The file calls act on `files.input` or `files.output`, and one fixed handle
 * value stands for either. The blocks are kept in a table of the engine, apart from that file.
 */
#include <algorithm>
#include <cstdint>

#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/files/song_io.h"

using namespace qez;

namespace {

// Not 0, which is a valid position.
constexpr int32_t kSeekFailed = -1;

template <typename File>
int32_t SeekIn(File& file, int32_t offset, SeekOrigin whence) {
  // Computed in 64 bits so that a large position plus an offset does not wrap.
  int64_t target = offset;
  if (whence == SeekOrigin::Current) {
    target = static_cast<int64_t>(file.Position()) + offset;
  } else if (whence == SeekOrigin::BackFromEnd) {
    // Offsets from the end count backwards: size 100 and offset 10 give 90.
    target = static_cast<int64_t>(file.Size()) - offset;
  } else if (whence != SeekOrigin::Start) {
    return kSeekFailed;
  }
  // For a target before the start, a file refuses and a block goes to 0.
  if (target < 0 && !file.IsMemory()) return kSeekFailed;
  file.Seek(std::max<int64_t>(target, 0));
  return static_cast<int32_t>(file.Position());
}

}  // namespace

FileError SEQGETFILEERROR() {
  return WithEngine([](Engine& engine) { return engine.files.error; });
}

uint32_t SEQIOREAD(HFILE handle, void* buffer, uint32_t count) {
  return WithEngine([&](Engine& engine) -> uint32_t {
    InputFile* file = engine.files.input;
    if (handle != kOpenFile || !file || !buffer) return 0;
    // A file gives what is left of it; a block gives all that is asked for or nothing.
    if (!file->IsMemory()) count = std::min<uint64_t>(count, file->Remaining());
    file->Read({static_cast<uint8_t*>(buffer), count});
    return count;
  });
}

uint32_t SEQIOWRITE(HFILE handle, const void* data, uint32_t count) {
  return WithEngine([&](Engine& engine) -> uint32_t {
    OutputFile* file = engine.files.output;
    if (handle != kOpenFile || !file || !data) return 0;
    file->Write({static_cast<const uint8_t*>(data), count});
    return count;
  });
}

int32_t SEQIOSEEK(HFILE handle, int32_t offset, SeekOrigin whence) {
  return WithEngine(
      [&](Engine& engine) {
        if (handle != kOpenFile) return kSeekFailed;
        // Input is looked at first, so output is used only when no input is set.
        if (engine.files.input) return SeekIn(*engine.files.input, offset, whence);
        if (engine.files.output) return SeekIn(*engine.files.output, offset, whence);
        return kSeekFailed;
      },
      kSeekFailed);
}

HMEMORY SEQMEMCREATE(const void* data, uint32_t size) {
  return WithEngine([&](Engine& engine) -> HMEMORY {
    // Null data is accepted only with size 0, which makes an empty block.
    if (!data && size > 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    return engine.files.blocks.Add({bytes, bytes + size});
  });
}

const void* SEQMEMDATA(HMEMORY handle) {
  return WithEngine([&](Engine& engine) -> const void* {
    const auto block = engine.files.blocks.Find(handle);
    return block ? block->data() : nullptr;
  });
}

uint32_t SEQMEMSIZE(HMEMORY handle) {
  return WithEngine([&](Engine& engine) -> uint32_t {
    const auto block = engine.files.blocks.Find(handle);
    // An unknown handle and an empty block both give 0 here.
    return block ? block->size() : 0;
  });
}

uint16_t SEQMEMFREE(HMEMORY handle) {
  return WithEngine([&](Engine& engine) { return engine.files.blocks.Free(handle); });
}
