/*
 * Sends and receives banks through the engine, which calls back with its progress while a transfer
 * runs. The callbacks carry no context, so a file-wide pointer leads each of them to the object
 * that shows the progress and turns the user's buttons into the answer for the engine. That object
 * must exist, and the pointer must be set, for as long as the engine call lasts. Both objects are
 * gone before an error is shown.
 */
#include "app/views/sysx/sysx_transfers.h"

#include <optional>
#include <utility>
#include <vector>

#include <QScopedValueRollback>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/progress.h"
#include "app/shell/document/document.h"
#include "app/shell/frame/status_line.h"
#include "app/views/sysx/dump_request_macro.h"

namespace lumarok {
namespace {

// ---- Sending

// Of the slots whose banks hold bytes, those that `wanted` accepts.
std::vector<int> SlotsToSend(const Document& document, auto wanted) {
  std::vector<int> slots;
  for (int slot = 0; slot < kMaxSysxBanks; ++slot) {
    // An empty bank would add nothing, so it is left out before `wanted` is asked.
    if (SEQGETSYSXBANKLEN(document.sysx_bank_slots[slot]) > 0 && wanted(slot))
      slots.push_back(slot);
  }
  return slots;
}

class Sending {
 public:
  Sending(Shell& shell, std::vector<int> slots)
      : shell_(shell),
        slots_(std::move(slots)),
        box_(shell, "Sysx Send", ProgressBox::Cancel::Allowed) {
    // Added up before anything is sent, so that the progress has a fixed end.
    for (const int slot : slots_) total_ += SEQGETSYSXBANKLEN(BankIn(slot));
  }
  // Clears the status line however the sending ended.
  ~Sending() { shell_.status.MsgLine(); }

  // False after a failure, which Cancel is not.
  bool Run(SysxSendProc progress) {
    for (const int slot : slots_) {
      slot_ = slot;
      // The engine also fails when Show has answered true. cancelled_ tells that apart from a real
      // failure, so Cancel brings no error box.
      if (!SEQSENDSYSXBANK(BankIn(slot), progress)) return cancelled_;
      // The engine counts from 0 again for the next bank. After a bank of 100 bytes, 20 bytes of
      // the next one show as 120.
      earlier_bytes_ += SEQGETSYSXBANKLEN(BankIn(slot));
    }
    return true;
  }

  // True once the user has cancelled.
  bool Show(uint32_t bytes_of_bank) {
    const qint64 sent = earlier_bytes_ + bytes_of_bank;
    // The status line is written only when the count has changed. shown_ starts without a value,
    // so a first count of 0 is written too.
    if (std::exchange(shown_, sent) != sent) {
      shell_.status.MsgLine(
          QString("Sending bank %1, %2 bytes sent (total %3).").arg(slot_).arg(sent).arg(total_));
    }
    // Updated on every call, even with the same count, because this is where Cancel is noticed.
    cancelled_ = !box_.ProgressUpdate(sent, total_);
    return cancelled_;
  }

 private:
  HSYSX BankIn(int slot) const { return shell_.document.sysx_bank_slots[slot]; }

  Shell& shell_;
  const std::vector<int> slots_;
  ProgressBox box_;
  qint64 total_ = 0;
  qint64 earlier_bytes_ = 0;
  int slot_ = 0;
  std::optional<qint64> shown_;
  bool cancelled_ = false;
};

// The engine gives its progress procedures no context.
Sending* current_sending = nullptr;

uint16_t SendSysxProgress(uint32_t bytes_sent) {
  return current_sending->Show(bytes_sent);
}

void SendBanks(Shell& shell, std::vector<int> slots) {
  if (slots.empty()) return;
  // Sending ends with this lambda, so its progress box and status text are gone before the error
  // box opens.
  const auto send = [&] {
    Sending sending(shell, std::move(slots));
    // Declared after `sending`, so the pointer is put back before the object that it points to is
    // destroyed.
    const QScopedValueRollback in_use(current_sending, &sending);
    return sending.Run(SendSysxProgress);
  };
  if (!send()) ErrorBox("Problem sending System Exclusive bank");
}

// ---- Receiving

// The engine keeps the bytes only when it is answered kSysxReceived.
enum ReceptionAnswer : int16_t { kGoOn = 0, kKeepBytes = kSysxReceived, kDropBytes };

class Reception {
 public:
  explicit Reception(Shell& shell) : box_(shell, OngoingProcessBox::Buttons::DoneAndCancel) {}

