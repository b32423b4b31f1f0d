/*
 * Declares the dialog for one meter and key change, with its control numbers.
 */
#pragma once

#include <optional>

#include "app/shell/hooks.h"
#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

enum MeterControl : int {
  kMeterBeatsField = 718,
  kMeterUnitList,
  kMeterMeasureField,
  kMeterKeyList,
};

// Fixed still shows the measure, but disables its field.
enum class MeterMeasure { Fixed, Editable };

// Answers what was entered; nothing for Cancel.
std::optional<MeterChange> RunMeterChangeDialog(Shell& shell, QWidget* owner,
                                                const MeterChange& change, MeterMeasure measure);

}  // namespace lumarok
