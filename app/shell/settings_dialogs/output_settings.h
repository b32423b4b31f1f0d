#pragma once

#include "app/shell/shell.h"

namespace lumarok {

// Port, channel, key and velocity are also those of MIDI Thru.
enum MetronomeControl : int {
  kMetroPlaybackCheck = 4112,
  kMetroRecordingCheck,
  kMetroAccentCheck,
  kMetroCountInField,
  kOutputPortField,
  kOutputChannelField,
  kOutputKeyField,
  kOutputVelocityField,
  kMetroDurationField,
  kMetroSpeakerCheck = 5776,
};

enum MidiThruControl : int {
  kThruNoneRadio = 4368,
  kThruManualRadio,
  kThruAutoRadio,
  kLocalOnPortField = 5776,
};

enum MidiOutControl : int {
  kSyncOutCheck = 2320,
  kNeverContinueCheck,
  kSendSppCheck,
  kLocateDelayField,
  kZeroControllersCheck,
  kSearchBackCheck,
};

// Metronome, MIDI Thru and MIDI Out: what is sent besides the song.
void AddOutputSettings(Shell& shell);

}  // namespace lumarok
