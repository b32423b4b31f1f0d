/*
 * Edits the document's five shuttle parameters in a dialog, and answers from the same parameters
 * whether the shuttle is on or loops. One table ties each control to its type and parameter: the
 * command builds the field descriptors from it, lets the dialog edit them, and writes them back by
 * index. The descriptors must therefore stay in the table's order.
 */
#include "app/shell/transport/auto_shuttle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

using enum SequenceParam;

struct ShuttleField {
  ShuttleControl control;
  FieldType type;
  SequenceParam param;
};
constexpr ShuttleField kFields[] = {{kRewindToCheck, TY_CHECK, RewindToEnabled},
                                    {kRewindToField, TY_TIME, RewindToTime},
                                    {kStopAtCheck, TY_CHECK, StopAtEnabled},
                                    {kStopAtField, TY_TIME, StopAtTime},
                                    {kRestartCheck, TY_CHECK, AutoRestart}};

class ShuttleDialog : public ParamDialog {
 public:
  // The span refers to the caller's vector, which has to outlive the dialog, and the caller reads
  // the edited values from there.
  ShuttleDialog(Shell& shell, std::span<FieldDescriptor> fields)
      : ParamDialog(shell, "SHUTTLE", "Auto Shuttle", fields) {
    QGridLayout* grid = Body().Grid();
    AddTime(*grid, "Re&wind To:", kRewindToCheck, kRewindToField);
    AddTime(*grid, "&Stop At:", kStopAtCheck, kStopAtField);
    Body().Check("&Restart", kRestartCheck);
    // Under another clock AddTime has disabled both check boxes, so the focus goes to Restart,
    // which stays usable.
    on_start = [this] {
      if (!UsesInternalClock(shell_.document)) FocusField(kRestartCheck);
    };
  }

 private:
  void AddTime(QGridLayout& grid, const QString& label, int check_id, int time_id) {
    auto* check = new QCheckBox(label);
    auto* time = new QLineEdit;
    SetControlId(check, check_id);
    SetControlId(time, time_id);
    // Each call adds two widgets, so half the count is the next free row: 0 / 2 = 0 for Rewind To,
    // then 2 / 2 = 1 for Stop At.
    const int row = grid.count() / 2;
    grid.addWidget(check, row, 0);
    grid.addWidget(time, row, 1);

    check->setEnabled(UsesInternalClock(shell_.document));
    time->setEnabled(false);
    // Code can tick a disabled box, and toggled fires then too. The isEnabled test keeps the time
    // closed under another clock even so.
    connect(check, &QCheckBox::toggled, time,
            [=](bool on) { time->setEnabled(on && check->isEnabled()); });
  }
};

}  // namespace

bool UsesInternalClock(const Document& document) {
  return SEQGETSRCCLOCK(document.CurrentSequence()) == SourceClock::Internal;
}

bool IsShuttleOn(const Document& document) {
  return document.Param(StopAtEnabled) || document.Param(RewindToEnabled) ||
         document.Param(AutoRestart);
}

bool IsShuttleLooping(const Document& document) {
  return document.Param(StopAtEnabled) && document.Param(RewindToEnabled) &&
         document.Param(AutoRestart);
}

void AutoShuttleCommand(Shell& shell) {
  Document& document = shell.document;
  std::vector<FieldDescriptor> fields;
  for (const auto& [control, type, param] : kFields) {
    fields.push_back({control, type, document.Param(param)});
  }
  // Leaving here writes no parameter, tells no view and counts no change.
  if (!ShuttleDialog(shell, fields).RunParamDialog()) return;

  for (size_t i = 0; i < fields.size(); ++i) document.SetParam(kFields[i].param, fields[i].value);
  shell.views.BroadcastViewNotify({ChangeCode::TransportState});
  document.CountChange();
}

}  // namespace lumarok
