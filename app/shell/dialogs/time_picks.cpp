/*
 * Turns F5, F9 and F10 in a time field into a song position in ticks. PickTimeForField answers F9
 * and F10 straight from the document and passes F5 on to a dialog with a list of places. An empty
 * answer means that nothing was picked or that the key is none of the three.
 */
#include "app/shell/dialogs/time_picks.h"

#include <QKeyEvent>
#include <QListWidget>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

std::optional<uint32_t> PickMarkerTime(Shell& shell, QWidget* owner) {
  const Document& document = shell.document;
  QStringList names = {"<Now>", "<From>", "<Thru>", "<Beginning>", "<End>"};
  std::vector<uint32_t> times = {document.Now(), document.from, document.thru, 0, document.End()};
  // Names and times grow in pairs, so a row of the list is also the index of its time. The first
  // marker has row 5, after the five fixed places.
  for (uint32_t i = 0; const auto marker = MarkerAt(document.CurrentSequence(), i); ++i) {
    names.push_back(FromSongText(marker->name));
    times.push_back(marker->tick);
  }

  ParamDialog dialog(shell, "MARKERPICK", "Markers", {}, owner);
  QListWidget* list = dialog.Body().List("&Marker:", kMarkerPickList, names);
  list->setCurrentRow(0);
  dialog.AcceptOnDoubleClick(kMarkerPickList);
  if (!dialog.RunParamDialog() || list->selectedItems().empty()) return std::nullopt;
  // Playback may have gone on while the list was up.
  times.front() = document.Now();
  return times[list->currentRow()];
}

}  // namespace

bool IsTimePickKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_F5 || key.key() == Qt::Key_F9 || key.key() == Qt::Key_F10;
}

std::optional<uint32_t> PickTimeForField(Shell& shell, const QKeyEvent& key, QWidget* owner) {
  const bool whole_song = key.modifiers().testFlag(Qt::ControlModifier);
  switch (key.key()) {
    case Qt::Key_F5:
      return PickMarkerTime(shell, owner);
    case Qt::Key_F9:
      return whole_song ? 0 : shell.document.from;
    case Qt::Key_F10:
      return whole_song ? shell.document.End() : shell.document.thru;
    default:
      return std::nullopt;
  }
}

}  // namespace lumarok
