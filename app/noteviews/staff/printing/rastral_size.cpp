/*
 * Stores the size of printed staves as an index into a table of names and point sizes, and lets
 * the user choose it from a list. The same number serves as setting, table index and list row, so
 * the order of the table must not change.
 */
#include "app/noteviews/staff/printing/rastral_size.h"

#include <algorithm>
#include <array>

#include <QListWidget>

#include "app/noteviews/staff/staff_settings.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/help/help.h"
#include "app/shell/settings/settings.h"

namespace lumarok::staff {
namespace {

struct RastralSize {
  const char* name;
  int points;
};

// Sizes 2 and 3 have the same points and print alike, but remain separate rows so that the numbers
// match the rows.
constexpr auto kRastralSizes = std::to_array<RastralSize>({
    {"0. Commercial or Public", 33},
    {"1. Giant or English", 29},
    {"2. Regular, Common, or Ordinary", 26},
    {"3. same as rastral size 2", 26},
    {"4. Peter", 23},
    {"5. Large Middle", 22},
    {"6. Small Middle", 20},
    {"7. Cadenza", 18},
    {"8. Pearl", 13},
});
constexpr int kUsualSize = 2;
constexpr std::string_view kRastralSizeKey = "RastralSizePrint";

void SetRastralSizePrint(const Settings& settings, int size) {
  settings.WriteIniInt(kStaffSection, kRastralSizeKey, size);
}

}  // namespace

int RastralSizePrint(const Settings& settings) {
  const int stored = settings.ReadIniInt(kStaffSection, kRastralSizeKey, kUsualSize);
  const int size = std::clamp<int>(stored, 0, kRastralSizes.size() - 1);
  // Writes only when the value was out of range: a stored 12 becomes 8 and is saved as such.
  if (size != stored) SetRastralSizePrint(settings, size);
  return size;
}

// The size must be from 0 to 8, as RastralSizePrint returns it; it is not checked here.
int StaffPrintPoints(int rastral_size) {
  return kRastralSizes[rastral_size].points;
}

bool RunStaffPrintConfigDialog(Shell& shell, QWidget* owner) {
  const int old_size = RastralSizePrint(shell.settings);
  ParamDialog dialog(shell, "STAFFPRINTCONFIG", "Staff View Print Configure", {}, owner);
  SetDialogHelp(&dialog, HelpContext::StaffPrinting);
  QListWidget* list = dialog.Body().List("&Rastral Size:", kRastralSizeList);
  for (const RastralSize& size : kRastralSizes) list->addItem(size.name);
  list->setCurrentRow(old_size);
  // Makes room for one row more than the list holds.
  list->setMinimumHeight(list->sizeHintForRow(0) * (list->count() + 1));
  dialog.AcceptOnDoubleClick(kRastralSizeList);
  // Choosing the old size again counts as no change, so nothing is written and the caller need not
  // lay out anew.
  if (!dialog.RunParamDialog() || list->currentRow() == old_size) return false;
  SetRastralSizePrint(shell.settings, list->currentRow());
  return true;
}

}  // namespace lumarok::staff
