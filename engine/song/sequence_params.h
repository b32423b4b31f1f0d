#pragma once

#include <cstdint>

#include <qezseq.h>

namespace qez {

struct ThruParams {
  int8_t mode = kThruAutomatic;
  int8_t port = 0;
  int8_t channel = -1;
  int8_t key_offset = 0;
  int8_t velocity_offset = 0;
};

struct MetronomeParams {
  bool while_playing = false;
  bool while_recording = true;
  bool accent = true;
  uint8_t count_in = 1;  // Measures.
  uint8_t port = 0;
  uint8_t channel = 9;
  uint8_t key = 42;
  uint8_t velocity = 110;
  uint8_t duration = 1;  // MIDI clocks.
};

// The SequenceParam values that belong to one sequence. Bytes are stored as they are given.
struct SequenceParams {
  bool search_back = false;
  bool zero_controllers = false;
  bool chase_pending = true;
  bool send_song_position = true;
  bool send_continue = true;
  bool sync_out = false;
  uint16_t spp_locate_delay = 0;

  ThruParams thru;
  MetronomeParams metronome;

  bool stop_at_enabled = false;
  bool rewind_to_enabled = false;
  bool auto_restart = false;
  uint32_t rewind_to_time = 0;
  uint32_t stop_at_time = 0;

  uint8_t record_filter_mask = kDefaultRecordFilter;
  uint16_t record_channels = 0xFFFF;

  bool media_player_mark = false;
  bool midi_file_format_1 = true;

  // False for an id that is not kept here. The thru port is taken modulo `open_outputs`.
  bool Set(SequenceParam id, int32_t value, int open_outputs);
  int32_t Get(SequenceParam id) const;
};

}  // namespace qez
