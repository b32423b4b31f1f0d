/*
 * Shows the screen elements beside the palette and applies each pick to the shared colours at
 * once. Choosing an element moves the colour list to its present colour, and choosing a colour
 * changes the current element. A snapshot taken at the start is assigned again on cancel, while
 * accepting may save the result to the settings file.
 */
#include "app/shell/settings/colors_dialog.h"

#include <QListWidget>
#include <QPainter>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/colors.h"

namespace lumarok {
namespace {

enum Control { kSaveCheck = 714, kColorList = 1002, kElementList = 1003, kDefaultsButton = 32537 };

constexpr QSize kSwatchSize(22, 12);

QIcon Swatch(const QColor& color, qreal scale) {
  // The pixmap is sized in device pixels but painted in logical ones: at a scale of 2 it holds 44
  // by 24 and is still drawn as 22 by 12.
  QPixmap pixmap(kSwatchSize * scale);
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::black);
  // The inset of one leaves the black fill showing as a border.
  QPainter(&pixmap).fillRect(QRect({}, kSwatchSize) - QMargins(1, 1, 1, 1), color);
  QIcon icon(pixmap);
  // Or the selection would tint it.
  icon.addPixmap(pixmap, QIcon::Selected);
  return icon;
}

void FitToRows(QListWidget& list) {
  // The height is the first row's times the count, so the list must be filled beforehand.
  const QSize rows(list.sizeHintForColumn(0), list.sizeHintForRow(0) * list.count());
  list.setMinimumSize(rows.grownBy(QMargins() + 2 * list.frameWidth()));
}

void FillLists(QListWidget& elements, QListWidget& choices) {
  for (size_t element = 0; element < kScreenElementCount; ++element) {
    elements.addItem(ScreenElementName(element));
  }
  choices.setIconSize(kSwatchSize);
  for (const PaletteEntry& entry : ColorPalette()) {
    new QListWidgetItem(Swatch(entry.Color(), choices.devicePixelRatio()), entry.name, &choices);
  }
  FitToRows(elements);
  FitToRows(choices);
}

}  // namespace

void ColorsDialog(Shell& shell, bool& save_for_next_session) {
  Colors& colors = shell.colors;
  // This must be a copy, as Assignment returns a reference to what Assign overwrites.
  const ColorAssignment before = colors.Assignment();

  FieldDescriptor fields[] = {{kSaveCheck, TY_CHECK, save_for_next_session}};
  ParamDialog dialog(shell, "COLORS", "Colors", fields);
  std::vector<Form> columns = dialog.Body().Columns(2);
  QListWidget& elements = *columns[0].List("&Screen Element:", kElementList);
  QListWidget& choices = *columns[1].List("&Color:", kColorList);
  choices.setFont(shell.fonts.ui_bold);
  dialog.Body().Check("Sa&ve Changes for Next Session", kSaveCheck);
  FillLists(elements, choices);

  const auto show_color = [&] {
    // Without the blocker, moving the row would count as a pick and notify the views for nothing.
    const QSignalBlocker not_a_choice(choices);
    choices.setCurrentRow(colors.Assignment().at(elements.currentRow()));
  };
  // A current row is needed before show_color, which looks it up with at().
  elements.setCurrentRow(0);
  show_color();
  QObject::connect(&elements, &QListWidget::currentRowChanged, &dialog, show_color);
  QObject::connect(&choices, &QListWidget::currentRowChanged, &dialog, [&](int color) {
    ColorAssignment assignment = colors.Assignment();
    assignment.at(elements.currentRow()) = color;
    colors.Assign(assignment);
  });
  dialog.AcceptOnDoubleClick(kElementList);
  dialog.AcceptOnDoubleClick(kColorList);
  dialog.AddButton("&Defaults", kDefaultsButton, [&] {
    colors.Assign(DefaultColorAssignment());
    show_color();
    elements.setFocus();
  });

  if (!dialog.RunParamDialog()) return colors.Assign(before);
  save_for_next_session = fields[0].value;
  if (save_for_next_session) colors.SaveColors();
}

}  // namespace lumarok
