/*
 * Builds the main window around the shared shell objects and carries it from its first showing to
 * the end of the session. A close passes through closeEvent, which asks QueryEndSession and then
 * runs EndSession; `ended_` lets that happen once, and afterwards IsBlocked refuses drops. A
 * frame-modal window runs in a nested event loop, and the pointer to that loop doubles as the flag
 * for the state. Dropped files are accepted at once but opened from a later event, so the state is
 * tested again there.
 */
#include "app/shell/frame/frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSessionManager>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include "app/shell/controls/icons.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/key_router.h"
#include "app/shell/frame/menu_bar.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/placement.h"
#include "app/shell/view/view_manager.h"
#include "platform/wait_until.h"

namespace lumarok {
namespace {

constexpr char kPlacementKey[] = "Main Window";
// Room for the title bar and the border, whose size is not known before the window is shown.
constexpr QMargins kDecorations(8, 40, 8, 8);
// How long the window manager may take to put a new window on the screen.
constexpr std::chrono::milliseconds kShowPatience{500};

// The strip along the bottom, which holds the status line a character in from either side.
class StatusArea : public QStatusBar {
 public:
  StatusArea(QWidget& line, int inset) : line_(line), inset_(inset) {
    setSizeGripEnabled(false);
    line.setParent(this);
    setFixedHeight(line.height() * 5 / 4);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QStatusBar::resizeEvent(event);
    line_.setGeometry(inset_, (height() - line_.height()) / 2, width() - 2 * inset_,
                      line_.height());
  }

 private:
  QWidget& line_;
  const int inset_;
};

// Leaves out URLs that are no local files, so a drag of web links alone gives an empty list, which
// dragEnterEvent refuses.
QStringList LocalFiles(const QMimeData& data) {
  QStringList files;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) files.append(url.toLocalFile());
  }
  return files;
}

}  // namespace

Frame::Frame(Shell& shell)
    : shell_(shell), client_area_(new QStackedWidget), keys_(std::make_unique<KeyRouter>(shell)) {
  setObjectName("QuorvaneMDIFrame");
  setWindowIcon(LoadIcon("Lumarok"));
  setAcceptDrops(true);
  setContextMenuPolicy(Qt::NoContextMenu);  // Qt's own would offer to hide the control bar.
  setMenuBar(new MenuBar(shell));
  client_area_->addWidget(shell.views.MdiClient());
  setCentralWidget(client_area_);
  setStatusBar(new StatusArea(*shell.status.Widget(), shell.fonts.char_width));

  shell.document.on_caption_changed = [this] { UpdateFrameTitle(); };
  UpdateFrameTitle();
  shell.commands.Add({CommandId::Exit, When::Stopped, [this] {
                        // Queued, so that the command's handler has returned before the questions
                        // and the shutdown begin.
                        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
                      }});

  // The user logs out.
  connect(qApp, &QApplication::commitDataRequest, this, [this](QSessionManager& session) {
    // Questions are possible only if the session manager allows them. A song that plays or a
    // Cancel by the user then stops the logout.
    if (session.allowsInteraction() && !QueryEndSession()) session.cancel();
  });
  connect(qApp, &QApplication::saveStateRequest, this,
          [](QSessionManager& session) { session.setRestartHint(QSessionManager::RestartNever); });
}

Frame::~Frame() {
  // The old callback holds `this`. One that does nothing replaces it, so a later change of caption
  // cannot reach a destroyed frame.
  shell_.document.on_caption_changed = [] {};
  shell_.status.Widget()->setParent(nullptr);  // The status line deletes it.
}

// ---- Caption and placement

void Frame::UpdateFrameTitle() {
  const Document& document = shell_.document;
  QString name = document.DocumentName();
  name.replace("[*]", "[*][*]");  // Qt would take it for its placeholder.
  setWindowTitle(LoadString(StringId::ProductTitle) + " - " + name +
                 (document.ChangeCount() ? '*' : ' '));
}

// UpdateFrameTitle sets the title from within this event. That does not go on for ever, because Qt
// sends no further event for a title that stays the same.
void Frame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A maximised view writes a caption of its own, and later brings back one that is out of date.
  if (event->type() == QEvent::WindowTitleChange) UpdateFrameTitle();
}

void Frame::ShowAtStart(bool minimized) {
  // Used for a minimized start, without a saved placement and for a lost screen. A free area of
  // 1920 by 1040 at the origin gives 1904 by 992 at (8, 40).
  const WindowPlacement desktop = {.rect = screen()->availableGeometry() - kDecorations};
  const auto saved = ParseWindowPlacement(shell_.settings, kPlacementKey, desktop);
  WindowPlacement placement = minimized ? desktop : saved.value_or(desktop);
  // Its screen may have gone.
  if (!QApplication::screenAt(placement.rect.center())) placement.rect = desktop.rect;
  // The limit is the size of all screens together, so a window that spans two of them keeps its
  // width.
  placement.rect.setSize(placement.rect.size().boundedTo(screen()->virtualSize()));
  setGeometry(placement.rect);

  if (minimized || IsMinimized(placement.state)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    showMinimized();
  } else if (placement.state == ShowState::Maximized) {
    showMaximized();
  } else {
    show();
  }
}

