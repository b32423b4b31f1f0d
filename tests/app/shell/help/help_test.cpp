/*
 * Drives the help window with simulated keys, clicks and menu commands, and checks the help topics
 * against the menus, accelerators and dialogs that they describe. The window is looked up afresh
 * among the top-level widgets, and the first line of its text serves as the title of the topic on
 * show. The data checks walk the menu trees recursively and ask the topic list about a command's
 * context, where landing on contents.md counts as having no topic. Modal dialogs are answered by
 * an event filter on the application, so a test can run one command after another and collect what
 * was shown.
 */
#include "app/shell/help/help.h"

#include <map>
#include <optional>
#include <set>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>

#include "app/shell/commands/accelerators.h"
#include "app/shell/commands/menus.h"
#include "app/shell/frame/frame.h"
#include "app/shell/help/help_topics.h"
#include "app/shell/help/help_window.h"
#include "app/views/track/track_menus.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

// Goes by type and visibility, so a help window that was closed but not yet destroyed does not
// count. Click and several tests dereference the result at once, and therefore need help to be
// open.
QWidget* Window() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (dynamic_cast<lumarok::HelpWindow*>(window) && window->isVisible()) return window;
  }
  return nullptr;
}
// Without a help window the text is empty, so a comparison fails where a null pointer would crash.
QString Page() {
  return Window() ? Window()->findChild<QTextBrowser*>()->toPlainText() : "";
}
QString Title() {
  return Page().section('\n', 0, 0);
}

class HelpTest : public ProbeViewTest {
 protected:
  // The label is compared whole, with the ampersand of its mnemonic, as in "&Back". A label that
  // no button has clicks nothing and raises no failure here; the check that follows has to notice.
  static void Click(const QString& label) {
    for (QPushButton* button : Window()->findChildren<QPushButton*>()) {
      if (button->text() == label) MouseClick(button, button->rect().center());
    }
  }
};

// With the program's own views.
class HelpInViewsTest : public ProgramTest {};

// Answers every dialog and the print preview with F1 and the Help button, notes the topics that
// they showed, and cancels them.
class DialogHelpProbe : public QObject {
 public:
  // Sitting on the application, the filter sees the show event of a dialog no matter which code
  // opens it. Qt takes the filter off again when the probe is destroyed.
  explicit DialogHelpProbe(lumarok::Frame& frame) : frame_(frame) {
    qApp->installEventFilter(this);
    // The preview waits in a loop of its own, and is no dialog.
    preview_watch_.callOnTimeout([this] {
      // The timer runs throughout the probe's life, so most of its ticks find no preview and must
      // do nothing.
      if (!frame_.FrameModalActive()) return;
      Settle();
      Answer(frame_.findChild<QWidget*>("PRINT.1"));
      // Ending the preview's loop lets RunCommand return to the test. Help has to be asked for
      // before that, while the preview still waits for input.
      frame_.EndFrameModal();
    });
    preview_watch_.start(1ms);
  }

  // What one dialog answered. The object name and caption identify it in failure messages; on_f1
  // is empty if F1 opened no help.
  struct Shown {
    QString dialog;
    QString on_f1;
    std::optional<QString> on_button;  // None for a dialog without one.
  };
  // Leaves the list empty, so that what is taken after a command belongs to that command alone.
  std::vector<Shown> TakeShown() { return std::exchange(shown_, {}); }

