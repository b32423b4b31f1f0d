#include "app/edit/field_command.h"

#include <algorithm>
#include <utility>

#include "app/edit/filter/filter_dialog.h"
#include "app/shell/commands/command_recorder.h"
#include "app/shell/document/document.h"

namespace lumarok {
namespace {

size_t IndexOf(const Fields& fields, int control) {
  return std::ranges::find(fields.table, control, &FieldDescriptor::control) - fields.table.begin();
}

void SetStartValue(const Document& document, FieldDescriptor& field) {
  if (field.control == kFromField) field.value = document.from;
  if (field.control == kThruField) field.value = document.thru;
  // A script may have left a choice for which there is no button.
  if (field.type == TY_RADIO && (field.value < 0 || field.value > field.max - field.min)) {
    field.value = 0;
  }
}

bool AskUser(Editor& editor, FieldCommand& command) {
  Fields shown{command.id, command.fields};
  for (FieldDescriptor& field : shown.table) SetStartValue(editor.shell.document, field);
  if (!command.ask(editor, shown)) return false;
  for (FieldDescriptor& field : command.fields) field.value = shown[field.control];

  const bool filtered = shown.Has(kUseFilterCheck) && shown[kUseFilterCheck];
  if (filtered && !RunFilterDialog(editor, FilterSetId::Limit)) return false;
  editor.shell.recorder.RecordCommandArgs(command.fields, command.name);
  return true;
}

void BindArguments(FieldCommand& command, ScriptArguments& arguments) {
  Fields bound{command.id, command.fields};
  arguments.BindBuiltinArgs(bound.table);
  if (command.check) command.check(bound, arguments);
  command.fields = std::move(bound.table);
}

CommandResult Run(Editor& editor, FieldCommand& command, ScriptArguments& arguments) {
  if (!arguments.Interactive()) {
    BindArguments(command, arguments);
  } else if (!AskUser(editor, command)) {
    return {};
  }
  return command.run(editor, {command.id, command.fields});
}

}  // namespace

FieldDescriptor& Fields::At(int control) {
  return table.at(IndexOf(*this, control));
}

int64_t Fields::operator[](int control) const {
  return table.at(IndexOf(*this, control)).value;
}

bool Fields::Has(int control) const {
  return IndexOf(*this, control) < table.size();
}

EditRange Fields::Range() const {
  const auto time = [this](int control) -> uint32_t {
    return std::min<int64_t>((*this)[control], kMaxTime);
  };
  return {command, time(kFromField), time(kThruField),
          Has(kUseFilterCheck) && (*this)[kUseFilterCheck]};
}

void Fields::Require(ScriptArguments& arguments, int control, int min, int max) const {
  const int64_t value = (*this)[control];
  if (value < min || value > max) arguments.FailOutOfRange(IndexOf(*this, control));
}

void AddFieldCommand(Editor& editor, FieldCommand command) {
  const auto is_available = [&editor, available = command.available] {
    return !available || available(editor);
  };
  const auto run = [&editor, command](ScriptArguments& arguments) mutable {
    return Run(editor, command, arguments);
  };
  editor.shell.commands.Add({command.id, When::Stopped, run, is_available});
}

std::vector<FieldDescriptor> RangeFields(std::vector<FieldDescriptor> more) {
  more.insert(more.begin(), {{kFromField, TY_TIME}, {kThruField, TY_TIME}});
  return more;
}

std::vector<FieldDescriptor> FilteredRangeFields(std::vector<FieldDescriptor> more) {
  more.insert(more.begin(), FieldDescriptor{kUseFilterCheck, TY_CHECK});
  return RangeFields(std::move(more));
}

void AddRangeControls(Form form) {
  form.Edit("&From:", kFromField);
  form.Edit("&Thru:", kThruField);
}

void AddFilteredRangeControls(Form form) {
  AddRangeControls(form);
  form.Check("&Use Event Filter", kUseFilterCheck);
}

}  // namespace lumarok
