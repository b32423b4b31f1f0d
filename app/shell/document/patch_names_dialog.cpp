/*
 * Runs the dialog that assigns name lists to ports and channels. Rows stand for indices in both
 * lists: a left row is an index into the assignment, a right row an index into the name lists. Two
 * handlers tie them together: selecting pairs shows the list they share, and selecting a list
 * writes it to every selected pair. They work on this function's own copy of the choice, which the
 * caller gets only after OK.
 */
#include "app/shell/document/patch_names_dialog.h"

#include <set>

#include <QListWidget>
#include <QPushButton>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/help/help.h"

namespace lumarok {
namespace {

// The order has to match port * kMidiChannels + channel, since row numbers are used as pair
// indices. Only the text counts channels from 1: row 18 is the second port with channel 3.
QStringList PairNames() {
  QStringList names;
  for (int port = 0; port < kMaxPorts; ++port) {
    const QString port_name = QString::fromStdString(PortName(port));
    for (int channel = 1; channel <= kMidiChannels; ++channel) {
      names.append(port_name + " / " + QString::number(channel));
    }
  }
  return names;
}

std::vector<int> SelectedRows(const QListWidget& list) {
  std::vector<int> rows;
  for (const QModelIndex& index : list.selectionModel()->selectedRows())
    rows.push_back(index.row());
  return rows;
}

// Selects the list that the selected pairs have in common, if there is one.
void ShowListOfPairs(const QListWidget& pairs, const PatchListAssignment& assignment,
                     QListWidget& names) {
  std::set<int> used;
  for (const int pair : SelectedRows(pairs)) used.insert(assignment[pair]);
  // Without the blocker, the changes below would reach the handler that assigns lists, and merely
  // selecting pairs could alter them.
  const QSignalBlocker not_a_choice(names);
  names.setEnabled(!used.empty());
  names.clearSelection();
  // Pairs that both use list 2 leave {2} in the set, and row 2 is selected. Lists 2 and 5 leave
  // two entries, and no row is selected.
  if (used.size() == 1) names.setCurrentRow(*used.begin(), QItemSelectionModel::Select);
}

}  // namespace

std::optional<PatchNamesChoice> RunPatchNamesDialog(Shell& shell, QWidget* owner,
                                                    std::span<const PatchList> lists,
                                                    PatchNamesChoice choice,
                                                    std::optional<int> selected_pair) {
  FieldDescriptor fields[] = {{kSavePatchNamesCheck, TY_CHECK, choice.save_changes},
                              {kPortChannelList, TY_NONE},
                              {kPatchListList, TY_NONE}};
  ParamDialog dialog(shell, "PATCHNAMES", "Configure Patch Name Lists", fields, owner);
  SetDialogHelp(&dialog, HelpFor(CommandId::SettingsPatchNames));
  std::vector<Form> columns = dialog.Body().Columns(2);
  QListWidget* pairs = columns[0].List("&Port / Channel", kPortChannelList, PairNames());
  QListWidget* names = columns[1].List("Patch &Name List", kPatchListList);
  dialog.Body().Check("Sa&ve Changes for Next Session", kSavePatchNamesCheck);

  pairs->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Added in the order of the span, so that a row number is the list's index.
  for (const PatchList& list : lists) names->addItem(PatchListText(list.name));
  if (selected_pair) pairs->setCurrentRow(*selected_pair);
  const auto show_list = [=, &choice] { ShowListOfPairs(*pairs, choice.assignment, *names); };
  // Called by hand because the preselection above was made before the handlers were connected.
  show_list();

  QObject::connect(pairs, &QListWidget::itemSelectionChanged, names, show_list);
  // Clearing the selection gives no rows, so the assignment then stays as it is.
  QObject::connect(names, &QListWidget::itemSelectionChanged, pairs, [=, &choice] {
    for (const int list : SelectedRows(*names)) {
      for (const int pair : SelectedRows(*pairs)) choice.assignment[pair] = list;
    }
  });
  QObject::connect(names, &QListWidget::itemDoubleClicked, dialog.Control<QPushButton>(kOkButton),
                   &QPushButton::click);
  if (!dialog.RunParamDialog()) return std::nullopt;
  // The check box comes back through its field once the dialog has run; the assignment is already
  // up to date through the handlers.
  choice.save_changes = fields[0].value != 0;
  return choice;
}

}  // namespace lumarok
