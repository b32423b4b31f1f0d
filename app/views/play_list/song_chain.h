#pragma once

#include <filesystem>
#include <functional>

#include "app/edit/owned_sequence.h"
#include "app/shell/shell.h"
#include "app/views/play_list/play_list.h"

namespace lumarok {

class View;

// Takes the transport through a play list: it keeps the next song loaded, and makes that the
// document when its turn comes.
class SongChain {
 public:
  // `view` owns the questions.
  SongChain(Shell& shell, View& view, PlayList& list);

  // The list's marks have moved, or the next song is or is no longer loaded.
  std::function<void()> on_progress = [] {};
  std::function<void()> on_load_failed = [] {};

  bool IsNextSongLoaded() const { return standby_ != 0; }
  // True while the new document is one that the list has brought.
  bool DocumentFromPlayList() const { return opening_; }

  // False when starting at `index` would drop changes that the user wants to keep.
  bool MayBegin(int index);
  void Begin(int index);
  void OnSwitchedToStandby();
  // Starts the next song after its delay. False when the list stops here.
  bool GoOnAfterEnd();
  // Marks no song any more.
  void Stop();

  void OpenSong(int index);
  void PreloadNextSong();
  // The engine chains to the loaded song by itself only when that has no delay.
  void ArmStandby();
  void ReleaseEntrySong();

 private:
  bool OpensAnotherSong(int index);
  void InstallNextSong();
  void Advance();
  bool WaitForTurn(int delay);
  bool CountDown(int seconds);

  Shell& shell_;
  View& view_;
  PlayList& list_;
  OwnedSequence standby_;  // The next song, and never any other.
  // Where it was found. By its turn, a bare name may stand for a file in another directory.
  std::filesystem::path standby_path_;
  bool skip_next_begin_ = false;
  bool opening_ = false;
};

}  // namespace lumarok
