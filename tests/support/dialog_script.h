#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <QObject>

#include "tests/support/dialog_driver.h"

namespace test {

// Answers the program's dialogs and pop-up menus in the order in which they are expected. A dialog
// that waits for the user and is not the next one fails the test and is cancelled, so that nothing
// hangs; so is one that its answer leaves open. Progress boxes and other windows that do not wait
// may be expected too, and are left alone when they are not.
class DialogScript : public QObject {
 public:
  struct Step {
    std::string description;
    std::function<bool(const Dialog&)> matches;
    std::function<void(Dialog&)> answer;
  };

  DialogScript();
  ~DialogScript() override;  // Fails the test when an expected dialog never came.

  // A step that is added by an answer comes before those that were waiting already.
  void Expect(Step step);
  bool AllCame() const { return steps_.empty(); }

  int beeps = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Answer(Dialog dialog, bool waits);
  void Dismiss(const Dialog& dialog, const std::string& reason);

  std::deque<Step> steps_;
  std::optional<size_t> steps_behind_answer_;
  int dismissed_ = 0;
};

}  // namespace test