  // False while the engine has not begun to listen.
  bool Started() const { return shown_.has_value(); }

  ReceptionAnswer Show(uint32_t received, uint32_t space) {
    using State = OngoingProcessBox::State;
    // The first call always differs from the empty shown_, so it writes the text, and from then on
    // Started() is true. Later calls with the same count only keep the box alive.
    const State state =
        std::exchange(shown_, received) == received
            ? box_.KeepAlive()
            : box_.OngoingProcessUpdate(
                  "Sysx Receive...",
                  QString("%1 bytes received (space for %2).").arg(received).arg(space));
    if (state == State::Running) return kGoOn;
    return state == State::Done ? kKeepBytes : kDropBytes;
  }

 private:
  OngoingProcessBox box_;
  std::optional<uint32_t> shown_;
};

Reception* current_reception = nullptr;

int16_t ReceiveSysxProgress(uint32_t received, uint32_t space) {
  return current_reception->Show(received, space);
}

// What outlives the Reception: the engine's answer, and whether it ever called back.
struct Received {
  int16_t result;
  bool started;
};

// A function of its own so that the box and the hourglass are gone before ReceiveSysxBank shows a
// message.
Received Receive(Shell& shell, HSYSX bank, const DumpRequest& request) {
  const WaitCursor hourglass;
  Reception reception(shell);
  const QScopedValueRollback in_use(current_reception, &reception);
  const int16_t result =
      SEQRECEIVESYSXBANKEX(bank, ReceiveSysxProgress, request.bytes.data(), request.bytes.size(),
                           request.buffers, request.buffer_size);
  return {result, reception.Started()};
}

}  // namespace

// For a slot without bytes the list is empty, and SendBanks returns without a message.
void SendSysxBank(Shell& shell, int slot) {
  SendBanks(shell, SlotsToSend(shell.document, [slot](int each) { return each == slot; }));
}

void SendAllSysxBanks(Shell& shell) {
  SendBanks(shell, SlotsToSend(shell.document, [](int) { return true; }));
}

void SendAutoSysxBanks(Shell& shell, bool ask) {
  const Document& document = shell.document;
  std::vector<int> slots = SlotsToSend(document, [&](int slot) {
    return SEQGETSYSXBANKPARAM(document.sysx_bank_slots[slot], BankAutoSend);
  });
  // Comes before the question, so a song without such banks is never asked about.
  if (slots.empty()) return;
  if (ask && !AskOkCancel("File has System Exclusive auto send banks.  Send them now?",
                          {.help = HelpFor(CommandId::ViewSysx)})) {
    return;
  }
  SendBanks(shell, std::move(slots));
}

// Answers other than the two handled below, such as the one after Cancel, give false without a
// message.
bool ReceiveSysxBank(Shell& shell, HSYSX bank, const DumpRequest& request) {
  const auto [result, started] = Receive(shell, bank, request);
  // The engine gives one answer for both. It refuses before it listens when it has no input to
  // give a buffer to; once it has listened, the bank could not grow.
  if (result == kSysxNoMemory && !started) {
    // The menu path stays on one line.
    ErrorBox(
        "No MIDI input device is open.  Choose one with Settings\u00A0>\u00A0MIDI\u00A0Devices.");
  } else if (result == kSysxNoMemory) {
    ErrorBoxId(StringId::OutOfMemory);
  }
  if (result == kSysxMalformed) ErrorBox("Incomplete sysx message.  Discarding received data.");
  return result == kSysxReceived;
}

}  // namespace lumarok
