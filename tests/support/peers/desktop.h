#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/peers/child_process.h"
#include "tests/support/scoped_variable.h"

namespace test {

// An X server of its own with a window manager, which this process and its children draw on for
// as long as it lives. It is worked as a person works a desktop: with keys and the mouse.
class Desktop {
 public:
  Desktop();

  // xdotool's key names, such as "alt+f" or "Return", pressed one after another.
  void Press(const std::vector<std::string>& keys);
  void Type(const std::string& text);
  // Moves the pointer to a point of the screen and clicks there with Ctrl held.
  void ControlClick(int x, int y);

  // Waits for a top-level window whose caption matches the extended regular expression.
  bool WaitForWindow(const std::string& caption);
  bool WaitForNoWindow(const std::string& caption);
  // Gives a program the time to take in what it was just sent.
  static void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(800));

 private:
  bool Run(std::vector<std::string> arguments);
  bool HasWindow(const std::string& caption);

  std::optional<ChildProcess> server_;
  std::optional<ScopedVariable> display_;
  std::optional<ChildProcess> window_manager_;
};

}  // namespace test
