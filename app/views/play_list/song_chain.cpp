/*
 * Moves the two marks of a play list along as songs begin and end, and keeps the next song loaded.
 * Beginning sets the marks and loads the following song. From there, either the engine goes over
 * to a loaded song without delay and reports it, or the song ends and the delay is waited out here
 * before the transport is started again. In both cases the loaded song becomes the document first,
 * and only then do the marks advance.
 */
#include "app/views/play_list/song_chain.h"

#include <chrono>
#include <thread>

#include <QScopedValueRollback>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/progress.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/frame/frame.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {

SongChain::SongChain(Shell& shell, View& view, PlayList& list)
    : shell_(shell), view_(view), list_(list) {}

// ---- The first song

bool SongChain::OpensAnotherSong(int index) {
  return !skip_next_begin_ && list_.IsSong(index) &&
         shell_.files.ResolveSongPath(list_[index].song) != shell_.document.DocumentPath();
}

bool SongChain::MayBegin(int index) {
  return !OpensAnotherSong(index) || shell_.files.OfferToSave();
}

void SongChain::Begin(int index) {
  // This start came from the chain itself, which has installed the song and moves the marks
  // afterwards.
  if (skip_next_begin_) return;
  ReleaseEntrySong();
  if (OpensAnotherSong(index)) {
    const QScopedValueRollback unasked(shell_.settings.ask_sysx_auto_send, false);
    OpenSong(index);
  }
  SEQSETPLAYINGSEQ(shell_.document.CurrentSequence());
  // Advancing turns this into the playing mark: from 2, song 2 plays and 3 is next. From the end
  // line both stay there, and the document plays alone.
  list_.next_song_index = index;
  Advance();
}

void SongChain::OpenSong(int index) {
  const QScopedValueRollback opening(opening_, true);
  shell_.files.OpenDocumentFile(list_[index].song);
}

// ---- The next song

void SongChain::Advance() {
  list_.playing_index = list_.next_song_index;
  if (list_.IsSong(list_.next_song_index)) ++list_.next_song_index;
  PreloadNextSong();
}

void SongChain::PreloadNextSong() {
  // Released first, so a failed load leaves no earlier song behind to be played.
  ReleaseEntrySong();
  if (!list_.IsSong(list_.next_song_index)) return;
  {
    const WaitCursor hourglass;
    standby_path_ = shell_.files.ResolveSongPath(list_[list_.next_song_index].song);
    standby_ = OwnedSequence(LoadSongFile(standby_path_));
  }
  if (!standby_) return on_load_failed();
  SEQREWIND(standby_);
  ArmStandby();
  on_progress();
}

void SongChain::ArmStandby() {
  // The entry is looked up only with a song loaded, since the next mark may be on the end line.
  const bool chains = standby_ && list_[list_.next_song_index].delay == kNoDelay;
  SEQSETSTANDBYSEQ(chains ? HSEQ{standby_} : 0);
}

void SongChain::ReleaseEntrySong() {
  // The engine must let go of the sequence before it is destroyed.
  SEQSETSTANDBYSEQ(0);
  standby_ = OwnedSequence();
  on_progress();
}

void SongChain::InstallNextSong() {
  // Open dialogs and unfinished drags may refer to the old document, so they end before it is
  // replaced.
  shell_.frame.CancelOwnedDialogs();
  shell_.frame.EndFrameModal();
  shell_.views.CancelModes();
  shell_.views.BroadcastViewNotify({ChangeCode::DocumentClosing});

  const QScopedValueRollback opening(opening_, true);
  SEQDESTROYSEQ(shell_.files.SetDocumentSequence(standby_.Release(), standby_path_));
  shell_.files.UpdateFileStats(SongFiles::StatsMode::Opened);
}

void SongChain::OnSwitchedToStandby() {
  if (standby_) InstallNextSong();
  Advance();
}

bool SongChain::GoOnAfterEnd() {
  const int delay = standby_ ? list_[list_.next_song_index].delay : kNoDelay;
  if (delay == kNoDelay) return false;
  InstallNextSong();
  shell_.hooks.send_auto_sysx(/*ask=*/false);
  shell_.transport.UpdatePatchCache();
  if (!WaitForTurn(delay)) return false;

  const QScopedValueRollback own_start(skip_next_begin_, true);
  // After a failed start the transport has stopped the list already.
  if (shell_.transport.StartPlayback()) Advance();
  return true;
}

bool SongChain::WaitForTurn(int delay) {
  if (delay != kWaitForKey) return CountDown(delay);
  return AskOkCancel("Start next song", {.help = HelpFor(view_.Kind().command), .owner = &view_});
}

bool SongChain::CountDown(int seconds) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds kStep(5);
  const Clock::time_point start = Clock::now();
  const Clock::duration total = std::chrono::seconds(seconds);
  ProgressBox box(shell_, QString("Wait %1 seconds").arg(seconds), ProgressBox::Cancel::Allowed);
  // Time comes from the clock and not from counting steps, so slow updates do not stretch the
  // wait. Three seconds make 600 steps in the box.
  for (Clock::duration passed{}; passed < total; passed = Clock::now() - start) {
    if (!box.ProgressUpdate(passed / kStep, total / kStep)) return false;
    std::this_thread::sleep_for(kStep);
  }
  return true;
}

void SongChain::Stop() {
  // The marks go first, since the release reports progress and the view then draws them.
  list_.playing_index = list_.next_song_index = list_.EndLine();
  ReleaseEntrySong();
}

}  // namespace lumarok
