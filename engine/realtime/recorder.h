#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include <qezseq.h>

#include "engine/devices/short_message.h"
#include "engine/realtime/record_buffer.h"
#include "engine/song/song_table.h"
#include "platform/timer.h"

namespace qez {

// Stores what is played while the song runs, take after take. The client's thread supplies the
// buffers; it may also edit or destroy them at any time.
class Recorder {
 public:
  explicit Recorder(SongTable& songs) : songs_(songs) {}

  // May be asked without the lock.
  bool IsRecording() const { return recording_; }
  void SetRecording(bool on) { recording_ = on; }

  HSTREAM Buffer() const { return buffer_; }
  HSTREAM NextBuffer() const { return next_buffer_; }
  void SetBuffer(HSTREAM buffer) { buffer_ = buffer; }
  void SetNextBuffer(HSTREAM buffer) { next_buffer_ = buffer; }
  const RecordBufferParams& BufferParams() const { return buffer_params_; }
  void SetBufferParams(const RecordBufferParams& params) { buffer_params_ = params; }

  void SetTime(uint32_t tick);
  // `at` is the moment the tick ideally fell.
  void Tick(platform::TimePoint at);
  // Stores it at the time that was in force when it arrived, though later ticks may have run.
  void Record(ShortMessage message, platform::TimePoint arrived);

  // Each of these three ends the notes that are still held.
  void PunchOut();
  // At the end of a loop: makes what was recorded playable and answers it, or 0 for nothing.
  HSTREAM CloseLoopTake(const SequenceParams& params);
  // The buffer stays the current one, until it is handed over.
  void Finish();

  bool RejectLastTake();
  // The recorder lets go of these, if it holds them.
  void Release(HSTREAM stream);
  void ReleaseAllOf(HSEQ song);

 private:
  // The record time at each of the latest ticks.
  struct Step {
    platform::TimePoint at;
    int64_t time;
  };
  static constexpr size_t kKeptSteps = 256;

  int64_t TimeAt(platform::TimePoint moment) const;
  void EndNote(size_t note, int64_t time);
  void EndHeldNotes();
  void CloseBuffer();

  SongTable& songs_;
  std::atomic<bool> recording_ = false;
  HSTREAM buffer_ = 0;
  HSTREAM next_buffer_ = 0;
  HSTREAM last_take_ = 0;
  RecordBufferParams buffer_params_;
  int64_t time_ = 0;
  std::array<Step, kKeptSteps> steps_ = {};
  size_t steps_taken_ = 0;
  int64_t time_before_steps_ = 0;
  // For each channel and key, the index of the note that waits for its end.
  std::array<std::optional<uint32_t>, kMidiChannels * kKeysPerChannel> held_notes_;
};

}  // namespace qez
