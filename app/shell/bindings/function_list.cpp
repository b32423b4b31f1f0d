/*
 * Builds the rows from which a key's function is picked: three headed groups with the dialog
 * buttons, the menu commands and the RUX programs of one directory. The menu tree is flattened by
 * recursion, each row carrying its full path. FunctionStatusText then explains a chosen command.
 */
#include "app/shell/bindings/function_list.h"

#include <QDir>

#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

void AddFunction(std::vector<FunctionRow>& rows, const QString& text, auto id) {
  // An id without a function index gets no row, so it cannot be bound.
  if (const auto index = FunctionIndex(static_cast<int>(id))) rows.push_back({text, {*index}});
}

void AddMenuCommands(std::vector<FunctionRow>& rows, std::span<const MenuItem> items,
                     const QString& prefix) {
  for (const MenuItem& item : items) {
    if (!item.text) continue;
    const QString path = prefix + CleanMenuText(item.text);
    AddFunction(rows, path, item.id);
    // Edit, Fit and To Time thus become "Edit/Fit/To Time".
    AddMenuCommands(rows, item.items, path + '/');
  }
}

}  // namespace

std::vector<FunctionRow> ListFunctions(const std::filesystem::path& rux_directory) {
  std::vector<FunctionRow> rows = {{"--- Standard Buttons ---"}};
  AddFunction(rows, "OK", Answer::Ok);
  AddFunction(rows, "Yes", Answer::Yes);
  AddFunction(rows, "No", Answer::No);
  AddFunction(rows, "Cancel", Answer::Cancel);

  rows.push_back({"--- Menu Commands ---"});
  AddMenuCommands(rows, MainMenus(), {});

  rows.push_back({"--- RUX Program Files ---"});
  const QDir directory(FromPath(rux_directory));
  // The name filter ignores case by default, so song.rux is listed too; IgnoreCase concerns only
  // the sorting.
  for (const QString& name : directory.entryList({"*.RUX"}, QDir::Files, QDir::IgnoreCase)) {
    rows.push_back({name, {.program = name.toStdString()}});
  }
  return rows;
}

QString FunctionStatusText(const Binding& binding) {
  const std::optional<int> id = FunctionId(binding.function);
  return id && !IsDialogButton(*id) ? CommandStatusText(CommandId(*id)) : "n/a";
}

}  // namespace lumarok
