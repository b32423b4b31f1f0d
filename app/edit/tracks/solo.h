#pragma once

#include <array>
#include <optional>

#include "app/shell/document/document.h"
#include "app/shell/shell.h"
#include "app/shell/view/view_notify.h"

namespace lumarok {

// Plays one track alone by muting the others, and remembers how they were. It adds the rows of Solo
// and Un-Solo, follows the tracks when they get other numbers, and ends with the song.
class Solo final : ChangeListener {
 public:
  explicit Solo(Shell& shell);
  ~Solo();

 private:
  void SoloCurrentTrack();
  void UnsoloTracks();
  void SetMute(int track, bool mute);
  void OnChange(const ViewNotify& change) override;

  Shell& shell_;
  std::optional<int> solo_track_index_;
  std::array<bool, kTrackCount> solo_mute_bits_ = {};  // From before the first Solo.
};

}  // namespace lumarok
