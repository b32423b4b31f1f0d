#include "app/shell/help/help.h"

#include <set>

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include "app/shell/commands/menus.h"
#include "app/shell/frame/frame.h"
#include "app/shell/help/help_topics.h"
#include "app/shell/help/help_window.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

class HelpTest : public ProbeViewTest {
 protected:
  static QWidget* Window() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (dynamic_cast<lumarok::HelpWindow*>(window) && window->isVisible()) return window;
    }
    return nullptr;
  }
  static QString Page() {
    return Window() ? Window()->findChild<QTextBrowser*>()->toPlainText() : "";
  }
  static QString Title() { return Page().section('\n', 0, 0); }

  static void Click(const QString& label) {
    for (QPushButton* button : Window()->findChildren<QPushButton*>()) {
      if (button->text() == label) MouseClick(button, button->rect().center());
    }
  }
};

TEST_F(HelpTest, EveryTopicIsCompleteAndItsLinksLeadSomewhere) {
  const lumarok::HelpTopics topics;
  const QRegularExpression link(R"(\]\(([^)#]+\.md))");
  std::set<lumarok::HelpContext> contexts;
  ASSERT_GT(topics.All().size(), 1u);
  for (const lumarok::HelpTopic& topic : topics.All()) {
    SCOPED_TRACE(topic.file.toStdString());
    EXPECT_NE(topic.title, "");
    EXPECT_EQ(topic.section.isEmpty(), topic.file == "contents.md");
    for (const lumarok::HelpContext context : topic.contexts) {
      EXPECT_TRUE(contexts.insert(context).second) << static_cast<int>(context) << " is taken";
    }
    for (const QRegularExpressionMatch& match : link.globalMatch(topics.Page(topic))) {
      EXPECT_TRUE(topics.ForFile(match.captured(1))) << match.captured(1).toStdString();
    }
  }
}

void ExpectTopicsFor(std::span<const lumarok::MenuItem> items, const lumarok::HelpTopics& topics) {
  using enum lumarok::CommandId;
  for (const lumarok::MenuItem& item : items) {
    ExpectTopicsFor(item.items, topics);
    if (item.id == None || item.id == HelpContents) continue;
    EXPECT_NE(topics.ForContext(lumarok::HelpFor(item.id)).file, "contents.md")
        << static_cast<int>(item.id);
  }
}

TEST_F(HelpTest, EveryMenuCommandHasATopic) {
  ExpectTopicsFor(lumarok::MainMenus(), lumarok::HelpTopics());
}

TEST_F(HelpTest, TheMenuShowsItsTopicsAndBackRetracesThem) {
  const std::pair<CommandId, const char*> cases[] = {
      {CommandId::HelpCommonQuestions, "Common questions"},
      {CommandId::HelpKeyboard, "Keyboard shortcuts"},
      {CommandId::HelpOnHelp, "How to use help"},
      {CommandId::HelpReadme, "Read me"},
      {CommandId::HelpContents, "Quorvane Professional"}};
  for (const auto& [command, title] : cases) {
    RunCommand(command);
    EXPECT_EQ(Title(), title);
  }
  EXPECT_TRUE(Page().contains("Arranging windows"));
  Click("&Back");
  EXPECT_EQ(Title(), "Read me");
  Click("&Contents");
  EXPECT_EQ(Title(), "Quorvane Professional");
}

TEST_F(HelpTest, KeywordsAreFoundInAnyCaseByTheirBeginning) {
  EXPECT_FALSE(Shell().help.ShowKeywordHelp("xyzzy"));
  EXPECT_FALSE(Window());
  EXPECT_TRUE(Shell().help.ShowKeywordHelp("CASCA"));
  EXPECT_EQ(Title(), "Arranging windows");

  RunCommand(CommandId::HelpSearch);
  Type("no sou\n", Window()->focusWidget());
  EXPECT_EQ(Title(), "Common questions");
}

TEST_F(HelpTest, F1ExplainsTheActiveView) {
  Open({CommandId::SettingsColors, "PROBE", "PROBE", "Lumarok"});
  PressKey(Qt::Key_F1);
  EXPECT_EQ(Title(), "Colors");
}

TEST_F(HelpTest, HelpFromADialogIsItsCommandsAndCanBeUsedBesideIt) {
  RunCommand(CommandId::HelpReadme);
  Shell().frame.activateWindow();
  Settle();
  ExpectDialog("Colors", [](Dialog& dialog) {
    PressKey(Qt::SHIFT | Qt::Key_F1);
    EXPECT_EQ(Title(), "Read me");
    PressKey(Qt::Key_F1);
    EXPECT_EQ(Title(), "Colors");
    EXPECT_EQ(Window()->parentWidget(), dialog.Window());
    const Qt::WindowFlags buttons = Window()->windowFlags();
    EXPECT_TRUE(buttons.testFlag(Qt::WindowMinimizeButtonHint) &&
                !buttons.testFlag(Qt::WindowMaximizeButtonHint));

    lumarok::SetDialogHelp(dialog.Window(), lumarok::HelpFor(CommandId::Cascade));
    dialog.Click(lumarok::kHelpButton);
    EXPECT_EQ(Title(), "Arranging windows");
    dialog.Cancel();
  });
  RunCommand(CommandId::SettingsColors);
  RunCommand(CommandId::HelpKeyboard);
  EXPECT_EQ(Title(), "Keyboard shortcuts");
}

}  // namespace
}  // namespace test
