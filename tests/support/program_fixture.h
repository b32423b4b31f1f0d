#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/init/application.h"
#include "app/shell/commands/command_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"
#include "tests/support/dialog_script.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/user_input.h"

class QAction;
class QLineEdit;
class QMenu;

namespace test {

using namespace std::chrono_literals;

// The whole program, started offscreen in an empty program directory, on the stepped timer and the
// loop-back devices. Say which dialogs are to come, then do what brings them up:
//
//   ExpectDialog("Go To", [](Dialog& dialog) { Type("2:1:0"), dialog.Ok(); });
//   PressKey(Qt::Key_F5);
//   EXPECT_EQ(Song().Now(), 480u);
class ProgramTest : public MachineTest {
 protected:
  using CommandId = lumarok::CommandId;
  using Answer = lumarok::Answer;

  void SetUp() override;
  void TearDown() override;

  // ---- Its life. Quit asks no questions, and saves the layout as an exit does.

  void Quit();
  bool Start(const std::vector<std::string>& arguments = {});
  void Restart(const std::vector<std::string>& arguments = {});
  // With `settings` as the whole of LUMAROK.INI.
  void RestartWith(const std::string& settings, const std::vector<std::string>& arguments = {});

  lumarok::Application& App() { return *application_; }
  lumarok::Shell& Shell() { return application_->GetShell(); }

  // ---- Time. A tick of a new song lasts 5 ms.

  // Lets the engine play and the program do its idle work.
  void Advance(std::chrono::milliseconds duration);

  // ---- Commands

  // As a key or a menu does it. One that is not enabled fails the test.
  void RunCommand(CommandId id);
  bool IsEnabled(CommandId id);
  // The item as it is when its menu has just opened: "View/Options/Auto Activate". Of the menu bar,
  // unless a pop-up menu is given. Null when it is not shown.
  QAction* MenuItem(const QString& path, QMenu* popup = nullptr);
  void ChooseMenuItem(const QString& path, QMenu* popup = nullptr);
  // From now on the lines that a script recording would get are kept in `recorded_`.
  void RecordCommands();

  // ---- Dialogs, in the order in which they will come

  // By its object name or its caption.
  void ExpectDialog(const QString& name, std::function<void(Dialog&)> answer);
  // A message box whose text contains `text`.
  void ExpectMessage(const QString& text, Answer answer = Answer::Ok);
  // An empty path cancels it.
  void ExpectFileDialog(const std::filesystem::path& file);
  // The in-place editor, which waits for the user as a dialog does.
  void ExpectInlineEdit(std::function<void(QLineEdit&)> answer);
  bool AllDialogsCame() const { return dialogs_.AllCame(); }
  // Chooses that item in the next pop-up menu; an empty path only closes it. `look` sees it first.
  void ExpectPopupMenu(const QString& path, std::function<void(QMenu&)> look = {});
  // For a test that deals with whatever comes up by itself.
  void StopAnsweringDialogs();

  // ---- What the user sees and hears

  QString Caption();
  QString StatusText();
  // The number of beeps since the last call. Every error box has one.
  int TakeBeeps() { return std::exchange(dialogs_.beeps, 0); }
  // What the MIDI Mapper got since the last call or the end of start-up, as in "90 3C 64".
  std::vector<std::string> Sent() { return midi_.Mapper().Take(); }
  // The value of a key of LUMAROK.INI, as it is on disk; empty when there is none.
  std::string Setting(std::string_view section, std::string_view key);
  // The newest open view of that class; null when there is none.
  template <typename ViewClass>
  ViewClass* FindView() {
    ViewClass* newest = nullptr;
    for (lumarok::View* view : Shell().views.Views()) {
      if (auto* found = dynamic_cast<ViewClass*>(view)) newest = found;
    }
    return newest;
  }

  // ---- The song

  lumarok::Document& Song() { return Shell().document; }
  HSEQ Sequence() { return Song().CurrentSequence(); }
  // Gives a blank track an unmuted stream and tells the views. An unchanged song stays so.
  HSTREAM AddTrack(int track, const Events& events = {});
  Events EventsOfTrack(int track) { return EventsOf(Song().StreamOf(track)); }
  void SetNow(uint32_t tick);
  void SetRange(uint32_t from, uint32_t thru);

  std::vector<std::string> recorded_;

 private:
  DialogScript dialogs_;
  std::unique_ptr<lumarok::Application> application_;
};

}  // namespace test
