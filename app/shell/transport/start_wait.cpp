/*
 * Runs engine calls that may have to wait, and shows a box that lets the user cancel. WithWaitBox
 * makes a box, publishes it in current_box for the length of one call, and takes it back
 * afterwards. Meanwhile the engine reports its stage of waiting to PlayStartWaitProc, which passes
 * it to that box and turns the box's state into the answer that ends or continues the wait.
 */
#include "app/shell/transport/start_wait.h"

#include <algorithm>
#include <climits>

#include <QScopedValueRollback>

#include <qezseq.h>

#include "app/shell/dialogs/progress.h"
#include "app/shell/document/document.h"
#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

constexpr char kSmpteCaption[] = "SMPTE/MTC Sync";

QString WaitingForSmpteText(uint16_t fps) {
  constexpr uint16_t kFilmFps = 24;
  constexpr uint16_t kPalFps = 25;
  switch (fps) {
    case kFilmFps:
      return "Waiting for 24 Frame SMPTE/MTC";
    case kPalFps:
      return "Waiting for 25 Frame SMPTE/MTC";
    case kDropFrameFps:
      return "Waiting for 30 Drop-frame SMPTE/MTC";
    // Any rate that is not 24, 25 or the drop-frame code is announced as 30 nondrop.
    default:
      return "Waiting for 30 Frame (Nondrop) SMPTE/MTC";
  }
}

// Each argument packs two numbers, the larger unit in the high byte: 0x0A1E as hours_minutes is 10
// hours and 30 minutes.
QString ChasingText(uint16_t hours_minutes, uint16_t seconds_frames) {
  const std::string time = HmsfText(hours_minutes >> CHAR_BIT, hours_minutes & UINT8_MAX,
                                    seconds_frames >> CHAR_BIT, seconds_frames & UINT8_MAX);
  return QString("Chasing to %1.").arg(QString::fromStdString(time));
}

// Until its first tick the engine counts the first beat among those still to come.
QString CountInText(const Document& document, int beats_to_come) {
  const int beats = document.Param(SequenceParam::MetroCountIn) *
                    BeatsOf(SEQGETMETER(document.CurrentSequence(), document.Now()));
  // With 8 beats in all, a first report of 8 gives min(9, 8) = 8, the next of 7 gives 8 again, and
  // 0 gives 1. Without the limit the count would open at 9.
  return QString::number(std::min(beats_to_come + 1, beats));
}

class WaitBox {
 public:
  explicit WaitBox(Shell& shell) : document_(shell.document), box_(shell) {}

  OngoingProcessBox::State Show(StartWait code, uint16_t a, uint16_t b) {
    switch (code) {
      case StartWait::CountIn:
        // A beat reported again only keeps the box alive, without building the text anew.
        // beat_shown_ starts empty, so the first report is shown whatever its number.
        if (beat_shown_ == a) break;
        beat_shown_ = a;
        return box_.OngoingProcessUpdate("Count-in", CountInText(document_, a));
      case StartWait::ForMidiClock:
        return box_.OngoingProcessUpdate("MIDI Sync", "Waiting for MIDI Sync");
      case StartWait::ForSmpte:
        return box_.OngoingProcessUpdate(
            kSmpteCaption, WaitingForSmpteText(SEQGETFPS(document_.CurrentSequence())));
      case StartWait::Chasing:
        // For this code b holds hours and minutes and a holds seconds and frames, hence the
        // reversed order.
        return box_.OngoingProcessUpdate(kSmpteCaption, ChasingText(b, a));
      case StartWait::KeepAlive:
        break;
    }
    return box_.KeepAlive();
  }

 private:
  const Document& document_;
  OngoingProcessBox box_;
  std::optional<uint16_t> beat_shown_;
};

// The engine gives its wait procedure no context.
WaitBox* current_box = nullptr;

// Answers 1 to give up the wait and 0 to go on; with a box at hand, only Cancelled gives up.
uint16_t PlayStartWaitProc(StartWait code, uint16_t a, uint16_t b) {
  // A script can call the engine with no box at hand, and nothing could then end the wait.
  return !current_box || current_box->Show(code, a, b) == OngoingProcessBox::State::Cancelled;
}

}  // namespace

void WithWaitBox(Shell& shell, const std::function<void()>& call) {
  WaitBox box(shell);
  // Declared after the box and so destroyed before it: current_box never points to a dead box,
  // even if the call throws. A nested use gets the outer box back.
  const QScopedValueRollback in_use(current_box, &box);
  call();
}

std::optional<uint32_t> StartWithWaitBox(Shell& shell) {
  std::optional<uint32_t> start;
  WithWaitBox(shell, [&] {
    uint32_t position = 0;
    // The position is taken over only on success, so an empty answer stays distinct from a start
    // at 0.
    if (SEQSTART(PlayStartWaitProc, &position)) start = position;
  });
  return start;
}

}  // namespace lumarok
