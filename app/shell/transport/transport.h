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
  ~Transport();

  bool StartPlayback();
  // With a controller, the take replaces only that controller's events.
  bool StartRecording(int track, std::optional<int> controller = std::nullopt);
  void PunchOut();
  // Merges the takes. False when it was not playing.
  bool StopPlayback();
  // Called often while playing.
  void TransportIdle();

  void ThruFollowsTrack(HSTREAM stream);
  void RetargetRecording(int track);
  void UpdatePatchCache();

  // Close the frame when the song ends by itself unchanged. Any stop takes that back.
  void SetPlayAndExit();
};

}  // namespace lumarok
