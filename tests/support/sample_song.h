/*
 * Builds a small song through the sequencer library, with maps, markers, parameters, baggage, two
 * tracks and two banks. MakeSampleSong sets up the song itself and leaves tracks and banks to the
 * two helpers above it. Nothing here frees the song, so that is left to whoever takes the handle.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include <qezseq.h>

#include "tests/support/text_kind.h"

namespace test {

inline void AddSampleTrack(HSEQ song, const char* name,
                           std::initializer_list<std::pair<StreamParam, int32_t>> params,
                           std::initializer_list<EventRecord> events) {
  const HSTREAM stream = SEQCREATESTREAM(song, 0, 0);
  SEQSETSTREAMNAME(stream, name);
  for (const auto& [id, value] : params) SEQSETSTREAMPARAM(stream, id, value);
  for (const EventRecord& event : events) {
    SEQPUTEVT(stream, &event);
    // Steps past the event just put in, so that the next one follows it and the list's order is
    // kept.
    SEQNXTEVT(stream);
  }
}

// The default is a system exclusive message with one data byte, 7E, between its start F0 and its
// end F7.
inline HSYSX AddBank(HSEQ song, int number, const char* hex = "F0 7E F7") {
  const HSYSX bank = SEQCREATESYSXBANK(song);
  SEQSETSYSXBANKPARAM(bank, BankNumber, number);
  SEQSYSXASC2BIN(bank, hex, nullptr);
  return bank;
}

// A small song with something of everything that a file can hold.
inline HSEQ MakeSampleSong(uint8_t text_kind) {
  // `text_kind` has to come from TextKind::Register, as the last event of the second track is of
  // that kind.
  const HSEQ song = SEQCREATESEQ(0, 0);
  SEQSETPPQ(song, 480);
  // Tempos are in hundredths of a beat per minute, so this is 120.5, eight quarter notes into the
  // song (3840 / 480).
  SEQINSTEMPO(song, 3840, 12050);
  SEQSETFPS(song, 25);
  SEQSETFRAMEOFS(song, 90'000);
  SEQCLEARMETERMAP(song, -3, MakeMeter(3, 2));
  SEQINSMETER(song, 5, 7, MakeMeter(6, 3));
  SEQINSMARKER(song, "A", 7, false);
  SEQINSMARKER(song, "Hit", 1920, true);

  SEQSETSEQPARAM(song, SequenceParam::MidiFileFormat, 0);
  SEQSETSEQPARAM(song, SequenceParam::MediaPlayerMark, true);
  SEQSETSEQPARAM(song, SequenceParam::MetroPort, 3);
  SEQSETSEQPARAM(song, SequenceParam::MetroKey, 37);
  SEQSETSEQPARAM(song, SequenceParam::ThruKeyOffset, -12);
  SEQSETBAGGAGESTRING(song, "Title", "Air");
  // Has a byte above 7F and a line break inside the text.
  SEQSETBAGGAGESTRING(song, "comments", "\xE9\r\nb");
  // Baggage of raw bytes, so its length is given.
  SEQSETBAGGAGE(song, "Faders", "\1\2", 2);

  // The name is 20 characters long. The bytes of the event's time (01 02 03) and duration (04 05)
  // all differ, so a swapped or lost one shows.
  AddSampleTrack(song, "Twenty letters, this",
                 {{StreamTrackNumber, 2},
                  {StreamMute, false},
                  {StreamChannel, 9},
                  {StreamKeyOffset, -2},
                  {StreamVelOffset, 5},
                  {StreamPort, 1},
                  {StreamPatch, 40},
                  {StreamLoopCount, 3},
                  {StreamTimeOffset, -40'000},
                  {StreamPan, 64}},
                 {EventRecord::Make(0x010203, 0x99, 60, 100, 0x0405)});
  // One event for each channel message from 0x90 to 0xE0, on channels 0 to 5, then a system
  // exclusive event with 200, the number of the second bank below, and a text.
  AddSampleTrack(song, "", {{StreamArchive, true}},
                 {EventRecord::Make(1, 0x90, 60, 100, 2), EventRecord::Make(2, 0xA1, 3, 4),
                  EventRecord::Make(3, 0xB2, 5, 6), EventRecord::Make(4, 0xC3, 7),
                  EventRecord::Make(5, 0xD4, 8), EventRecord::Make(6, 0xE5, 9, 10),
                  EventRecord::Make(7, kSysxStart, 200), TextKind::Event(text_kind, 8, "Hi")});

  const HSYSX reset = AddBank(song, 63);
  SEQSETSYSXBANKNAME(reset, "GM");
  SEQSETSYSXBANKPARAM(reset, BankAutoSend, true);
  SEQSETSYSXBANKPARAM(AddBank(song, 200), BankPort, 2);
  return song;
}

}  // namespace test
