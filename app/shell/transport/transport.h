#pragma once

#include <optional>

#include <qezseq.h>

#include "app/shell/shell.h"

namespace lumarok {

// Playing and recording the document. It adds the Realtime menu's rows, except Step Record.
// Changes of its state reach listeners as ChangeCode::TransportState.
class Transport {
 public:
  explicit Transport(Shell& shell);

  bool StartPlayback();
  // With a controller, the take replaces only that controller's events.
  bool StartRecording(int track, std::optional<int> controller = std::nullopt);
  void PunchOut();
  // Merges the takes. False when it was not playing.
  bool StopPlayback();
  // Called often while playing.
  void TransportIdle();
  // Ends the playing song at once, as if it had reached its end.
  void SwitchToStandby();

  void TogglePlay();
  void ToggleRecord();
  // With Shift held and the shuttle's Restart on, plays from there.
  void RewindCommand();
  // Flips Settings::sound_on_sound for good, unless a recording runs.
  void OverwriteModeCommand();

  void ThruFollowsTrack(HSTREAM stream);
  void RetargetRecording(int track);
  void UpdatePatchCache();

  // Close the frame when the song ends by itself unchanged. Any stop takes that back.
  void SetPlayAndExit() { play_and_exit_ = true; }

 private:
  // What keeps a track from being heard while it is overwritten, and the value to put back.
  struct Silencing {
    HSTREAM stream;
    StreamParam param;
    int32_t previous;
  };

  // Every start is these two. The first can be refused; the second answers the position it started
  // from.
  bool PrepareStart();
  std::optional<uint32_t> StartEngine();
  bool Start();

  void BeginOverwrite(int track, std::optional<int> controller);
  void LiftSilencing();
  void Disarm();
  void FinishTake();

  void OnPlaybackEnded();
  void RewindForShuttle();
  // `ended_at_once`: the playback that has just ended did not move from where it started.
  bool ShuttleRestarts(bool ended_at_once) const;
  void ShowTransportState();

  Shell& shell_;
  uint32_t started_at_ = 0;
  std::optional<Silencing> silencing_;
  bool overwriting_one_controller_ = false;  // Overwrite mode is on for this take only.
  bool play_and_exit_ = false;
};

}  // namespace lumarok
