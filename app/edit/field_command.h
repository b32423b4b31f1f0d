#pragma once

#include <functional>
#include <vector>

#include "app/edit/editor.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/param_dialog.h"

namespace lumarok {

// The fields of a command, in the order of its script arguments, and found by their controls.
struct Fields {
  FieldDescriptor& At(int control);
  int64_t operator[](int control) const;
  bool Has(int control) const;

  // Of a command that has From and Thru. Neither lies past the last tick that a song has.
  EditRange Range() const;
  // Ends the script unless the argument of that field lies within the limits.
  void Require(ScriptArguments& arguments, int control, int min, int max) const;

  CommandId command;
  std::vector<FieldDescriptor> table;
};

// A command whose values come from its dialog or from a script, and stay for the next time. From
// and Thru start as the document's; Use Event Filter brings the filter's dialog after its own; and
// what the user has answered is recorded.
struct FieldCommand {
  CommandId id;
  const char* name;  // In scripts.
  std::vector<FieldDescriptor> fields;
  // Shows the dialog; true for OK. It gets a copy of the fields, of which only the values count.
  std::function<bool(Editor&, Fields&)> ask;
  std::function<CommandResult(Editor&, const Fields&)> run;
  // Scripts are not held to a dialog's limits, except by this.
  std::function<void(const Fields&, ScriptArguments&)> check;
  std::function<bool(const Editor&)> available;  // Besides the transport being stopped.
};

void AddFieldCommand(Editor& editor, FieldCommand command);

// From and Thru, followed by `more`.
std::vector<FieldDescriptor> RangeFields(std::vector<FieldDescriptor> more);
// The same with Use Event Filter as the third.
std::vector<FieldDescriptor> FilteredRangeFields(std::vector<FieldDescriptor> more);

// The controls of those fields.
void AddRangeControls(Form form);
void AddFilteredRangeControls(Form form);

}  // namespace lumarok
