#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QTimer>

#include "app/shell/commands/command_id.h"
#include "app/shell/shell.h"
#include "tests/app/init/random_user/dice.h"
#include "tests/app/init/random_user/hands.h"
#include "tests/app/init/random_user/journal.h"
#include "tests/support/loopback_midi.h"

class QFileDialog;
class QMenu;

namespace test {

// Somebody who works the program without a plan. An action is a few moves, and each move is made
// from a timer: so when one brings up a dialog, the next is made inside that dialog's event loop.
// Between turns the user only gets rid of whatever waits for an answer.
class RandomUser {
 public:
  using PassTime = std::function<void(std::chrono::milliseconds)>;

  // Files are opened from and saved to `folder` only.
  RandomUser(uint32_t seed, Journal& journal, PassTime pass_time, LoopbackInput& keyboard,
             std::filesystem::path folder);

  // Makes `actions` actions, or fewer when the program ends or `go_on` says no; that is asked
  // whenever no command or drag is under way. Returns with no dialog open and nothing held down.
  void TakeTurn(lumarok::Shell& shell, int actions, std::function<bool()> go_on);
  int ActionsDone() const { return actions_done_; }

 private:
  using Move = std::function<void()>;
  struct Choice {
    int weight;
    std::function<void()> plan;
  };

  void MakeMove();
  bool IsAtRest() const;
  void WindDown();
  void Dismiss();

  void PlanAction();
  void PlanOneOf(std::initializer_list<Choice> choices);
  void PlanInFrame();
  void PlanInDialog(QWidget& dialog);
  void PlanInMenu(QMenu& menu);
  void PlanFileChoice(QFileDialog& dialog);
  void PlanPrint(QWidget& dialog);
  void PlanInterruption();

  void PlanCommand(lumarok::CommandId id);
  void PlanAnyCommand();
  void PlanViewSwitch();
  void PlanKey(QKeyCombination keys);
  void PlanText(QWidget& area);
  void PlanButton(QWidget& area);
  void PlanMouse(QWidget& area);
  void PlanDrag();
  void PlanMidi();
  void PlanWait();

  // Notes the action in the journal; `move` and those added by Then follow in order.
  void Do(const std::string& description, Move move);
  void Then(Move move) { moves_.push_back(std::move(move)); }

  Dice dice_;
  Journal& journal_;
  const PassTime pass_time_;
  LoopbackInput& keyboard_;
  const std::filesystem::path folder_;
  Hands hands_;
  std::set<std::pair<int, int>> held_notes_;  // Channel and key.

  QTimer next_move_;
  std::deque<Move> moves_;
  int moves_under_way_ = 0;
  int actions_done_ = 0;
  int dismissals_ = 0;

  // Of the turn.
  lumarok::Shell* shell_ = nullptr;
  std::vector<lumarok::CommandId> commands_;
  std::function<bool()> go_on_;
  int last_action_ = 0;
  QEventLoop loop_;
};

}  // namespace test
