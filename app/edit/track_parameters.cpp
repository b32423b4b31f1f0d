/*
 * Sets one parameter on the streams of one or several tracks and records the matching script line.
 * The public setters share a few helpers: the line is recorded first, then Targets turns the track
 * number into streams, and each stream gets the value. Parameters that matter to MIDI thru take a
 * longer way, which ends by handing the current track's stream to the transport.
 */
#include "app/edit/track_parameters.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/shell/commands/command_recorder.h"
#include "app/shell/document/document.h"
#include "app/shell/transport/transport.h"

namespace lumarok {
namespace {

std::vector<HSTREAM> Targets(Document& document, int track) {
  if (track != kAllTracks) return {document.EnsureStream(track)};
  std::vector<HSTREAM> streams;
  for (const int number : document.TracksToEdit()) streams.push_back(document.StreamOf(number));
  return streams;
}

void Record(const Shell& shell, std::string_view command, int value, int track) {
  // Pan 64 for track 2 is recorded as "(TrackPan 64 2)". The value and the track are written just
  // as the setter got them.
  shell.recorder.RecordCommand(fmt::format("({} {} {})", command, value, track));
}

void SetNumber(Shell& shell, std::string_view command, StreamParam id, int value, int track) {
  Record(shell, command, value, track);
  for (const HSTREAM stream : Targets(shell.document, track)) SEQSETSTREAMPARAM(stream, id, value);
}

// For the parameters that MIDI thru takes from the current track.
void SetThruNumber(Shell& shell, std::string_view command, StreamParam id, int value, int track) {
  SetNumber(shell, command, id, value, track);
  const int current = shell.document.current_track;
  // kAllTracks counts too, because the current track is among its targets. A change to some other
  // track leaves thru alone.
  if (track == kAllTracks || track == current) {
    shell.transport.ThruFollowsTrack(shell.document.StreamOf(current));
  }
}

void SetFlag(Document& document, StreamParam id, bool toggle, bool on, int track) {
  for (const HSTREAM stream : Targets(document, track)) {
    // Each stream flips from its own state, so a mixed selection stays mixed. `on` has no effect
    // then.
    SEQSETSTREAMPARAM(stream, id, toggle ? !SEQGETSTREAMPARAM(stream, id) : on);
  }
}

}  // namespace

void SetTrackActive(Shell& shell, int active, int track) {
  Record(shell, "TrackActive", active, track);
  // The engine keeps the opposite flag: active 1 is stored as mute 0. With kToggle the negated
  // value is passed but not used.
  SetFlag(shell.document, StreamMute, active == kToggle, !active, track);
}

void SetTrackArchive(Shell& shell, int archived, int track) {
  Record(shell, "TrackArchive", archived, track);
  SetFlag(shell.document, StreamArchive, archived == kToggle, archived, track);
}

void SetTrackName(Shell& shell, std::string_view name, int track) {
  // Cut before recording, so that the script line holds the same text as the streams. The copy
  // also ends in the null that a string_view need not have.
  const std::string kept(name.substr(0, kMaxStreamName));
  shell.recorder.RecordWithText("TrackName", kept, fmt::format(" {}", track));
  for (const HSTREAM stream : Targets(shell.document, track))
    SEQSETSTREAMNAME(stream, kept.c_str());
}

void SetTrackLoop(Shell& shell, int count, int track) {
  SetNumber(shell, "TrackLoop", StreamLoopCount, count, track);
}

void SetTrackTimePlus(Shell& shell, int ticks, int track) {
  SetNumber(shell, "TrackTime+", StreamTimeOffset, ticks, track);
}

void SetTrackKeyPlus(Shell& shell, int semitones, int track) {
  SetThruNumber(shell, "TrackKey+", StreamKeyOffset, semitones, track);
}

void SetTrackVelPlus(Shell& shell, int amount, int track) {
  SetThruNumber(shell, "TrackVel+", StreamVelOffset, amount, track);
}

void SetTrackPort(Shell& shell, int port, int track) {
  SetThruNumber(shell, "TrackPort", StreamPort, port, track);
}

void SetTrackChannel(Shell& shell, int channel, int track) {
  SetThruNumber(shell, "TrackChannel", StreamChannel, channel, track);
}

void SetTrackPatch(Shell& shell, int patch, int track) {
  SetNumber(shell, "TrackPatch", StreamPatch, patch, track);
}

void SetTrackVolume(Shell& shell, int volume, int track) {
  SetNumber(shell, "TrackVolume", StreamVolume, volume, track);
}

void SetTrackPan(Shell& shell, int pan, int track) {
  SetNumber(shell, "TrackPan", StreamPan, pan, track);
}

}  // namespace lumarok
