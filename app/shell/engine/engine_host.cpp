/*
 * Connects the program to the sequencer engine through a table of plain callbacks, which is set
 * for as long as an EngineHost lives. The engine hands the table's context back with each call,
 * and DeliverNote uses it to reach the NoteInbox. Open checks the version before it starts the
 * engine, and only a successful Open makes Close do anything.
 */
#include "app/shell/engine/engine_host.h"

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/engine/device_dialog.h"

namespace lumarok {
namespace {

// Both ends are accepted: 0x0300 and 0x03FF pass, while 0x02FF is too old and 0x0400 too new.
constexpr uint16_t kOldestEngine = 0x0300;
constexpr uint16_t kNewestEngine = 0x03FF;
constexpr int kSecondButton = 1;

uint16_t ShowMessage(void*, const char* caption, const char* text, MessageStyle style) {
  MessageBox box = {.text = text, .caption = caption, .icon = BoxIcon::Stop};
  if (style == MessageStyle::WarningYesNo) {
    box.buttons = BoxButtons::YesNo;
    box.icon = BoxIcon::Exclamation;
    // The default is No, so that pressing Enter without reading does not agree to a warning.
    box.default_button = kSecondButton;
  }
  return AppMessageBox(box) == Answer::Yes;
}

// The parent is not used: a script can pass any number for it.
void ShowDeviceDialog(void*, uintptr_t, DeviceDialog* record) {
  RunDeviceDialog(*record);
}

void DeliverNote(void* notes, uintptr_t window, PostedNote, uint16_t first, uint32_t second) {
  static_cast<NoteInbox*>(notes)->Deliver(window, first, second);
}

// Empty when there is nothing (more) to say.
QString OpenProblem(OpenResult result) {
  switch (result) {
    case OpenResult::Opened:
    case OpenResult::StartFailed:
      return {};
    case OpenResult::Asleep:
      return "Another program is using QEZSEQ.DLL and is 'asleep'.  Cannot run.  Press OK to exit.";
    case OpenResult::OutOfMemory:
      return LoadString(StringId::OutOfMemory);
  }
  return "Unknown error with QEZSEQ.DLL";
}

}  // namespace

QString EngineVersionProblem(uint16_t version) {
  if (version < kOldestEngine) return "Requires Version 3.00 or higher of QEZSEQ30.DLL.";
  if (version <= kNewestEngine) return {};
  return "You are using a version of QEZSEQ30.DLL much newer than this program was designed to "
         "work with.  Press OK to exit.";
}

EngineHost::EngineHost(const Hardware& hardware) {
  const SeqHost host = {.context = &notes_,
                        .show_message = ShowMessage,
                        .run_device_dialog = ShowDeviceDialog,
                        .deliver_note = DeliverNote,
                        .midi = hardware.midi,
                        .timer = hardware.timer};
  SEQSETHOST(&host);
}

EngineHost::~EngineHost() {
  // The engine is closed while its callbacks are still set. notes_ is destroyed after this body,
  // so the context stays valid until the host is withdrawn.
  Close();
  SEQSETHOST(nullptr);
}

bool EngineHost::Open() {
  QString problem = EngineVersionProblem(SEQGETVERSION());
  if (problem.isEmpty()) {
    const OpenResult result = SEQOPEN(0, 0);
    // StartFailed gives an empty problem: no box appears here, yet Open still answers false.
    open_ = result == OpenResult::Opened;
    problem = OpenProblem(result);
  }
  if (!problem.isEmpty()) ErrorBox(problem);
  return open_;
}

void EngineHost::Close() {
  if (std::exchange(open_, false)) SEQCLOSE();
}

}  // namespace lumarok
