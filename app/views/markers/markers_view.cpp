/*
 * Shows the markers as rows in engine order, so that a row number is also a marker index. The
 * buttons hand that index to the marker edits, and the list is refilled when the resulting notice
 * arrives in OnChange, not by the button handlers. Choosing a row moves Now, and a move of Now
 * selects a row; the list's signals are blocked in that second direction so that the view does not
 * answer itself.
 */
#include "app/views/markers/markers_view.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "app/shell/controls/icons.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/text/conversions.h"
#include "app/shell/view/view_manager.h"
#include "app/views/markers/marker_dialog.h"
#include "app/views/markers/marker_edits.h"

namespace lumarok {
namespace {

enum Column { kSmpteColumn, kLockColumn, kMbtColumn, kNameColumn };

constexpr int kWidth = 87;
// The name column has no width set here.
const std::vector<int> kColumnWidths = {13, 4, 15};

}  // namespace

MarkersView::MarkersView(Shell& shell) : ButtonListView(shell, kKind, kWidth, kColumnWidths) {
  setFont(shell.fonts.ui);
  List().setHeaderLabels({"Hr:Mn:Sc:Fr", "Lk", "Meas:Beat:Tick", "Name"});
  List().headerItem()->setTextAlignment(kMbtColumn, Qt::AlignRight | Qt::AlignVCenter);
  AddButton(new QPushButton("&Add"), kAddButton, Qt::Key_Insert, [this] { Add(); });
  AddButton(new QPushButton("&Delete"), kDeleteButton, Qt::Key_Delete,
            [this] { DeleteMarker(shell_, SelectedIndex()); });
  AddButton(new QPushButton("&Change"), kChangeButton, Qt::Key_Return,
            [this] { EditMarker(shell_, this, SelectedIndex()); });
  FillList();
}

void MarkersView::OnChange(const ViewNotify& change) {
  switch (change.code) {
    case ChangeCode::Markers:
    case ChangeCode::Tempos:
    case ChangeCode::Meters:
    case ChangeCode::Timebase:
    case ChangeCode::NewDocument:
      return FillList();
    case ChangeCode::NowMoved:
      // Of several markers at one time, the one that the user chose stays chosen.
      if (SelectedTime() != change.tick) SelectMarkerAt(change.tick);
      return;
    default:
      return;
  }
}

void MarkersView::OnRowsChosen() {
  const std::optional<uint32_t> tick = SelectedTime();
  // During playback a choice only moves the selection and leaves Now alone.
  if (tick && !shell_.document.playing) SEQSETNOW(shell_.document.CurrentSequence(), *tick);
}

void MarkersView::FillList() {
  const HSEQ sequence = shell_.document.CurrentSequence();
  const QIcon lock = LoadIcon("Lock");
  QList<QTreeWidgetItem*> rows;
  // The number of rows so far is the next index to ask for, and the loop ends at the first index
  // without a marker.
  while (const std::optional<Marker> marker = MarkerAt(sequence, rows.size())) {
    QTreeWidgetItem* row = rows.emplace_back(new QTreeWidgetItem);
    row->setText(kSmpteColumn, FromSongText(SmpteText(sequence, marker->tick)));
    if (marker->locked) row->setIcon(kLockColumn, lock);
    row->setText(kMbtColumn, FromSongText(MbtText(sequence, marker->tick)));
    row->setTextAlignment(kMbtColumn, Qt::AlignRight | Qt::AlignVCenter);
    row->setText(kNameColumn, FromSongText(marker->name));
  }
  // Held to the end of the method, so that clearing and refilling do not pass for a choice by the
  // user and move Now.
  const QSignalBlocker not_the_user(List());
  List().clear();
  List().addTopLevelItems(rows);
  // Both act on the selected row, so they need one; Add works on an empty list too.
  Button(kDeleteButton).setEnabled(!rows.isEmpty());
  Button(kChangeButton).setEnabled(!rows.isEmpty());
  SelectMarkerAt(shell_.document.Now());
}

void MarkersView::SelectMarkerAt(uint32_t tick) {
  const int index = SEQMARKERFORTIME(shell_.document.CurrentSequence(), tick);
  if (index == SelectedIndex()) return;
  const QSignalBlocker not_the_user(List());
  // For an index without a row the item is null, which leaves no row current.
  List().setCurrentItem(List().topLevelItem(index));
}

int MarkersView::SelectedIndex() const {
  // This is -1 when no row is current.
  return List().currentIndex().row();
}

std::optional<uint32_t> MarkersView::SelectedTime() const {
  // Relies on MarkerAt finding nothing for an index of -1.
  const std::optional<Marker> marker = MarkerAt(shell_.document.CurrentSequence(), SelectedIndex());
  return marker ? std::optional(marker->tick) : std::nullopt;
}

void MarkersView::Add() {
  Marker marker = {.tick = shell_.document.Now()};
  // Cancel ends the test early, so the message appears only when an accepted marker could not be
  // inserted.
  if (RunMarkerDialog(shell_, this, marker) && !InsertMarker(shell_, marker)) {
    ErrorBoxId(StringId::OutOfMemory);
  }
}

void OpenMarkersView(Shell& shell) {
  shell.views.CreateViewWindow(std::make_unique<MarkersView>(shell));
}

void AddMarkersView(Shell& shell) {
  shell.views.AddSingleton(MarkersView::kKind, [&shell] { OpenMarkersView(shell); });
}

}  // namespace lumarok
