#pragma once

#include <QString>

#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

// The instrument names of each port and channel. It adds the row of its Settings command.
class PatchNames {
 public:
  explicit PatchNames(Shell& shell);
  ~PatchNames();

  void LoadPatchNames();
  // `channel` is -1 for a track that forces none, `patch` for no patch.
  QString PatchNameText(int port, int channel, int patch) const;
  // With -1 for both, nothing is preselected.
  bool ConfigurePatchNames(QWidget* owner, int port, int channel);
};

}  // namespace lumarok
