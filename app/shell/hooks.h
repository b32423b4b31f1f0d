#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include <QString>

#include <qezseq.h>

namespace lumarok {

// What the transport tells the play list.
enum class TransportStep { Begin, Started, SwitchedToStandby, Ended, Stopped };

// An entry of the meter/key map.
struct MeterChange {
  uint16_t measure = 1;
  MeterWord meter = kCommonTime;
  int key = 0;  // Sharps, or flats when negative.
};

// What the shell needs from the modules above it. Start-up fills these in.
struct Hooks {
  struct {
    std::function<void()> discard = [] {};
    // Before takes are merged. False when the user would rather not go on without undo.
    std::function<bool(const QString& name)> save_all_tracks = [](const QString&) { return true; };
    // Before a change that cannot be taken back. The same answer.
    std::function<bool()> ask_to_go_on_without = [] { return true; };
  } undo;

  struct {
    std::function<bool()> has_data = [] { return false; };
    // Takes over a loaded song in place of what the buffer held; 0 just empties it.
    std::function<void(HSEQ sequence)> replace = [](HSEQ sequence) { SEQDESTROYSEQ(sequence); };
    // The buffer as a song, its streams numbered by their slots. It stays the buffer's.
    std::function<HSEQ()> as_song = []() -> HSEQ { return 0; };
    std::function<void(uint16_t ppq)> set_ppq = [](uint16_t) {};
  } scrap;

  // For the DOS view keys. The last two open a view at its fixed place.
  struct {
    std::function<void()> focus_track_pane = [] {};
    std::function<void()> focus_measure_pane = [] {};
    std::function<void()> open_event_list = [] {};
    std::function<void()> open_piano_roll = [] {};
  } dos_views;

  // True when the play list is on and so decides what is played.
  std::function<bool(TransportStep step)> play_list = [](TransportStep) { return false; };
  // False when the play list would open another song, and the user would rather keep this one.
  std::function<bool()> may_start = [] { return true; };
  // Sends the song's auto-send banks, after a question when `ask` is set.
  std::function<void(bool ask)> send_auto_sysx = [](bool) {};
  // For a key binding. A name without a directory is looked for among the RUX files.
  std::function<void(const std::filesystem::path& name)> run_rux_file = [](const auto&) {};

  // The Current Meter/Key dialog, with its measure fixed. Answers what was entered, or nothing.
  std::function<std::optional<MeterChange>(const MeterChange& change)> run_meter_change_dialog =
      [](const MeterChange&) { return std::nullopt; };
};

}  // namespace lumarok
