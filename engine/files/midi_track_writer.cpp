/*
 * Turns a run of items into one track chunk: a header with a provisional length, then each item as
 * a delta time and its bytes. The public writers call AdvanceTo before they write, which puts out
 * the note-offs whose time has passed, and then write the item through WriteDelta, which counts
 * from the last time written. Note-offs wait in a queue until their tick is reached and then in a
 * list until the tick is over. Finish has to come last, as it empties both and fills in the
 * length.
 */
#include "engine/files/midi_track_writer.h"

#include <algorithm>
#include <bit>

namespace qez::smf {
namespace {

constexpr int kLengthBytes = 4;

}  // namespace

void WriteNumber(OutputFile& file, uint32_t number, int bytes) {
  while (bytes-- > 0) file.WriteByte(static_cast<uint8_t>(number >> 8 * bytes));
}

TrackWriter::TrackWriter(OutputFile& file) : file_(file) {
  WriteNumber(file_, kTrackChunk, 4);
  WriteNumber(file_, 0, kLengthBytes);
  start_ = file_.Position();
}

void TrackWriter::WriteChannelEvent(EventRecord event) {
  // A client can store any byte, and one with the high bit would derail the rest of the track.
  event.data1 &= kMaxDataByte;
  event.data2 &= kMaxDataByte;
  const uint32_t time = event.Time();
  AdvanceTo(time);
  if (event.IsNote()) {
    // A note-on of velocity 0 is a note-off to every reader, and the quietest that sounds is 1.
    event.data2 = std::max<uint8_t>(event.data2, 1);
    // The note-off keeps the status of its note, so a run of notes on one channel needs no new
    // status byte. Due note-offs of one key are interchangeable, which is why a count per key is
    // enough to write them here.
    const auto note_off = EventRecord::Make(0, event.status, event.data1);
    while (unwritten_[ChannelKeyOf(event)] > 0) WriteDueNoteOff(note_off);
    // A duration of 0 becomes 1, so that a note cannot end on the tick it starts on. The serial
    // number keeps note-offs of one tick in the order of their notes.
    later_.push({time + std::max<uint32_t>(event.duration, 1), notes_++, note_off});
  }
  WriteMessage(time, event);
}

void TrackWriter::WriteMeta(uint32_t time, Meta type, std::span<const uint8_t> data) {
  time = std::min(time, kMaxVariableLength);
  AdvanceTo(time);
  WriteDelta(time);
  file_.WriteByte(kMetaStatus);
  file_.WriteByte(static_cast<uint8_t>(type));
  WriteEventData(data);
}

void TrackWriter::WriteBank(uint32_t time, const SysxBank& bank) {
  if (!bank.HasNumber()) return;
  AdvanceTo(time);
  for (auto end = bank.data.begin();;) {
    const auto start = std::find(end, bank.data.end(), kSysxStart);
    end = std::find(start, bank.data.end(), kSysxEnd);
    // A message without its end byte is left out.
    if (end == bank.data.end()) return;
    WriteDelta(time);
    file_.WriteByte(kSysxStart);
    WriteEventData({start + 1, end + 1});
  }
}

void TrackWriter::WriteProgramDefined(EventRecord event, const EventKinds& kinds) {
  // A kind that declines the query does not advance the track.
  if (!kinds.Call(KindMessage::SaveMidi, event, kQueryOnly)) return;
  AdvanceTo(event.Time());
  const uint64_t delta_position = file_.Position();
  const uint32_t time_before = written_time_;
  WriteDelta(event.Time());

  const uint64_t event_position = file_.Position();
  if (!kinds.Call(KindMessage::SaveMidi, event, kOpenFile)) {
    throw FileFailure{FileError::CannotWrite};
  }
  CancelRunningStatus();
  if (file_.Position() != event_position) return;

  // A procedure that does not know the message says yes and writes nothing. The delta is taken
  // back; even the end of the track is long enough to overwrite it.
  file_.Seek(delta_position);
  written_time_ = time_before;
}

void TrackWriter::Finish() {
  // This flushes the note-offs still held. The end mark then takes the last written time, so its
  // delta is 0.
  AdvanceTo(UINT32_MAX);
  WriteMeta(written_time_, Meta::EndOfTrack, {});

  const uint64_t end = file_.Position();
  if (end - start_ > UINT32_MAX) throw FileFailure{FileError::CannotWrite};
  file_.Seek(start_ - kLengthBytes);
  WriteNumber(file_, static_cast<uint32_t>(end - start_), kLengthBytes);
  file_.Seek(end);
}

// Writes the note-offs that are earlier than `time`, and makes those of `time` due.
void TrackWriter::AdvanceTo(uint32_t time) {
  if (time <= time_) return;
  for (const EventRecord& message : due_) {
    // The count is 0 when the note-off has already gone out ahead of a new note on its key.
    if (unwritten_[ChannelKeyOf(message)] > 0) WriteDueNoteOff(message);
  }
  due_.clear();

  time_ = time;
  for (; !later_.empty() && later_.top().time <= time; later_.pop()) {
    const NoteOff& next = later_.top();
    if (next.time < time) {
      WriteMessage(next.time, next.message);
    } else {
      due_.push_back(next.message);
      ++unwritten_[ChannelKeyOf(next.message)];
    }
  }
}

void TrackWriter::WriteDueNoteOff(const EventRecord& message) {
  --unwritten_[ChannelKeyOf(message)];
  WriteMessage(time_, message);
}

void TrackWriter::WriteMessage(uint32_t time, const EventRecord& message) {
  WriteDelta(time);
  if (message.status != running_status_) file_.WriteByte(message.status);
  running_status_ = message.status;
  file_.WriteByte(message.data1);
  if (HasSecondDataByte(message.status)) file_.WriteByte(message.data2);
}

void TrackWriter::WriteDelta(uint32_t time) {
  // A delta cannot be negative, so a late item gets 0.
  time = std::max(time, written_time_);
  WriteVariableLength(time - written_time_);
  written_time_ = time;
}

void TrackWriter::WriteEventData(std::span<const uint8_t> data) {
  if (data.size() > kMaxVariableLength) throw FileFailure{FileError::CannotWrite};
  WriteVariableLength(static_cast<uint32_t>(data.size()));
  file_.Write(data);
  CancelRunningStatus();
}

void TrackWriter::WriteVariableLength(uint32_t number) {
  // The `| 1` gives zero its one digit. 480 has its highest bit at 8, so one leading digit is
  // written: 0x83, then 0x60.
  const int highest_bit = std::bit_width(number | 1) - 1;
  for (int digit = highest_bit / kBitsPerDigit; digit > 0; --digit) {
    file_.WriteByte(static_cast<uint8_t>(number >> digit * kBitsPerDigit) | kMoreDigitsBit);
  }
  file_.WriteByte(number & kDigitMask);
}

}  // namespace qez::smf
