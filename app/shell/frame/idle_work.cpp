#include "app/shell/frame/idle_work.h"

#include <chrono>

#include <QScopedValueRollback>

#include <qezseq.h>

#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/frame/frame.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr std::chrono::milliseconds kPollInterval{10};
constexpr std::chrono::seconds kAutoSaveInterval{5};

}  // namespace

IdleWork::IdleWork(Shell& shell) : shell_(shell) {
  poll_timer_.callOnTimeout([this] {
    // A timer is silent until its handler returns, and this one may show a dialog. Starting it
    // afresh keeps it going meanwhile.
    poll_timer_.start();
    Poll();
  });
  poll_timer_.start(kPollInterval);
  auto_save_timer_.callOnTimeout([this] { CheckAutoSave(); });
  auto_save_timer_.start(kAutoSaveInterval);
}

void IdleWork::Poll() {
  if (shell_.frame.HasEnded()) return;
  SEQDELIVERNOTES();
  shell_.views.PollNow();
  if (shell_.document.playing && !in_transport_) {
    const QScopedValueRollback busy(in_transport_, true);
    shell_.transport.TransportIdle();
  }

  if (!shell_.document.playing) {
    screen_saver_block_.reset();
  } else if (!screen_saver_block_) {
    screen_saver_block_.emplace();
  }
}

void IdleWork::CheckAutoSave() {
  // Behind a dialog a command may be half done.
  if (shell_.document.playing || shell_.frame.IsBlocked()) return;
  shell_.files.CheckAutoSave();
}

}  // namespace lumarok
