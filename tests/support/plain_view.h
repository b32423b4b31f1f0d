#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/shell/view/view_manager.h"

namespace test {

// An empty view of any kind, which answers as it is told to and notes what reaches it.
class PlainView : public lumarok::View {
 public:
  // The shell's window takes ownership, so the reference is good only while that view lives. The
  // cast relies on getting back the very view that was handed over.
  static PlainView& Open(lumarok::Shell& shell,
                         lumarok::CommandId kind = lumarok::CommandId::ViewStaff) {
    const lumarok::ViewKind description = {kind, "Plain", "Plain", "Lumarok"};
    auto view = std::make_unique<PlainView>(shell, description);
    view->setFocusPolicy(Qt::StrongFocus);
    return static_cast<PlainView&>(shell.views.CreateViewWindow(std::move(view)));
  }

  using View::View;

  void OnChange(const lumarok::ViewNotify& change) override { heard.push_back(change.code); }
  bool QueryEndSession() override { return may_end; }
  bool TakesText() const override { return takes_text; }
  std::optional<bool> EditQuery(lumarok::CommandId id) const override {
    // Any other id gets no answer at all, which is different from false.
    return id == own_command ? std::optional(true) : std::nullopt;
  }
  void RunOwnCommand(lumarok::CommandId) override { ++own_runs; }

  std::vector<lumarok::ChangeCode> heard;
  bool may_end = true;
  bool takes_text = false;
  lumarok::CommandId own_command = lumarok::CommandId::None;
  int own_runs = 0;
};

}  // namespace test