void Frame::PaintBeforeWork() {
  // Such a window is not exposed, and the wait would use up all of its patience for nothing.
  if (isHidden() || isMinimized()) return;
  // The events handled below may include timers and queued calls; while this is set, IsBlocked
  // holds them off the song.
  const QScopedValueRollback blocked(busy, true);
  platform::WaitUntil(kShowPatience, [this] {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return windowHandle() && windowHandle()->isExposed();
  });
  // An exposed window need not be painted yet, so one more round handles what is still waiting.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Frame::SavePlacement() const {
  // A hidden or minimized frame leaves the placement saved earlier as it is. For a maximized one
  // normalGeometry() is the place it returns to when restored.
  if (isHidden() || isMinimized()) return;
  const ShowState state = isMaximized() ? ShowState::Maximized : ShowState::Normal;
  SaveWindowPlacement(shell_.settings, kPlacementKey, {state, normalGeometry()});
}

// ---- Modal states

void Frame::RunFrameModal(QWidget& window) {
  // There is room for one loop only, so a second call returns without showing its window.
  if (FrameModalActive()) return;
  // A guarded pointer, since the widget may be deleted while the loop below runs.
  const QPointer focus = focusWidget();
  QWidgetList hidden = {menuBar()};
  for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
    // Bars that are already hidden stay off the list, or they would appear when the window closes.
    if (!bar->isHidden()) hidden.append(bar);
  }
  for (QWidget* widget : hidden) widget->hide();
  client_area_->setCurrentIndex(client_area_->addWidget(&window));
  window.setFocus();

  QEventLoop loop;
  modal_loop_ = &loop;
  loop.exec();
  modal_loop_ = nullptr;

  client_area_->removeWidget(&window);
  // The stack became the parent in addWidget and remains so after removeWidget. Without this the
  // frame would delete a window that belongs to the caller.
  window.setParent(nullptr);
  if (ended_) return;
  for (QWidget* widget : hidden) widget->show();
  if (focus) focus->setFocus();
}

void Frame::EndFrameModal() {
  if (modal_loop_) modal_loop_->quit();
}

bool Frame::IsBlocked() const {
  return ended_ || busy || FrameModalActive() || QApplication::activeModalWidget();
}

void Frame::CancelOwnedDialogs() {
  CloseMenus();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    // Modeless dialogs stay. The code that waits in a dialog's exec() goes on only after this
    // function has returned.
    if (dialog && dialog->isVisible() && dialog->isModal()) dialog->reject();
  }
}

void Frame::CloseMenus() {
  // Closes nested pop-ups from the innermost outwards. One that refuses to close ends the loop,
  // which would otherwise never stop.
  for (QWidget* popup; (popup = QApplication::activePopupWidget()) && popup->close();) {
  }
  menuBar()->setActiveAction(nullptr);
}

bool Frame::ScrollLockOn() const {
  return keys_->ScrollLockOn();
}

// ---- The end

bool Frame::QueryEndSession() {
  if (shell_.document.playing || FrameModalActive()) return false;
  shell_.views.CancelModes();
  // The views are asked first, and the offer to save comes only if they agree.
  return shell_.views.QueryEndSession() && shell_.files.OfferToSave();
}

void Frame::closeEvent(QCloseEvent* event) {
  event->setAccepted(ended_ || QueryEndSession());
  if (event->isAccepted()) EndSession();
}

void Frame::EndSession() {
  // The flag is set before the other steps, so a call that comes back here during them returns at
  // once.
  if (std::exchange(ended_, true)) return;
  CancelOwnedDialogs();
  EndFrameModal();
  shell_.transport.StopPlayback();
  SEQSETMIDIMACRO(0, kNoShiftKey);
  shell_.views.SaveOpenViews();
  // Must come before hide(), since a hidden frame saves no placement.
  SavePlacement();
  hide();
  if (on_ended) on_ended();
}

// ---- Dropped files

void Frame::dragEnterEvent(QDragEnterEvent* event) {
  if (IsBlocked() || LocalFiles(*event->mimeData()).isEmpty()) return event->ignore();
  event->setDropAction(Qt::CopyAction);  // After a move its source would delete the file.
  event->accept();
}

void Frame::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // Later, so that the program it came from does not wait for our questions.
  QMetaObject::invokeMethod(
      this, [this, files = LocalFiles(*event->mimeData())] { OpenDroppedFiles(files); },
      Qt::QueuedConnection);
}

void Frame::OpenDroppedFiles(const QStringList& files) {
  // A dialog may have opened or the session ended since the drop was accepted.
  if (IsBlocked() || files.isEmpty()) return MessageBeep();
  if (files.size() > 1) return ErrorBox("Can accept only one file at a time");
  shell_.views.CancelModes();
  // Playback resumes only with the new song; after a Cancel or a failed opening it stays stopped.
  const bool was_playing = shell_.transport.StopPlayback();
  if (!shell_.files.OfferToSave()) return;
  if (shell_.files.OpenDocumentFile(ToPath(files.front())) && was_playing) {
    shell_.transport.StartPlayback();
  }
}

}  // namespace lumarok
