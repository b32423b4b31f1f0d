#pragma once

#include <chrono>
#include <optional>
#include <set>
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
  // Keys through a menu and its submenus, such as {"alt+v", "n", "p"}: each key waits for the menu
  // that the one before it opened, and the last one for all of them to close.
  void ChooseMenu(const std::vector<std::string>& keys);
  void Type(const std::string& text);
  // Moves the pointer to a point of the screen and clicks there with Ctrl held.
  void ControlClick(int x, int y);

  // Gives the keyboard to the window whose caption matches, as a click on its title would.
  void Activate(const std::string& caption);
  // Waits for the window whose caption matches to have the keyboard, as a person looks before
  // typing. A window manager on a busy machine can leave the keyboard with no window when a box
  // closes; then it is given back as a click on the title would.
  void Focus(const std::string& caption);
  // Waits for a top-level window whose caption matches the extended regular expression.
  bool WaitForWindow(const std::string& caption);
  bool WaitForNoWindow(const std::string& caption);
  // Gives a program the time to take in what it was just sent.
  static void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(800));

 private:
  bool Run(std::vector<std::string> arguments);
  bool HasWindow(const std::string& caption);
  // The ids of the windows that are on the screen, menus included.
  std::set<std::string> VisibleWindows();
  // What is on the screen and which window has the keyboard, for the reports of failures.
  std::string Describe();
  std::string FocusedCaption();
  [[noreturn]] void Fail(const std::string& what);
  // Notes on stderr what is done when, which a failed test shows.
  void Trace(const std::string& what) const;

  std::optional<ChildProcess> server_;
  std::optional<ScopedVariable> display_;
  std::optional<ChildProcess> window_manager_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace test
