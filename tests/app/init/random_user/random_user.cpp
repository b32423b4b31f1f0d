/*
 * Operates the application at random from a timer, in a way that a seed can repeat. TakeTurn runs
 * an event loop, in which each tick calls MakeMove to carry out one queued move. When the queue is
 * empty, PlanAction looks at what is open and plans an action that suits it, which Do writes to
 * the journal. The ticks go on inside the nested loops of dialogs and menus, so an action can be
 * answered while it is still running. After the last action WindDown works back to the bare frame
 * and ends the loop.
 */
#include "tests/app/init/random_user/random_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QScopedValueRollback>
#include <QThread>
#include <QToolBar>
#include <fmt/format.h>

#include <qezseq.h>

#include "app/shell/commands/command_table.h"
#include "app/shell/frame/frame.h"
#include "app/shell/printing/print_dialogs.h"
#include "app/shell/text/conversions.h"
#include "app/shell/view/view_manager.h"
#include "tests/app/init/random_user/random_input.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/user_input.h"

namespace test {
namespace {

using lumarok::CommandId;

// A command with a number from here on would never be tried.
constexpr int kCommandIdLimit = 1000;
constexpr int kMaxDismissals = 500;
constexpr size_t kFingers = 4;
constexpr std::chrono::milliseconds kMidiPause{20};

std::string NameOf(const QWidget& widget) {
  // Climbs to the nearest ancestor with a title, so that a nameless control can be found by its
  // window. The title stays empty if none has one.
  const QWidget* named = &widget;
  while (named->windowTitle().isEmpty() && named->parentWidget()) named = named->parentWidget();
  return fmt::format("{} {} in \"{}\"", typeid(widget).name(),
                     lumarok::ControlIdOf(&widget).value_or(0), named->windowTitle().toStdString());
}

// Null when `area` has none that can be used.
template <typename Widget>
Widget* PickWidget(Dice& dice, QWidget& area) {
  QList<Widget*> widgets = area.findChildren<Widget*>();
  // findChildren leaves out the area itself, which may be the very widget wanted, such as an
  // in-place editor.
  if (auto* itself = qobject_cast<Widget*>(&area)) widgets.append(itself);
  widgets.removeIf(
      [](const Widget* widget) { return !widget->isVisible() || !widget->isEnabled(); });
  return widgets.isEmpty() ? nullptr : dice.Pick(widgets);
}

// A file name that is typed at random, or a print job, could go anywhere.
bool IsOutOfBounds(const QWidget* window) {
  // Null is allowed and is within bounds, so the result of activeModalWidget can be passed as it
  // is.
  return qobject_cast<const QFileDialog*>(window) || (window && window->objectName() == "PRINT");
}

}  // namespace

RandomUser::RandomUser(uint32_t seed, Journal& journal, PassTime pass_time, LoopbackInput& keyboard,
                       std::filesystem::path folder)
    : dice_(seed),
      journal_(journal),
      pass_time_(std::move(pass_time)),
      keyboard_(keyboard),
      folder_(std::move(folder)) {
  next_move_.callOnTimeout([this] {
    next_move_.start();  // A timer is silent until its handler returns, unless it starts afresh.
    MakeMove();
  });
  // The timer runs from here on, also between turns. MakeMove then finds no shell and only closes
  // boxes, so one that opens during a start or a quit does not block.
  next_move_.start();
}

// ---- The course of a turn

void RandomUser::TakeTurn(lumarok::Shell& shell, int actions, std::function<bool()> go_on) {
  // Collected anew, as each turn brings its own shell.
  commands_.clear();
  for (int id = 0; id < kCommandIdLimit; ++id) {
    if (shell.commands.Find(CommandId(id))) commands_.push_back(CommandId(id));
  }
  go_on_ = std::move(go_on);
  // Both counts run on over all turns: after 200 actions, a turn of 50 ends at 250.
  last_action_ = actions_done_ + actions;
  // Takes the shell away again when the turn ends, which returns MakeMove to merely closing boxes.
  const QScopedValueRollback in_turn(shell_, &shell);
  loop_.exec();
}

void RandomUser::MakeMove() {
  journal_.NoteSignOfLife();
  ActivateTopWindow();
  // A move that opens a dialog does not return until the dialog closes, and the timer calls
  // MakeMove again inside it. The count is then 2 or more.
  const QScopedValueRollback under_way(moves_under_way_, moves_under_way_ + 1);
  if (!shell_) return Dismiss();

  // Moves planned earlier must not reach a file or print dialog. An action for the dialog itself
  // is not lost here, as it is planned and carried out within one call.
  if (IsOutOfBounds(QApplication::activeModalWidget())) {
    moves_.clear();
    hands_.Release();
  }
  if (moves_.empty()) {
    // An ended frame cuts the turn short by drawing the limit in to the present count. The
    // caller's go_on_ can do so too, but is asked only at rest.
    if (shell_->frame.HasEnded() || (IsAtRest() && !go_on_())) last_action_ = actions_done_;
    if (actions_done_ >= last_action_) return WindDown();
    // Starts the count again with each plan, so the limit applies to dismissals without an action
    // in between.
    dismissals_ = 0;
    PlanAction();
  }
  // A plan may come to nothing, for instance when there is no button to click. It does not count
  // as an action, and the next tick plans again.
  if (moves_.empty()) return;
  const Move move = std::move(moves_.front());
  // The move leaves the queue before it runs, because MakeMove may be called again inside it and
  // would otherwise run it twice. As planning starts from an empty queue, the first move of an
  // action runs at once and may hold plain pointers to widgets; later moves may find them gone.
  moves_.pop_front();
  move();
}

bool RandomUser::IsAtRest() const {
  // Level 1 is the loop of TakeTurn itself. A turn must therefore not be started from within
  // another event loop, where this would never be true and the turn would not end.
  return moves_under_way_ == 1 && QThread::currentThread()->loopLevel() == 1 &&
         !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

void RandomUser::WindDown() {
  // Lets go of the keys still held. The exchange empties the set, so the later ticks of the
  // winding down do not send this again.
  for (const auto& [channel, key] : std::exchange(held_notes_, {})) {
    keyboard_.Play(fmt::format("8{:X} {:02X} 00", channel, key));
  }
  if (IsAtRest()) return loop_.quit();
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return Dismiss();
  // An in-place editor, a preview or a running script.
  hands_.PressKey(Qt::Key_Escape);
}

void RandomUser::Dismiss() {
  // A popup goes first, since it can lie over a dialog.
  QWidget* window = QApplication::activePopupWidget();
  if (!window) window = QApplication::activeModalWidget();
  if (!window) return;
  journal_.Add("dismiss " + NameOf(*window));
  // qFatal aborts the process, which makes the journal print its lines.
  if (++dismissals_ > kMaxDismissals) qFatal("The user cannot get back to the frame.");
  // Not every box can be cancelled.
  auto* button = PickWidget<QAbstractButton>(dice_, *window);
  // In file and print dialogs a random button could save or print, so those get Escape only.
  if (button && !IsOutOfBounds(window) && dice_.OneIn(4)) return button->click();
  hands_.PressKey(Qt::Key_Escape);
}

void RandomUser::Do(const std::string& description, Move move) {
  // The line is noted before the move runs, so after a crash the last line names the action at
  // work. Moves added by Then belong to the same action and are not counted.
  journal_.Add(fmt::format("{}: {}", ++actions_done_, description));
  Then(std::move(move));
}

// ---- What to do where

void RandomUser::PlanOneOf(std::initializer_list<Choice> choices) {
  int total = 0;
  for (const Choice& choice : choices) total += choice.weight;
  // Draws one plan in proportion to the weights. With 3, 1, 2, 1, 2 the total is 9; a lot of 4
  // falls to 1, then 0, then -2, which takes the third plan. The lot is below the total, so one is
  // always found.
  int lot = dice_.Below(total);
  for (const Choice& choice : choices) {
    if ((lot -= choice.weight) < 0) return choice.plan();
  }
}

void RandomUser::PlanAction() {
  QWidget* const popup = QApplication::activePopupWidget();
  QWidget* const dialog = QApplication::activeModalWidget();
  // File and print dialogs are tested first, even before an open popup, because the general plans
  // could type a path or press a button there.
  if (auto* files = qobject_cast<QFileDialog*>(dialog)) return PlanFileChoice(*files);
  if (IsOutOfBounds(dialog)) return PlanPrint(*dialog);
  if (auto* menu = qobject_cast<QMenu*>(popup)) return PlanInMenu(*menu);
  if (popup || dialog) return PlanInDialog(popup ? *popup : *dialog);
  if (shell_->frame.FrameModalActive()) return PlanInDialog(shell_->frame);
  auto* editor = qobject_cast<QLineEdit*>(KeyTarget());
  // Half of the time an in-place editor is filled in and confirmed. Otherwise the user carries on
  // in the frame with the editor open.
  if (editor && dice_.OneIn(2)) {
    PlanText(*editor);
    return PlanKey(Qt::Key_Return);
  }
  PlanInFrame();
}

void RandomUser::PlanInFrame() {
  using enum CommandId;
  QWidget* const active = shell_->views.ActiveView();
  QWidget& view = active ? *active : static_cast<QWidget&>(shell_->frame);
  // The weights add up to 103, so the mouse in the active view has about 29 of 100 actions and
  // random keys 21.
  PlanOneOf({
      {14, [&] { PlanAnyCommand(); }},
      {5,
       [&] {
         PlanCommand(dice_.Pick({Play, Record, Rewind, EditUndo, SelectAll, EditCopy}));
       }},
      {6, [&] { PlanViewSwitch(); }},
      {22, [&] { PlanKey(RandomKey(dice_)); }},
      {30, [&] { PlanMouse(view); }},
      {4, [&] { PlanButton(view); }},
      {1, [&] { PlanText(view); }},
      {4, [&] { PlanMouse(shell_->frame); }},
      {3,
       [&] {
         if (auto* bar = PickWidget<QToolBar>(dice_, shell_->frame)) PlanMouse(*bar);
       }},
      {7, [&] { PlanMidi(); }},
      {7, [&] { PlanWait(); }},
  });
}

void RandomUser::PlanInDialog(QWidget& dialog) {
  // Return and Escape have 8 of the 26 lots, so that dialogs tend to close before long.
  PlanOneOf({
      {6, [&] { PlanText(dialog); }},
      {5, [&] { PlanButton(dialog); }},
      {3, [&] { PlanMouse(dialog); }},
      {2, [&] { PlanKey(RandomKey(dice_)); }},
      {6, [&] { PlanKey(Qt::Key_Return); }},
      {2, [&] { PlanKey(Qt::Key_Escape); }},
      {1, [&] { PlanMidi(); }},
      {1, [&] { PlanWait(); }},
  });
}

void RandomUser::PlanInMenu(QMenu& menu) {
  // An empty menu has no item to pick and can only be closed. Otherwise 20 in 100 go to Escape, 16
  // to an interruption and 64 to an item.
  if (menu.isEmpty() || dice_.OneIn(5)) return PlanKey(Qt::Key_Escape);
  if (dice_.OneIn(5)) return PlanInterruption();
  QAction* item = dice_.Pick(menu.actions());
  Do("menu item " + item->text().toStdString(), [this, &menu, item] {
    menu.setActiveAction(item);
    hands_.PressKey(Qt::Key_Return);
  });
}

void RandomUser::PlanFileChoice(QFileDialog& dialog) {
  if (dice_.OneIn(5)) return Do("cancel " + NameOf(dialog), [&dialog] { dialog.reject(); });
  // There are few names, so a later choice often meets a file that an earlier one saved.
  const char* name =
      dice_.Pick({"song.wrk", "song.wrk", "a.wrk", "a.mid", "a.tpl", "a.syx", "a.rux", "a"});
  Do(fmt::format("choose {} in {}", name, NameOf(dialog)),
     [&dialog, file = folder_ / name] { Dialog(&dialog).ChooseFile(file); });
}

// Only where there is no printer that the job could go to.
void RandomUser::PlanPrint(QWidget& dialog) {
  const bool print = dice_.OneIn(3) && QPrinterInfo::availablePrinterNames().isEmpty();
  Do(print ? "print to a file" : "cancel printing", [this, &dialog, print] {
    Dialog printing(&dialog);
    // The path is set even before cancelling, so the field points into the working folder either
    // way.
    printing.Control<QLineEdit>(lumarok::kPdfFileField)
        .setText(lumarok::FromPath(folder_ / "a.pdf"));
    print ? printing.Ok() : printing.Cancel();
  });
}

void RandomUser::PlanInterruption() {
  // These plans hold no widgets. PlanDrag can therefore queue them behind other moves, by which
  // time a widget might have gone.
  PlanOneOf({
      {3, [&] { PlanKey(RandomKey(dice_)); }},
      {1, [&] { PlanKey(Qt::Key_Escape); }},
      {2, [&] { PlanAnyCommand(); }},
      {1, [&] { PlanMidi(); }},
      {2, [&] { PlanWait(); }},
  });
}

// ---- The actions

void RandomUser::PlanCommand(CommandId id) {
  Do(fmt::format("command {}", static_cast<int>(id)), [this, id] {
    // As an interruption, a command can come while a menu is open.
    shell_->frame.CloseMenus();
    shell_->commands.DispatchCommand(id);
  });
}

void RandomUser::PlanAnyCommand() {
  const CommandId id = dice_.Pick(commands_);
  // A command that is not on offer now plans nothing.
  if (shell_->commands.IsOfferedToUser(id)) PlanCommand(id);
}

void RandomUser::PlanViewSwitch() {
  const std::vector<lumarok::View*> views = shell_->views.Views();
  if (views.empty()) return;
  lumarok::View* view = dice_.Pick(views);
  Do("activate " + NameOf(*view), [this, view] { shell_->views.Activate(*view); });
}

void RandomUser::PlanKey(QKeyCombination keys) {
  // The name is for the journal only. PressKey looks for its target again, and behind other moves
  // that can be a different widget.
  const std::string target = KeyTarget() ? NameOf(*KeyTarget()) : "nothing";
  Do(fmt::format("key {} to {}", QKeySequence(keys).toString().toStdString(), target),
     [this, keys] { hands_.PressKey(keys); });
}

void RandomUser::PlanText(QWidget& area) {
  const QString text = RandomFieldText(dice_);
  const auto type_into = [&](QWidget& edit, Move insert) {
    Do(fmt::format("type \"{:.30}\" into {}", text.toStdString(), NameOf(edit)), [&edit, insert] {
      // Taking the focus can end an edit elsewhere and destroy this widget, so it is checked
      // before the text goes in.
      const QPointer alive = &edit;
      edit.setFocus();
      if (alive) insert();
    });
  };
  auto* line = PickWidget<QLineEdit>(dice_, area);
  auto* page = PickWidget<QPlainTextEdit>(dice_, area);
  // With both kinds present, the page is chosen 1 time in 3. If the choice falls on a read-only
  // field, nothing is planned.
  if (page && !page->isReadOnly() && (!line || dice_.OneIn(3))) {
    type_into(*page, [page, text] { page->selectAll(), page->insertPlainText(text); });
  } else if (line && !line->isReadOnly()) {
    type_into(*line, [line, text] { line->selectAll(), line->insert(text); });
  }
}

void RandomUser::PlanButton(QWidget& area) {
  if (auto* button = PickWidget<QAbstractButton>(dice_, area)) {
    Do(fmt::format("button \"{}\", {}", button->text().toStdString(), NameOf(*button)),
       [button] { button->click(); });
  }
}

void RandomUser::PlanMouse(QWidget& area) {
  // Half of the time the large panes get their share, and half of the time the small controls.
  const QWidget* widget = dice_.OneIn(2) ? &area : PickWidget<QWidget>(dice_, area);
  if (!widget) return;
  // A widget without width or height gives 0 here, as Below accepts a limit of 0.
  const QPoint inside{dice_.Below(widget->width()), dice_.Below(widget->height())};
  const QPoint place = widget->mapToGlobal(inside);
  const QPointer window = widget->window();
  const Qt::MouseButton button = dice_.OneIn(5) ? Qt::RightButton : Qt::LeftButton;
  const Qt::KeyboardModifiers modifiers = RandomModifiers(dice_);

  const auto start = [&](const char* gesture, Move move) {
    Do(fmt::format("{} (button {}, modifiers {:x}) at {},{} of {}", gesture, int(button),
                   modifiers.toInt(), inside.x(), inside.y(), NameOf(*widget)),
       std::move(move));
  };
  const auto press = [=, this](bool quick) -> Move {
    return [=, this] {
      // Checked when the move runs, since the first press of a double click may have closed the
      // window before the second.
      if (window && window->isVisible()) hands_.Press(*window, place, button, modifiers, quick);
    };
  };
  const Move release = [this] { hands_.Release(); };
  const int notches = dice_.Between(-3, 3);
  PlanOneOf({
      {6, [&] { start("click", press(false)); }},
      {3, [&] { start("double click", press(false)), Then(release), Then(press(true)); }},
      {7, [&] { start("drag", press(false)), PlanDrag(); }},
      {1, [&] { start("hover", [=, this] { hands_.Hover(*window, place); }); }},
      {1, [&] { start("wheel", [=, this] { hands_.TurnWheel(*window, place, notches); }); }},
  });
  // Ends every gesture, so no button stays down into the next action. After a hover or a wheel
  // turn it does nothing, as no button is held.
  Then(release);
}

void RandomUser::PlanDrag() {
  for (int moves = dice_.Between(1, 3); moves > 0; --moves) {
    // The reach is the most the pointer moves along each axis, from a slight tremble of 8 pixels
    // to 1500, which can lead far outside the window.
    const int reach = dice_.Pick({8, 40, 40, 150, 1500});
    const QPoint distance{dice_.Between(-reach, reach), dice_.Between(-reach, reach)};
    Then([this, distance] { hands_.MoveBy(distance); });
    // Keys, commands or MIDI may thus arrive while the button is still down.
    if (dice_.OneIn(8)) PlanInterruption();
  }
}

void RandomUser::PlanMidi() {
  std::string message = RandomMidiMessage(dice_);
  // With one to three keys held, half of the messages start a note, a quarter end one and a
  // quarter are something else. With four held none starts.
  if (held_notes_.size() < kFingers && dice_.OneIn(2)) {
    const std::pair note{dice_.Below(2), dice_.Below(kMaxDataByte + 1)};
    held_notes_.insert(note);
    message = fmt::format("9{:X} {:02X} 64", note.first, note.second);
  } else if (!held_notes_.empty() && dice_.OneIn(2)) {
    // Taking the note out of the set keeps WindDown from releasing it again.
    const auto note = held_notes_.extract(dice_.Pick(held_notes_)).value();
    // A Note On with velocity 0 counts as a Note Off in MIDI. WindDown sends the true Note Off, so
    // both forms occur.
    message = fmt::format("9{:X} {:02X} 00", note.first, note.second);
  }
  Do("MIDI " + message, [this, message] {
    keyboard_.Play(message);
    pass_time_(kMidiPause);
  });
}

void RandomUser::PlanWait() {
  const std::chrono::milliseconds time(dice_.Pick({10, 100, 400, 1500}));
  // The caller's function lets the time pass; nothing sleeps here.
  Do(fmt::format("wait {} ms", time.count()), [this, time] { pass_time_(time); });
}

}  // namespace test
