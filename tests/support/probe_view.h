/*
 * Puts recording views into the running program, so that a test can see what reaches a view and
 * decide how it replies. The fixture closes the views that are open after start-up, and Open then
 * hands a probe to the program's view manager. The test reads the counters and `heard`, and sets
 * may_end, takes_text, own_command and on_change to steer the replies.
 */
#pragma once

#include <functional>
#include <vector>

#include <QMdiArea>

#include "app/shell/view/view_window.h"
#include "tests/support/program_fixture.h"

namespace test {

// A view that only notes what happens to it.
class ProbeView : public lumarok::View {
 public:
  using View::SetViewCaption;
  using View::View;

  void OnChange(const lumarok::ViewNotify& change) override {
    // Noted first, so that on_change already finds this change at the back of `heard`.
    heard.push_back(change);
    on_change(change);
  }
  void CancelMode() override { ++cancelled; }
  bool QueryEndSession() override { return may_end; }
  bool TakesText() const override { return takes_text; }
  std::optional<bool> EditQuery(lumarok::CommandId id) const override {
    return id == own_command ? std::optional(true) : std::nullopt;
  }
  void RunOwnCommand(lumarok::CommandId) override { ++own_runs; }
  QSize sizeHint() const override { return {300, 150}; }

  lumarok::ViewWindow& Window() const { return *lumarok::ViewWindow::Of(this); }
  std::vector<lumarok::ChangeCode> Codes() const {
    std::vector<lumarok::ChangeCode> codes;
    for (const lumarok::ViewNotify& change : heard) codes.push_back(change.code);
    return codes;
  }

  std::vector<lumarok::ViewNotify> heard;
  // OnChange calls this unchecked, so it starts as a function that does nothing; an empty one
  // would throw std::bad_function_call.
  std::function<void(const lumarok::ViewNotify&)> on_change = [](const auto&) {};
  bool may_end = true;
  bool takes_text = false;
  lumarok::CommandId own_command = lumarok::CommandId::None;
  int own_runs = 0;
  int cancelled = 0;
  int mouse_events = 0;

 protected:
  // Press, move and release share one counter: a press and a release without a move add two.
  void mousePressEvent(QMouseEvent*) override { ++mouse_events; }
  void mouseMoveEvent(QMouseEvent*) override { ++mouse_events; }
  void mouseReleaseEvent(QMouseEvent*) override { ++mouse_events; }
};

// The program with probes in place of its own views.
class ProbeViewTest : public ProgramTest {
 protected:
  static constexpr lumarok::ViewKind kTracks = {CommandId::ViewTracks, "TV.P", "Tracks", "Lumarok"};
  static constexpr lumarok::ViewKind kTempo = {CommandId::ViewTempo, "TP.P", "Tempo", "Lumarok"};
  static constexpr lumarok::ViewKind kList = {CommandId::ViewEventList, "EV.P", "EV.P", "Lumarok"};
  static constexpr lumarok::ViewKind kRoll = {CommandId::ViewPianoRoll, "NV.P", "NV.P", "Lumarok"};

  void SetUp() override {
    ProgramTest::SetUp();
    for (lumarok::View* view : Views().Views()) view->CloseView();
  }

  lumarok::ViewManager& Views() { return Shell().views; }

  ProbeView& Open(const lumarok::ViewKind& kind, const lumarok::DefaultPlace& place = {}) {
    auto& view = Views().CreateViewWindow(std::make_unique<ProbeView>(Shell(), kind), place);
    Settle();
    // The cast relies on getting back the view that was passed in. The test does not own it, so
    // the reference must not be used once the view is closed.
    return static_cast<ProbeView&>(view);
  }
};

}  // namespace test
