#pragma once

#include "app/shell/shell.h"

class QWidget;

// How large printed staves are, by the engravers' numbers: 0 is the largest and 8 the smallest.
namespace lumarok::staff {

inline constexpr int kRastralSizeList = 300;

// A setting that is out of range is put right, in the file too.
int RastralSizePrint(const Settings& settings);
// The size of the music font.
int StaffPrintPoints(int rastral_size);
// True when the user has chosen another size.
bool RunStaffPrintConfigDialog(Shell& shell, QWidget* owner);

}  // namespace lumarok::staff
