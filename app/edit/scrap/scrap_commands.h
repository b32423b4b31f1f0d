/*
 * Declares the clip buffer's menu commands and the control ids that their fields and dialogs
 * share.
 */
#pragma once

#include "app/edit/field_command.h"

namespace lumarok {

// The three radio ids must stay adjacent and in this order, because the paste dialog passes just
// the first along with three labels.
enum ScrapControlId : int {
  kEventsCheck = 1200,
  kTemposCheck,
  kMetersCheck,
  kMarkersCheck,
  kDeleteHoleCheck,
  kToTimeField,
  kRepetitionsField,
  kToTrackField,
  kBlendRadio,
  kReplaceRadio,
  kSlideRadio,
};

FieldCommand EditCopy();
FieldCommand EditCut();
FieldCommand EditPaste();
FieldCommand EditPasteToTrack();

inline Material ChosenMaterial(const Fields& fields) {
  return {fields[kEventsCheck] != 0, fields[kTemposCheck] != 0, fields[kMetersCheck] != 0,
          fields[kMarkersCheck] != 0};
}

}  // namespace lumarok