 protected:
  // Only looks on: returning false passes the event to its receiver. Spontaneous show events come
  // from the window system, as when a window is restored, and are skipped so that a dialog is not
  // answered a second time.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && event->type() == QEvent::Show && !event->spontaneous()) {
      // At its show event the dialog is not yet waiting for input, so the answer is queued and
      // runs from the dialog's own event loop. The QPointer turns null if the dialog is destroyed
      // before then.
      QMetaObject::invokeMethod(
          this,
          [this, dialog = QPointer(dialog)] {
            // Also passes over a dialog that has another modal one on top of it by now.
            if (!dialog || dialog != QApplication::activeModalWidget()) return;
            Answer(dialog);
            dialog->reject();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Answer(QWidget* dialog) {
    Shown shown{dialog->objectName() + " " + dialog->windowTitle()};
    // A real key press goes to the widget with the focus and travels up to the dialog from there.
    // Without a focus widget the dialog gets the key itself.
    PressKey(Qt::Key_F1, dialog->focusWidget() ? dialog->focusWidget() : dialog);
    shown.on_f1 = Title();
    // If the window stayed open, the title read after the button could be the one that F1 left
    // behind.
    if (Window()) Window()->close();
    // The Help button may have either of two ids. With neither present, on_button stays without a
    // value, which the test accepts.
    for (const int id : {int(lumarok::kHelpButton), int(lumarok::kMessageHelpButton)}) {
      if (auto* button = lumarok::FindControl<QPushButton>(dialog, id)) {
        MouseClick(button, button->rect().center());
        shown.on_button = Title();
        if (Window()) Window()->close();
      }
    }
    shown_.push_back(shown);
  }

  // Held by reference, so the frame must outlive the probe.
  lumarok::Frame& frame_;
  QTimer preview_watch_;
  std::vector<Shown> shown_;
};

// Those whose text says that they open a dialog.
void CommandsWithDialogs(std::span<const lumarok::MenuItem> items,
                         std::vector<lumarok::CommandId>& ids) {
  // Goes depth first: the ids from a submenu are added before that of the item which holds it.
  for (const lumarok::MenuItem& item : items) {
    CommandsWithDialogs(item.items, ids);
    // The part after the tab is the key, so "Open...\tCtrl+O" is judged by "Open...". Items
    // without text are passed over.
    if (item.text && QString(item.text).section('\t', 0, 0).endsWith("...")) ids.push_back(item.id);
  }
}

TEST_F(HelpTest, EveryTopicIsCompleteAndItsLinksLeadSomewhere) {
  const lumarok::HelpTopics topics;
  // Captures the file of a Markdown link and leaves out an anchor: "](tracks.md#solo)" gives
  // "tracks.md". A link to an anchor alone does not match.
  const QRegularExpression link(R"(\]\(([^)#]+\.md))");
  std::set<lumarok::HelpContext> contexts;
  ASSERT_GT(topics.All().size(), 1u);
  for (const lumarok::HelpTopic& topic : topics.All()) {
    SCOPED_TRACE(topic.file.toStdString());
    EXPECT_NE(topic.title, "");
    // Works both ways: the contents page must have no section, and any other topic must have one.
    EXPECT_EQ(topic.section.isEmpty(), topic.file == "contents.md");
    for (const lumarok::HelpContext context : topic.contexts) {
      // insert() reports false for a context that an earlier topic has claimed, so two topics
      // cannot compete for one context.
      EXPECT_TRUE(contexts.insert(context).second) << static_cast<int>(context) << " is taken";
    }
    for (const QRegularExpressionMatch& match : link.globalMatch(topics.Page(topic))) {
      EXPECT_TRUE(topics.ForFile(match.captured(1))) << match.captured(1).toStdString();
    }
  }
}

// A path such as **View > Options > Colors**.
bool IsInMenus(std::span<const lumarok::MenuItem> items, QStringList path) {
  // The path is a copy, so taking its first step leaves the caller's path whole for the next
  // sibling. It must not be empty on entry; a match of the pattern below yields at least two
  // steps.
  const QString first = path.takeFirst();
  for (const lumarok::MenuItem& item : items) {
    if (!item.text || lumarok::CleanMenuText(item.text).trimmed() != first) continue;
    // If this item does not lead to the rest of the path, the search goes on, so a second item of
    // the same name still gets its chance.
    if (path.isEmpty() || IsInMenus(item.items, path)) return true;
  }
  return false;
}

TEST_F(HelpTest, EveryMenuThatATopicNamesIsThere) {
  // Matches bold text with " > " inside it; other bold text is no menu path.
  const QRegularExpression menu_path(R"(\*\*([^*]+ > [^*]+)\*\*)");
  const lumarok::HelpTopics topics;
  int paths = 0;
  for (const lumarok::HelpTopic& topic : topics.All()) {
    for (const QRegularExpressionMatch& match : menu_path.globalMatch(topic.text)) {
      ++paths;
      EXPECT_TRUE(IsInMenus(lumarok::MainMenus(), match.captured(1).split(" > ")))
          << topic.file.toStdString() << ": " << match.captured(1).toStdString();
    }
  }
  // Guards the test itself: if the pattern stopped matching the topics, the loop would check
  // nothing and pass.
  EXPECT_GT(paths, 30);
}

void ExpectTopicsFor(std::span<const lumarok::MenuItem> items, const lumarok::HelpTopics& topics) {
  using enum lumarok::CommandId;
  for (const lumarok::MenuItem& item : items) {
    ExpectTopicsFor(item.items, topics);
    // An item with the id None runs no command, and HelpContents rightly leads to contents.md,
    // which elsewhere means failure.
    if (item.id == None || item.id == HelpContents) continue;
    EXPECT_NE(topics.ForContext(lumarok::HelpFor(item.id)).file, "contents.md")
        << static_cast<int>(item.id);
  }
}

// The menus of the two panes are walked as well, since they are separate trees from the main menu.
TEST_F(HelpTest, EveryMenuCommandHasATopic) {
  const lumarok::HelpTopics topics;
  ExpectTopicsFor(lumarok::MainMenus(), topics);
  ExpectTopicsFor(lumarok::TrackPaneMenu(), topics);
  ExpectTopicsFor(lumarok::MeasurePaneMenu(), topics);
}

// Those that dialogs give themselves.
TEST_F(HelpTest, EveryOwnContextHasATopic) {
  using enum lumarok::HelpContext;
  const lumarok::HelpTopics topics;
  // DragDropOptions has to go through HelpFor, because its context is made from a command; the
  // others are contexts in their own right.
  for (const auto context : {TrackParameters, EventKind, PatchChange, WaveEvent, NoUndo,
                             StaffPrinting, lumarok::HelpFor(CommandId::DragDropOptions)}) {
    EXPECT_NE(topics.ForContext(context).file, "contents.md") << static_cast<int>(context);
  }
}

// Each row of its tables: the keys of the first column, and what the second says they do.
std::map<QString, QString> ShortcutRows(const QString& markdown) {
  // The row "| Ctrl+C, Ctrl+Ins | Copy |" splits into four cells, the outer two empty, and becomes
  // two entries that both say "Copy". Heading and divider rows get in too, but do no harm, as no
  // key bears their names.
  std::map<QString, QString> rows;
  for (const QString& line : markdown.split('\n')) {
    const QStringList cells = line.split('|');
    if (cells.size() < 4) continue;
    for (const QString& keys : cells[1].trimmed().split(", ")) {
      // In the Markdown a backslash is written twice, while Qt names the key with one. A key
      // listed twice keeps its last row.
      rows[QString(keys).replace("\\\\", "\\")] = cells[2].trimmed();
    }
  }
  return rows;
}

// As the page writes it.
QString NameOf(QKeyCombination keys) {
  // Qt reports the middle key of the keypad as Key_Clear when Num Lock is off. Any modifier at all
  // yields the Ctrl name here.
  if (keys.key() == Qt::Key_Clear) return keys.keyboardModifiers() ? "Ctrl+keypad 5" : "Keypad 5";
  return QKeySequence(keys).toString().replace("PgDown", "PgDn");
}

// Gives 61 keys with 6 states of the modifiers, 366 combinations in all. An accelerator on a key
// or modifier outside these lists goes unchecked until it is added here.
std::vector<QKeyCombination> EveryKeyThatMightBeAShortcut() {
  using namespace Qt;
  std::vector<Key> keys = {Key_Space,  Key_Home,      Key_End,   Key_PageUp, Key_PageDown,
                           Key_Insert, Key_Delete,    Key_Clear, Key_Slash,  Key_Backslash,
                           Key_Tab,    Key_Backspace, Key_Return};
  // This and the next two loops rely on Qt numbering these keys without gaps.
  for (int key = Key_F1; key <= Key_F12; ++key) keys.push_back(Key(key));
  for (int key = Key_0; key <= Key_9; ++key) keys.push_back(Key(key));
  for (int key = Key_A; key <= Key_Z; ++key) keys.push_back(Key(key));
  std::vector<QKeyCombination> combinations;
  for (const Key key : keys) {
    for (const KeyboardModifiers held : std::initializer_list<KeyboardModifiers>{
             NoModifier, ShiftModifier, ControlModifier, AltModifier,
             ControlModifier | ShiftModifier, ControlModifier | AltModifier}) {
      combinations.push_back(QKeyCombination(held, key));
    }
  }
  return combinations;
}

// The row of each key says what its command is called in the menu.
TEST_F(HelpTest, KeyboardShortcutsListEveryAccelerator) {
  using enum lumarok::AcceleratorTable;
  const auto rows = ShortcutRows(
      lumarok::HelpTopics().ForContext(lumarok::HelpFor(CommandId::HelpKeyboard)).text);
  int found = 0;
  for (const QKeyCombination keys : EveryKeyThatMightBeAShortcut()) {
    const QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
    const QKeyEvent unshifted(QEvent::KeyPress, keys.key(), Qt::NoModifier);
    for (const auto table : {Basic, NonText}) {
      const CommandId command = lumarok::FindAccelerator(table, press);
      // When a key does the same with Shift as without, the table takes no notice of Shift, and
      // the page need not list the shifted form.
      const bool shift_ignored = keys.keyboardModifiers() == Qt::ShiftModifier &&
                                 lumarok::FindAccelerator(table, unshifted) == command;
      if (command == CommandId::None || shift_ignored) continue;
      // A key found in both tables counts twice.
      ++found;
      SCOPED_TRACE(NameOf(keys).toStdString());
      // Must be an ASSERT, since at() below would throw for a key that has no row.
      ASSERT_TRUE(rows.contains(NameOf(keys)));
      // The first word of the command's name is enough, so the page may word the rest freely:
      // "Select All" is looked for as "select" in any case.
      const QString name = lumarok::MenuCommandText(command).section(' ', 0, 0);
      EXPECT_TRUE(rows.at(NameOf(keys)).contains(name, Qt::CaseInsensitive))
          << rows.at(NameOf(keys)).toStdString() << " for " << name.toStdString();
    }
  }
  // Keeps the test from passing on tables in which hardly any key was found.
  EXPECT_GT(found, 40);
}

TEST_F(HelpInViewsTest, F1InEveryViewExplainsThatView) {
  const lumarok::HelpTopics topics;
  // Relies on the view commands standing together in the enumeration, from ViewTracks to
  // ViewBigTime, and on each one having a view to open.
  for (int id = int(CommandId::ViewTracks); id <= int(CommandId::ViewBigTime); ++id) {
    const auto command = static_cast<CommandId>(id);
    SCOPED_TRACE(id);
    if (IsEnabled(command)) RunCommand(command);  // The Track view is open already.
    QWidget* view = Shell().views.ActiveView();
    ASSERT_TRUE(view);
    // Closing the help window may leave the focus elsewhere, so the view is made active before F1.
    view->activateWindow();
    Settle();
    PressKey(Qt::Key_F1, view->focusWidget() ? view->focusWidget() : view);
    EXPECT_EQ(Title(), topics.ForContext(lumarok::HelpFor(command)).title);
    // The next title must come from a window that the next F1 opened.
    Window()->close();
  }
}

TEST_F(HelpTest, TheMenuShowsItsTopicsAndBackRetracesThem) {
  // The order counts: Back is tested from the last entry and must return to the one before it,
  // "Read me".
  const std::pair<CommandId, const char*> cases[] = {
      {CommandId::HelpCommonQuestions, "Common questions"},
      {CommandId::HelpKeyboard, "Keyboard shortcuts"},
      {CommandId::HelpOnHelp, "How to use help"},
      {CommandId::HelpRux, "The RUX language"},
      {CommandId::HelpReadme, "Read me"},
      {CommandId::HelpContents, "Quorvane Professional"}};
  for (const auto& [command, title] : cases) {
    RunCommand(command);
    EXPECT_EQ(Title(), title);
  }
  EXPECT_TRUE(Page().contains("Arranging windows"));
  // "The control bar" stands between A and G, under its c, so the article is ignored when the
  // titles are sorted.
  EXPECT_TRUE(Page().contains("Auto Shuttle\nThe control bar\nGoing to a time"));
  Click("&Back");
  EXPECT_EQ(Title(), "Read me");
  Click("&Contents");
  EXPECT_EQ(Title(), "Quorvane Professional");
  // F1 inside the help window explains help itself.
  PressKey(Qt::Key_F1, Window());
  EXPECT_EQ(Title(), "How to use help");
}

TEST_F(HelpTest, KeywordsAreFoundInAnyCaseByTheirBeginning) {
  // An unknown keyword returns false and must not open a window either.
  EXPECT_FALSE(Shell().help.ShowKeywordHelp("xyzzy"));
  EXPECT_FALSE(Window());
  EXPECT_TRUE(Shell().help.ShowKeywordHelp("CASCA"));
  EXPECT_EQ(Title(), "Arranging windows");

  RunCommand(CommandId::HelpSearch);
  // The line break at the end acts as Enter and opens the topic found for "no sou".
  Type("no sou\n", Window()->focusWidget());
  EXPECT_EQ(Title(), "Common questions");
}

TEST_F(HelpTest, TheIndexLeavesTheTopicTheGreaterPartOfANarrowWindow) {
  RunCommand(CommandId::HelpSearch);
  for (const int width : {500, 1200}) {
    Window()->resize(width, 600);
    Settle();
    const QWidget& page = *Window()->findChild<QTextBrowser*>();
    const QWidget& index = *Window()->findChild<QListWidget*>();
    // The topic gets twice the width of the index, with 20 pixels of leeway: beside an index of
    // 160 it needs at least 300. The next check keeps the index from being squeezed away.
    EXPECT_GE(page.width(), 2 * index.width() - 20) << width;
    EXPECT_GT(index.width(), 120) << width;
  }
}

TEST_F(HelpTest, F1ExplainsTheActiveView) {
  // The probe view is opened under the command of the color settings, so F1 in it must find that
  // command's topic.
  Open({CommandId::SettingsColors, "PROBE", "PROBE", "Lumarok"});
  PressKey(Qt::Key_F1);
  EXPECT_EQ(Title(), "Colors");
}

TEST_F(HelpTest, HelpFromADialogIsItsCommandsAndCanBeUsedBesideIt) {
  RunCommand(CommandId::HelpReadme);
  Shell().frame.activateWindow();
  Settle();
  // This only registers the answer. It runs when the command below the block opens the dialog.
  ExpectDialog("Colors", [](Dialog& dialog) {
    // Shift+F1 must not count as F1, so the earlier topic stays.
    PressKey(Qt::SHIFT | Qt::Key_F1);
    EXPECT_EQ(Title(), "Read me");
    PressKey(Qt::Key_F1);
    EXPECT_EQ(Title(), "Colors");
    // A modal dialog blocks the other windows but not its own children, so help must become the
    // dialog's child to be usable beside it.
    EXPECT_EQ(Window()->parentWidget(), dialog.Window());
    const Qt::WindowFlags buttons = Window()->windowFlags();
    EXPECT_TRUE(buttons.testFlag(Qt::WindowMinimizeButtonHint) &&
                !buttons.testFlag(Qt::WindowMaximizeButtonHint));

    // Replacing the context while the dialog is open must take effect at the next request for
    // help.
    lumarok::SetDialogHelp(dialog.Window(), lumarok::HelpFor(CommandId::Cascade));
    dialog.Click(lumarok::kHelpButton);
    EXPECT_EQ(Title(), "Arranging windows");
    dialog.Cancel();
  });
  RunCommand(CommandId::SettingsColors);
  // Help has to open again from the frame after the dialog that was its parent has gone.
  RunCommand(CommandId::HelpKeyboard);
  EXPECT_EQ(Title(), "Keyboard shortcuts");
}

TEST_F(HelpInViewsTest, F1AndTheHelpButtonExplainEveryDialogOfTheMenus) {
  AddTrack(0, {Note(0, 60, 120, 100), Note(240, 64, 120, 100)});
  SetRange(0, 479);
  // Paste wants a copy, and Print a view that prints.
  ExpectDialog("COPY", [](Dialog& dialog) { dialog.Ok(); });
  RunCommand(CommandId::EditCopy);
  RunCommand(CommandId::ViewEventList);
  lumarok::View& list = *Shell().views.Views(CommandId::ViewEventList).at(0);
  // From here the probe answers the dialogs. The fixture's own answering would compete with it.
  StopAnsweringDialogs();
  DialogHelpProbe probe(Shell().frame);
  std::vector<CommandId> ids;
  CommandsWithDialogs(lumarok::MainMenus(), ids);
  const lumarok::HelpTopics topics;
  for (const CommandId id : ids) {
    SCOPED_TRACE(static_cast<int>(id));
    // With one template, New asks nothing and would close the list; Send starts a mail program.
    if (id == CommandId::FileNew || id == CommandId::FileSend) continue;
    // The previous command or its help may have moved the activation, and a command such as Print
    // depends on the active view.
    Shell().views.Activate(list);
    Settle();
    RunCommand(id);
    Settle();
    const auto shown = probe.TakeShown();
    // The search is in the help window.
    EXPECT_NE(shown.empty(), id != CommandId::HelpSearch);
    for (const auto& [dialog, on_f1, on_button] : shown) {
      SCOPED_TRACE(dialog.toStdString());
      // Applies to all the dialogs that the command showed, so one that follows another must lead
      // to the same topic.
      EXPECT_EQ(on_f1, topics.ForContext(lumarok::HelpFor(id)).title);
      // A dialog without a Help button compares on_f1 with itself and passes.
      EXPECT_EQ(on_button.value_or(on_f1), on_f1);
    }
  }
}

}  // namespace
}  // namespace test
