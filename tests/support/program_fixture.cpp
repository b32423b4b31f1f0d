/*
 * Runs the whole program inside a test and plays its user. Start builds the application on the
 * test's MIDI devices and stepped timer; commands, menus, time and song changes then go through
 * its shell, so they need a program that has been started and not yet quit. Dialogs, message
 * boxes, in-place edits and pop-up menus are queued in one script as a description, a matcher and
 * an answer, which has to happen before the step that opens them.
 */
#include "tests/support/program_fixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "app/shell/commands/command_recorder.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/commands/menus.h"
#include "app/shell/frame/frame.h"
#include "app/shell/frame/idle_work.h"
#include "app/shell/frame/status_line.h"
#include "platform/ini_file.h"

namespace test {
namespace {

constexpr std::chrono::milliseconds kIdleStep = 10ms;
constexpr char kSettingsFile[] = "LUMAROK.INI";

// Menu texts have slashes of their own, so the path is matched from the left.
QAction* FindAction(const QWidget& menu, const QString& path) {
  for (QAction* action : menu.actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    const QString text = lumarok::CleanMenuText(action->text()).trimmed();
    if (path == text) return action;
    // For "View/Options/Auto Activate" the item "View" matches with its slash, and "Options/Auto
    // Activate" is then looked up in its menu. An item whose own text has a slash is compared as a
    // whole just above.
    if (action->menu() && path.startsWith(text + '/')) {
      // The menu is not really opened, so the signal is sent by hand to let its handlers bring the
      // items up to date before they are searched.
      Q_EMIT action->menu()->aboutToShow();
      return FindAction(*action->menu(), path.mid(text.size() + 1));
    }
  }
  return nullptr;
}

}  // namespace

void ProgramTest::SetUp() {
  WriteSettings("");
  ASSERT_TRUE(Start());
}

void ProgramTest::TearDown() {
  Quit();
}

void ProgramTest::Quit() {
  application_.reset();
  Settle();
}

bool ProgramTest::Start(const std::vector<std::string>& arguments) {
  application_ = std::make_unique<lumarok::Application>(lumarok::Hardware{&midi_, &timer_});
  if (!application_->Start(arguments)) return false;
  // Called only to empty the mapper's list, so that a test does not find the start-up messages in
  // it.
  Sent();
  Settle();
  return true;
}

void ProgramTest::Restart(const std::vector<std::string>& arguments) {
  Quit();
  if (!Start(arguments)) throw std::runtime_error("the program did not start");
}

void ProgramTest::RestartWith(const std::string& settings,
                              const std::vector<std::string>& arguments) {
  // Quitting saves the layout, so it has to come before the settings are written, or it could
  // change them. The Quit inside Restart then has no application left to end.
  Quit();
  home_.Write(kSettingsFile, settings);
  Restart(arguments);
}

void ProgramTest::Advance(std::chrono::milliseconds duration) {
  // Steps of at most 10 ms give the idle work its turn in between: 25 ms is played as 10, 10 and
  // 5.
  for (; duration > 0ms; duration -= kIdleStep) {
    timer_.Advance(std::min(duration, kIdleStep));
    App().GetIdleWork().Poll();
    // Delivers queued signals and calls between the steps; other kinds of posted events keep
    // waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  }
  Settle();
}

void ProgramTest::RunCommand(CommandId id) {
  if (!IsEnabled(id)) {
    ADD_FAILURE() << "Command " << static_cast<int>(id) << " is not enabled";
    return;
  }
  Shell().commands.DispatchCommand(id);
  Settle();
}

bool ProgramTest::IsEnabled(CommandId id) {
  return Shell().commands.IsOfferedToUser(id);
}

QAction* ProgramTest::MenuItem(const QString& path, QMenu* popup) {
  return popup ? FindAction(*popup, path) : FindAction(*Shell().frame.menuBar(), path);
}

void ProgramTest::ChooseMenuItem(const QString& path, QMenu* popup) {
  QAction* item = MenuItem(path, popup);
  if (popup) popup->close();
  // A failure here returns from this method only, so the caller goes on unless it checks for it.
  ASSERT_TRUE(item && item->isEnabled()) << "Cannot choose " << path.toStdString();
  item->trigger();
  if (!popup) Settle();  // A pop-up menu's command runs once its loop has ended.
}

void ProgramTest::RecordCommands() {
  // A restart makes a new shell with a new recorder, so this has to be called again after one.
  // Lines already in `recorded_` stay.
  Shell().recorder.SetSink([this](const std::string& line) { recorded_.push_back(line); });
}

void ProgramTest::ExpectDialog(const QString& name, std::function<void(Dialog&)> answer) {
  const auto matches = [name](const Dialog& dialog) {
    return dialog.Window()->objectName() == name || dialog.Caption() == name;
  };
  dialogs_.Expect({"the dialog " + name.toStdString(), matches, std::move(answer)});
}

void ProgramTest::ExpectMessage(const QString& text, Answer answer) {
  dialogs_.Expect({"the message " + text.toStdString(),
                   [text](const Dialog& dialog) { return dialog.Text().contains(text); },
                   [answer](Dialog& dialog) { dialog.Click(static_cast<int>(answer)); }});
}

void ProgramTest::ExpectFileDialog(const std::filesystem::path& file) {
  // Serves twice: as the matcher, where a null pointer means no match, and as the cast in the
  // answer.
  const auto as_files = [](const Dialog& dialog) {
    return qobject_cast<QFileDialog*>(dialog.Window());
  };
  dialogs_.Expect({"a file dialog for " + file.native(), as_files, [=](Dialog& dialog) {
                     file.empty() ? as_files(dialog)->reject() : dialog.ChooseFile(file);
                   }});
}

void ProgramTest::ExpectInlineEdit(std::function<void(QLineEdit&)> answer) {
  const auto as_edit = [](const Dialog& edit) { return qobject_cast<QLineEdit*>(edit.Window()); };
  dialogs_.Expect({"an in-place edit", as_edit, [=](Dialog& edit) { answer(*as_edit(edit)); }});
}

void ProgramTest::ExpectPopupMenu(const QString& path, std::function<void(QMenu&)> look) {
  const auto as_menu = [](const Dialog& popup) { return qobject_cast<QMenu*>(popup.Window()); };
  dialogs_.Expect({"a pop-up menu for " + path.toStdString(), as_menu, [=, this](Dialog& popup) {
                     if (look) look(*as_menu(popup));
                     if (!path.isEmpty()) ChooseMenuItem(path, as_menu(popup));
                     // Needed for an empty path, where ChooseMenuItem is not there to close the
                     // menu.
                     popup.Window()->close();
                   }});
}

void ProgramTest::StopAnsweringDialogs() {
  // The script sees windows come up as an event filter on the application, so without it the
  // queued answers are no longer given.
  qApp->removeEventFilter(&dialogs_);
}

QString ProgramTest::Caption() {
  return Shell().frame.windowTitle();
}

QString ProgramTest::StatusText() {
  return Shell().status.Text();
}

std::string ProgramTest::Setting(std::string_view section, std::string_view key) {
  // Reads the file anew on each call, so it shows what has been written and not what the program
  // still holds in memory.
  return platform::IniFile(home_ / kSettingsFile).ReadString(section, key).value_or("");
}

HSTREAM ProgramTest::AddTrack(int track, const Events& events) {
  // Taken before the track is touched: only a song that had no changes is cleared below, so
  // changes that a test made earlier still count.
  const bool unchanged = Song().ChangeCount() == 0;
  // at() throws for a track number that the song does not have.
  Song().tracks.at(track).stream = AddStream(Sequence(), events, track);
  Shell().views.BroadcastViewNotify({lumarok::ChangeCode::TrackParams, track});
  Shell().views.BroadcastViewNotify({lumarok::ChangeCode::Events, track});
  if (unchanged) Song().ClearChanges();
  Settle();
  return Song().StreamOf(track);
}

void ProgramTest::SetNow(uint32_t tick) {
  SEQSETNOW(Sequence(), tick);
  // The position was set in the engine directly, so the views are made to look at it here.
  Shell().views.PollNow();
  Settle();
}

void ProgramTest::SetRange(uint32_t from, uint32_t thru) {
  Song().from = from;
  Song().thru = thru;
  // The fields are written directly, which tells nobody, so the views need this notice.
  Shell().views.BroadcastViewNotify({lumarok::ChangeCode::Selection});
  Settle();
}

}  // namespace test
