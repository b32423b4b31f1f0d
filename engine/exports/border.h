#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include <qezseq.h>

#include "engine/engine.h"

// What every export is made of. Each of these runs `body` and answers its result, or `failure` when
// the handle is bad or the body throws (which means that memory is short). The failure defaults to
// 0.
namespace qez {

Engine& TheEngine();

template <typename Body, typename Result = std::invoke_result_t<Body, Engine&>>
Result WithEngine(Body body, std::type_identity_t<Result> failure = {}) noexcept {
  try {
    return body(TheEngine());
  } catch (...) {
    return failure;
  }
}

// Holds the lock, so `body` must not wait, touch a file or call the client.
template <typename Body, typename Result = std::invoke_result_t<Body, Core&>>
Result WithCore(Body body) noexcept {
  return WithEngine([&](Engine& engine) -> Result {
    const auto lock = engine.LockCore();
    return body(engine.realtime.GetCore());
  });
}

// The next three hold the lock while the object belongs to the playing song, so their bodies must
// not wait, touch a file or call the client.

template <typename Body, typename Result = std::invoke_result_t<Body, Sequence&>>
Result WithSequence(HSEQ handle, Body body, std::type_identity_t<Result> failure = {}) noexcept {
  return WithEngine(
      [&](Engine& engine) -> Result {
        const auto lock = engine.LockSongs(handle);
        Sequence* sequence = engine.songs.Find(handle);
        return sequence ? body(*sequence) : failure;
      },
      failure);
}

template <typename Body, typename Result = std::invoke_result_t<Body, Stream&>>
Result WithStream(HSTREAM handle, Body body, std::type_identity_t<Result> failure = {}) noexcept {
  return WithSequence(
      SequenceOf(handle),
      [&](Sequence& sequence) -> Result {
        Stream* stream = sequence.streams.Find(SlotOf(handle));
        return stream ? body(*stream) : failure;
      },
      failure);
}

template <typename Body, typename Result = std::invoke_result_t<Body, SysxBank&>>
Result WithBank(HSYSX handle, Body body, std::type_identity_t<Result> failure = {}) noexcept {
  return WithSequence(
      SequenceOf(handle),
      [&](Sequence& sequence) -> Result {
        SysxBank* bank = sequence.banks.Find(SlotOf(handle));
        return bank ? body(*bank) : failure;
      },
      failure);
}

// Calls `proc` for each slot of a sequence (0: of all) whose handle `wanted` accepts, then once
// with zeros. Each handle is judged when its turn comes, so `proc` may change the song.
template <typename Wanted>
bool EnumerateSlots(HSEQ only, Wanted wanted, StreamEnumProc proc, uintptr_t lParam) {
  static_assert(kMaxStreams == kMaxSysxBanks);
  if (!proc || (only != 0 && !TheEngine().songs.Find(only))) return false;
  for (HSEQ sequence = 1; sequence <= kMaxSequences; ++sequence) {
    if (only != 0 && sequence != only) continue;
    for (size_t slot = 0; slot < kMaxStreams; ++slot) {
      if (wanted(MakeHandle(sequence, slot))) proc(sequence, MakeHandle(sequence, slot), lParam);
    }
  }
  proc(0, 0, lParam);
  return true;
}

// The client's text; null counts as empty.
inline std::string_view TextOf(const char* text) {
  return text ? text : "";
}

// Copies as much as fits with a terminating zero, and answers the number of characters.
size_t CopyText(std::string_view text, char* buffer, size_t size);

// For the results that the client may do without.
template <typename T>
void Store(T* output, std::type_identity_t<T> value) {
  if (output) *output = value;
}

}  // namespace qez
