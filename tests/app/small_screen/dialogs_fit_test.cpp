#include <vector>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

#include "app/shell/commands/menus.h"
#include "tests/support/program_fixture.h"

namespace test {
namespace {

using lumarok::CommandId;

// Leaving the program, starting the transport and handing the song to another program are no
// part of a walk through the dialogs; the recent files are not there.
constexpr CommandId kNotWalked[] = {
    CommandId::Exit,        CommandId::Play,        CommandId::Record,      CommandId::FileSend,
    CommandId::RecentFile1, CommandId::RecentFile2, CommandId::RecentFile3, CommandId::RecentFile4,
};

std::vector<CommandId> MenuCommands() {
  std::vector<const lumarok::MenuItem*> items;
  for (const lumarok::MenuItem& menu : lumarok::MainMenus()) items.push_back(&menu);
  std::vector<CommandId> commands;
  for (size_t next = 0; next < items.size(); ++next) {
    for (const lumarok::MenuItem& item : items[next]->items) items.push_back(&item);
    const CommandId id = items[next]->id;
    if (id != CommandId::None && std::ranges::find(kNotWalked, id) == std::end(kNotWalked)) {
      commands.push_back(id);
    }
  }
  return commands;
}

// Notes the size of each dialog as it comes up, and cancels it.
class DialogSurvey : public QObject {
 public:
  struct Sight {
    QString name;
    QSize frame;
    Qt::WindowFlags flags;
    bool squeezed;  // What scrolls is smaller than it needs to be.
  };

  DialogSurvey() { qApp->installEventFilter(this); }
  ~DialogSurvey() override { qApp->removeEventFilter(this); }

  std::vector<Sight> sights;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || event->type() != QEvent::Show || event->spontaneous()) return false;
    const auto look = [this, dialog = QPointer<QDialog>(dialog)] {
      if (dialog && dialog->isVisible()) Look(*dialog);
    };
    QMetaObject::invokeMethod(this, look, Qt::QueuedConnection);
    return false;
  }

 private:
  void Look(QDialog& dialog) {
    const auto scrollers = dialog.findChildren<QScrollArea*>();
    const bool squeezed = std::ranges::any_of(scrollers, [](const QScrollArea* scroller) {
      const QWidget* inside = scroller->widget();
      return inside && inside->height() < inside->minimumSizeHint().height();
    });
    sights.push_back({dialog.objectName() + " \"" + dialog.windowTitle() + '"',
                      dialog.frameGeometry().size(), dialog.windowFlags(), squeezed});
    dialog.reject();
    dialog.hide();  // Which ends its loop even when it cannot be cancelled.
  }
};

class SmallScreenTest : public ProgramTest {};

// A dialog that fits has its buttons in reach, as Qt keeps it on the screen. Under a window manager
// the program leaves room for its frame as well.
TEST_F(SmallScreenTest, EveryDialogOfTheMenusFitsTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(640, 450)) << "CTest gives this program its small screen";
  AddTrack(0, {Note(0, 60), Note(120, 64), Note(240, 67)});
  AddTrack(1, {Note(0, 48)});
  SetRange(0, 480);

  StopAnsweringDialogs();
  DialogSurvey survey;
  for (const CommandId id : MenuCommands()) {
    if (IsEnabled(id)) RunCommand(id);
  }
  for (const DialogSurvey::Sight& sight : survey.sights) {
    const std::string name = sight.name.toStdString();
    EXPECT_TRUE(sight.frame.width() <= screen.width() && sight.frame.height() <= screen.height())
        << name << " is " << sight.frame.width() << " x " << sight.frame.height();
    EXPECT_FALSE(sight.squeezed) << name;
    EXPECT_FALSE(sight.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        << name;
  }
  EXPECT_GT(survey.sights.size(), 40u);
}

TEST_F(SmallScreenTest, AFieldBelowTheFoldComesIntoViewWhenItTakesTheFocus) {
  constexpr int kPatternField = 287;
  ExpectDialog("StepRecord", [](Dialog& dialog) {
    const QWidget& pattern = dialog.Control(kPatternField);
    ASSERT_TRUE(pattern.visibleRegion().isEmpty());
    PressKey(Qt::AltModifier | Qt::Key_P);
    EXPECT_EQ(KeyTarget(), &pattern);
    EXPECT_EQ(pattern.visibleRegion().boundingRect(), pattern.rect());
    dialog.Cancel();
  });
  RunCommand(CommandId::StepRecord);
}

}  // namespace
}  // namespace test
