#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include "app/shell/document/patch_lists.h"
#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

// The index of a list for each port and channel, at port * kMidiChannels + channel.
using PatchListAssignment = std::array<uint8_t, kMaxPorts * kMidiChannels>;

// The instrument names of each port and channel. It adds the row of its Settings command.
class PatchNames {
 public:
  explicit PatchNames(Shell& shell);

  void LoadPatchNames();
  // `channel` is -1 for a track that forces none, `patch` for no patch.
  QString PatchNameText(int port, int channel, int patch) const;
  // With -1 for both, nothing is preselected.
  bool ConfigurePatchNames(QWidget* owner, int port, int channel);

 private:
  std::vector<PatchList> ReadLists() const;
  std::optional<uint8_t> FindList(std::string_view name) const;
  uint8_t DefaultList() const;
  void ReadAssignment();
  void WriteAssignment() const;

  Shell& shell_;
  std::vector<PatchList> lists_ = {{"0..127"}, {"1..128"}};
  PatchListAssignment assignment_ = {};
  bool save_changes_ = true;
};

}  // namespace lumarok
