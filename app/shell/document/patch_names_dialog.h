#pragma once

#include <optional>
#include <span>

#include "app/shell/document/patch_names.h"

namespace lumarok {

enum PatchNamesControl : int { kPortChannelList = 712, kPatchListList, kSavePatchNamesCheck };

struct PatchNamesChoice {
  PatchListAssignment assignment;
  bool save_changes;
};

// "Configure Patch Name Lists". `selected_pair` is an index into the assignment.
std::optional<PatchNamesChoice> RunPatchNamesDialog(Shell& shell, QWidget* owner,
                                                    std::span<const PatchList> lists,
                                                    PatchNamesChoice choice,
                                                    std::optional<int> selected_pair);

}  // namespace lumarok
