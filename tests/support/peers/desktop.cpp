/*
 * Starts an X server and a window manager as child processes, then works the screen by running one
 * xdotool process for each action or question. The constructor must go in order: the server
 * reports its display number, DISPLAY is set from it, and only then can the window manager and
 * xdotool find the screen. Actions throw through Fail, which adds a picture of the screen to the
 * message, while the WaitFor methods return false when patience runs out. Many actions end with
 * Settle, because xdotool returns once the input is sent, not once a program has dealt with it.
 */
#include "tests/support/peers/desktop.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/peers/eventually.h"

namespace test {
namespace {

constexpr char kScreen[] = "1280x900x24";
constexpr std::chrono::milliseconds kPollInterval(100);
// These two are shorter than kPatience because running out of them is not yet a failure: the key
// or the activation is tried once more, with full patience.
constexpr std::chrono::seconds kMenuPatience(10);
constexpr std::chrono::seconds kFocusPatience(10);

// Asks another program again and again, but not so often that asking is all the machine does.
template <typename Condition>
bool Poll(Condition condition, std::chrono::milliseconds patience = kPatience) {
  return platform::WaitUntil(patience, [&] {
    // The pause comes before the question, so even a condition that already holds takes at least
    // one interval.
    std::this_thread::sleep_for(kPollInterval);
    return condition();
  });
}

// The number that Xvfb writes once it has found a free display, among whatever else it says.
std::optional<std::string> DisplayNumberIn(const std::string& output) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // The whole line must be digits: "99" is taken, while an empty line or "display 99" is passed
    // over.
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return line;
  }
  return std::nullopt;
}

// What xdotool prints, without the last line's end; nothing when it fails.
std::string Answer(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  ChildProcess tool(std::move(arguments));
  // A failure looks the same as an empty answer, so callers see an empty caption or an empty set
  // of windows and never an exception.
  if (!Eventually([&] { return !tool.Running(); }) || !tool.Succeeded()) return {};
  std::string answer = tool.Output();
  if (answer.ends_with('\n')) answer.pop_back();
  return answer;
}

}  // namespace

Desktop::Desktop() {
  server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen",
                                           "0", kScreen});
  std::optional<std::string> number;
  // A server that has ended stops the wait at once, and `number` is then still empty, which the
  // next check reports as a failure.
  const bool started =
      Poll([&] { return !server_->Running() || (number = DisplayNumberIn(server_->Output())); });
  if (!started || !number) {
    throw std::runtime_error("Xvfb did not start: " + server_->Output());
  }
  // Children inherit the environment as it is when they start, so this must come before openbox
  // and the first xdotool.
  display_.emplace("DISPLAY", ":" + *number);
  window_manager_.emplace(std::vector<std::string>{"openbox", "--sm-disable"});
  // The window manager answers for the desktops once it has taken over the screen.
  if (!Poll([&] { return !window_manager_->Running() || Run({"get_desktop"}); }) ||
      !window_manager_->Running()) {
    throw std::runtime_error("openbox did not start: " + window_manager_->Output());
  }
}

