/*
 * Keeps the choice of what a drop does to existing material, loads and stores it in the settings,
 * and lets the user change it in a dialog. The dialog works on a copy of the values, and storing
 * them is a separate call to Write.
 */
#include "app/views/track/drag_drop_options.h"

#include <algorithm>

#include <QScreen>
#include <QStyle>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/help/help.h"
#include "app/shell/settings/settings.h"
#include "app/views/track/track_columns.h"

namespace lumarok {
namespace {

constexpr char kModeKey[] = "DragDropMode";
constexpr char kAskKey[] = "DragDropAsk";

PasteMode ReadMode(const Settings& settings) {
  const int number =
      settings.ReadIniInt(kTrackViewSection, kModeKey, static_cast<int>(PasteMode::Replace));
  // A stored number out of range goes to the nearer end. This needs Blend to be the lowest mode
  // and Slide the highest.
  return std::clamp(static_cast<PasteMode>(number), PasteMode::Blend, PasteMode::Slide);
}

// A window that has not been shown yet has no frame, and the window manager puts the frame around
// the place given: only the title has to be kept on the screen.
void PutCornerAt(QWidget& dialog, QPoint corner) {
  const int title_height = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const QSize size = dialog.sizeHint();
  // No screen is found when the corner lies in a gap or outside the desktop, and the dialog's own
  // screen serves then.
  const QScreen* screen = dialog.screen()->virtualSiblingAt(corner);
  const QRect room = (screen ? screen : dialog.screen())->availableGeometry();
  // The left and top limits are applied last, so they win when the dialog is too large. With the
  // room starting at x 0 and a width of 400, a corner at 900 gives 500, and one at 300 gives 0
  // instead of -100.
  dialog.move(
      std::max(std::min(corner.x(), room.right()) - size.width(), room.left()),
      std::max(std::min(corner.y(), room.bottom()) - size.height(), room.top() + title_height));
}

}  // namespace

DropOptions::DropOptions(const Settings& settings)
    : mode(ReadMode(settings)), ask(settings.ReadIniInt(kTrackViewSection, kAskKey, 1)) {}

void DropOptions::Write(const Settings& settings) const {
  settings.WriteKeys(kTrackViewSection, {{kModeKey, std::to_string(static_cast<int>(mode))},
                                         {kAskKey, std::to_string(ask)}});
}

bool DropOptions::RunDialog(Shell& shell, QWidget* owner, std::optional<QPoint> corner) {
  // The mode doubles as the number of the radio button, so the order of the buttons must stay that
  // of PasteMode.
  FieldDescriptor fields[] = {
      {kDropBlendRadio, TY_RADIO, static_cast<int>(mode), kDropBlendRadio, kDropSlideRadio},
      {kDropAskCheck, TY_CHECK, ask},
  };
  ParamDialog dialog(shell, "DRAGDROP", "Drag and Drop Options", fields, owner);
  SetDialogHelp(&dialog, HelpFor(CommandId::DragDropOptions));
  Form form = dialog.Body();
  form.Group("Where there is material already")
      .Radios(kDropBlendRadio, {"&Blend Old and New Material", "Rep&lace Old Material with New",
                                "&Slide Over Existing Material to Make Room"});
  form.Check("&Ask This Every Time", kDropAskCheck);
  // The references stay valid, since the dialog runs and ends within this call.
  if (corner) dialog.on_start = [&] { PutCornerAt(dialog, *corner); };
  // On Cancel neither member has been touched, as the edits went to the fields.
  if (!dialog.RunParamDialog()) return false;
  mode = static_cast<PasteMode>(fields[0].value);
  ask = fields[1].value;
  return true;
}

}  // namespace lumarok
