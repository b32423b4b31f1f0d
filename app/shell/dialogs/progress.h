#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <QString>

#include "app/shell/shell.h"

// These boxes open with an update and close with the object. They keep the user from the frame
// meanwhile, and their updates handle waiting events, so any view may repaint during one.
namespace lumarok {

enum ProgressControl : int { kPrintingText = 717, kProgressBar = 1308, kOngoingProcessText = 5776 };

class BusyDialog;

// An operation that is over within Settings::progress_delay shows no box and handles no events.
class ProgressBox {
 public:
  enum class Cancel { No, Allowed };

  ProgressBox(Shell& shell, QString caption, Cancel cancel = Cancel::No);
  ~ProgressBox();

  // False once the user has cancelled. Cheap enough to be called for every few events.
  bool ProgressUpdate(int64_t done, int64_t total);

 private:
  using Clock = std::chrono::steady_clock;

  void Open();

  Shell& shell_;
  const QString caption_;
  const Cancel cancel_;
  Clock::time_point next_look_;
  bool cancelled_ = false;
  std::unique_ptr<BusyDialog> dialog_;
};

class OngoingProcessBox {
 public:
  enum class State { Running, Done, Cancelled };
  enum class Buttons { Cancel, DoneAndCancel };

  explicit OngoingProcessBox(Shell& shell, Buttons buttons = Buttons::Cancel);
  ~OngoingProcessBox();

  State OngoingProcessUpdate(const QString& caption, const QString& text);
  // Only handles events and looks at the buttons.
  State KeepAlive();

 private:
  void Open(const QString& caption);

  Shell& shell_;
  const Buttons buttons_;
  State state_ = State::Running;
  std::unique_ptr<BusyDialog> dialog_;
};

class PrintingBox {
 public:
  explicit PrintingBox(Shell& shell);
  ~PrintingBox();

  // False once the user has cancelled.
  bool Update(const QString& text);

 private:
  std::unique_ptr<BusyDialog> dialog_;
};

}  // namespace lumarok