// All the keys go to a single xdotool, which spaces them by 120 ms. An empty list does nothing,
// not even the wait at the end.
void Desktop::Press(const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  std::vector<std::string> arguments = {"key", "--delay", "120"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  std::string names;
  for (const std::string& key : keys) names += " " + key;
  Trace("keys" + names);
  if (!Run(arguments)) Fail("xdotool could not press the keys");
  Settle();
}

// With {"alt+v", "n", "p"}, "alt+v" and "n" each wait for a new window, which is noted in `menus`;
// "p" opens nothing, so the loop ends there and the wait is for both noted windows to go.
void Desktop::ChooseMenu(const std::vector<std::string>& keys) {
  std::set<std::string> menus;
  for (size_t next = 0; next < keys.size(); ++next) {
    // Taken before the key is pressed, since a menu is recognised only as a window that was not
    // there before.
    const std::set<std::string> before = VisibleWindows();
    const auto press = [&] {
      Trace("menu key " + keys[next]);
      if (!Run({"key", keys[next]})) Fail("xdotool cannot press " + keys[next]);
    };
    press();
    if (next + 1 == keys.size()) break;
    const auto opened = [&] {
      for (const std::string& window : VisibleWindows()) {
        // True only for a window that no earlier key has been credited with.
        if (!before.contains(window)) return menus.insert(window).second;
      }
      return false;
    };
    bool shown = Poll(opened, kMenuPatience);
    // On a machine that is very busy, the menu bar may miss the first Alt.
    if (!shown && next == 0) {
      press();
      shown = Poll(opened);
    }
    if (!shown) Fail("no menu opened after " + keys[next]);
  }
  // With a single key no menu was noted, and this holds at the first look.
  const bool closed = Poll([&] {
    const std::set<std::string> shown = VisibleWindows();
    return std::ranges::none_of(menus,
                                [&](const std::string& menu) { return shown.contains(menu); });
  });
  if (!closed) Fail("a menu stayed open");
  Settle();
}

void Desktop::Type(const std::string& text) {
  Trace("types " + text);
  if (!Run({"type", "--delay", "60", text})) Fail("xdotool could not type");
  Settle();
}

void Desktop::ControlClick(int x, int y) {
  // One xdotool runs the whole chain, so Ctrl goes down before the click and is released after it
  // by the same command.
  const bool done = Run({"mousemove", std::to_string(x), std::to_string(y), "keydown", "ctrl",
                         "click", "1", "keyup", "ctrl"});
  if (!done) Fail("xdotool could not click");
  Settle();
}

void Desktop::Activate(const std::string& caption) {
  Trace("activates " + caption);
  // With --sync xdotool waits until the window is really the active one, so there is no Settle
  // here.
  if (!Run({"search", "--onlyvisible", "--name", caption, "windowactivate", "--sync"})) {
    Fail("cannot activate " + caption);
  }
}

void Desktop::Focus(const std::string& caption) {
  // The extended syntax is the one in which xdotool reads the same caption for Activate. A match
  // anywhere in the caption is enough.
  const std::regex pattern(caption, std::regex::extended);
  const auto focused = [&] { return std::regex_search(FocusedCaption(), pattern); };
  if (Poll(focused, kFocusPatience)) return;
  Trace("the keyboard has strayed: " + Describe());
  Activate(caption);
  if (!Poll(focused)) Fail("the keyboard does not come to " + caption);
}

bool Desktop::WaitForWindow(const std::string& caption) {
  return Poll([&] { return HasWindow(caption); });
}

bool Desktop::WaitForNoWindow(const std::string& caption) {
  return Poll([&] { return !HasWindow(caption); });
}

void Desktop::Settle(std::chrono::milliseconds time) {
  std::this_thread::sleep_for(time);
}

bool Desktop::HasWindow(const std::string& caption) {
  // The answer is xdotool's exit code: a search that matches no window fails.
  return Run({"search", "--onlyvisible", "--name", caption});
}

std::set<std::string> Desktop::VisibleWindows() {
  std::set<std::string> windows;
  // The pattern "." matches every class name that has at least one character, so menus are found
  // though they have no caption.
  std::istringstream lines(Answer({"search", "--onlyvisible", "--class", "."}));
  for (std::string line; std::getline(lines, line);) windows.insert(line);
  return windows;
}

std::string Desktop::FocusedCaption() {
  return Answer({"getwindowfocus", "getwindowname"});
}

std::string Desktop::Describe() {
  std::string description = "the keyboard is with \"" + FocusedCaption() + "\"; on the screen:";
  for (const std::string& window : VisibleWindows()) {
    const std::string caption = Answer({"getwindowname", window});
    if (!caption.empty()) description += " \"" + caption + "\"";
  }
  return description;
}

void Desktop::Fail(const std::string& what) {
  // Describe only uses Answer, which does not throw, so a broken xdotool cannot lead back into
  // Fail.
  throw std::runtime_error(what + "; " + Describe());
}

void Desktop::Trace(const std::string& what) const {
  // The clock starts before the constructor's body, so the times include the start of the server
  // and the window manager.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  std::fprintf(stderr, "[desktop %6.1f s] %s\n", elapsed.count(), what.c_str());
}

bool Desktop::Run(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  ChildProcess tool(std::move(arguments));
  // A tool that is still running when patience ends counts as failed, and is ended as `tool` goes
  // out of scope.
  return Eventually([&] { return !tool.Running(); }) && tool.Succeeded();
}

}  // namespace test
