#pragma once

#include <functional>
#include <memory>

#include <QMainWindow>

#include "app/shell/shell.h"

class QEventLoop;
class QKeyEvent;
class QStackedWidget;

namespace lumarok {

class KeyRouter;

// The program's one main window: menu bar, views and status line. The control bar docks to it as a
// tool bar does. It adds the row of the Exit command.
class Frame : public QMainWindow {
 public:
  explicit Frame(Shell& shell);
  ~Frame() override;

  // At its remembered place, or else filling the screen.
  void ShowAtStart(bool minimized);
  // Lets a frame that has just been shown get onto the screen and paint itself, before work that
  // handles no events: otherwise it would stay blank, and the status line unseen. The user's input
  // waits.
  void PaintBeforeWork();

  // Shows `window` in place of the menu, the views and the control bar until EndFrameModal. The
  // caller keeps the window.
  void RunFrameModal(QWidget& window);
  void EndFrameModal();
  bool FrameModalActive() const { return modal_loop_ != nullptr; }

  // True while a dialog, a progress box or a frame-modal window keeps the user from the frame.
  bool IsBlocked() const;
  // Ends every dialog and pop-up menu as Cancel would.
  void CancelOwnedDialogs();
  void CloseMenus();

  // While it is on, the views do not scroll after Now.
  bool ScrollLockOn() const;

  // Ends the program without a question: stops, saves the layout and hides. close() asks first.
  void EndSession();
  bool HasEnded() const { return ended_; }

  // Blocks the frame while an operation without a box of its own handles waiting events.
  bool busy = false;
  // Sees each key press before the accelerators and before any dialog does; true takes it.
  std::function<bool(const QKeyEvent&)> key_bindings;
  // Called whenever the program becomes the active one.
  std::function<void()> on_activated;
  std::function<void()> on_ended;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void UpdateFrameTitle();
  void SavePlacement() const;
  bool QueryEndSession();
  void OpenDroppedFiles(const QStringList& files);

  Shell& shell_;
  QStackedWidget* client_area_;
  std::unique_ptr<KeyRouter> keys_;
  QEventLoop* modal_loop_ = nullptr;
  bool ended_ = false;
};

}  // namespace lumarok
