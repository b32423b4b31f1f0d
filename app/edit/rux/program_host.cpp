#include "app/edit/rux/program_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include "app/edit/rux/core/rux_error.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/frame/frame.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr std::chrono::milliseconds kEscapeCheckPeriod{50};

// While it lives the user can start nothing, and Escape is noted. Releases pass, so that no key or
// button is left pressed.
class InputTrap : public QObject {
 public:
  InputTrap() { qApp->installEventFilter(this); }

  bool SawEscape() const { return saw_escape_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // A box that has come up meanwhile has to be answered.
    if (QApplication::activeModalWidget() != dialog_at_start_) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) saw_escape_ = true;
        return true;
      case QEvent::ShortcutOverride:
        event->accept();
        return true;
      case QEvent::Close:
      case QEvent::ContextMenu:
      case QEvent::Drop:
      case QEvent::InputMethod:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonPress:
      case QEvent::Wheel:
        event->ignore();
        return true;
      default:
        return false;
    }
  }

 private:
  const QWidget* const dialog_at_start_ = QApplication::activeModalWidget();
  bool saw_escape_ = false;
};

// The keyboard is seen only by handling events. So the windows repaint and playback goes on too.
bool WasEscapePressed(Frame& frame) {
  const QScopedValueRollback busy(frame.busy, true);
  InputTrap trap;
  QApplication::processEvents();
  return trap.SawEscape();
}

}  // namespace

uint16_t ProgramHost::Timebase() const {
  return shell_.document.Ppq();
}

uint32_t ProgramHost::TimeOf(rux::SongTime which) const {
  switch (which) {
    case rux::SongTime::Now:
      return shell_.document.Now();
    case rux::SongTime::From:
      return shell_.document.from;
    case rux::SongTime::Thru:
      return shell_.document.thru;
    case rux::SongTime::End:
      break;
  }
  return shell_.document.End();
}

void ProgramHost::SetTime(rux::SongTime which, uint32_t tick) {
  Document& song = shell_.document;
  if (which == rux::SongTime::Now) {
    if (!song.playing) SEQSETNOW(song.CurrentSequence(), tick);
    return shell_.views.PollNow();
  }
  // The end that is set pushes the other one along.
  song.from = which == rux::SongTime::From ? tick : std::min(song.from, tick);
  song.thru = which == rux::SongTime::Thru ? tick : std::max(song.thru, tick);
  shell_.views.BroadcastViewNotify({ChangeCode::Selection});
}

void ProgramHost::CheckForEscape() {
  if (std::chrono::steady_clock::now() < next_check_) return;
  if (WasEscapePressed(shell_.frame)) {
    AppMessageBox({.caption = "", .buttons = BoxButtons::OkCancel, .owner = &shell_.frame});
    ThrowRuxError(rux::ErrorCode::Cancelled);
  }
  PutOffEscapeCheck();
}

void ProgramHost::PutOffEscapeCheck() {
  next_check_ = std::chrono::steady_clock::now() + kEscapeCheckPeriod;
}

}  // namespace lumarok
