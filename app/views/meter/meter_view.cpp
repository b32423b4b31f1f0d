/*
 * Lists the song's meter and key changes, with row numbers equal to indexes in the engine's meter
 * map. Chosen rows set the document's marked range, and a range set elsewhere selects the rows it
 * touches, with the list's signals blocked so that this does not count as a choice. The caret is
 * separate from the selection and follows Now. Add, Delete and Change edit the map, have it
 * recalculated and end in FinishEdit, which refills the list before it tells the other views.
 */
#include "app/views/meter/meter_view.h"

#include <algorithm>

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/text/music_text.h"
#include "app/shell/view/view_manager.h"
#include "app/views/measure_span.h"
#include "app/views/meter/meter_dialog.h"

namespace lumarok {
namespace {

enum Column { kMeasureColumn, kMeterColumn, kKeyColumn };

constexpr int kWidth = 54;
const std::vector<int> kColumnWidths = {7, 10};

MeterChange EntryAt(HSEQ sequence, int index) {
  uint16_t measure = 1;
  // One value carries both meter and key: the cast takes the meter's part, and KeyOf the key's.
  // The measure comes back through the pointer.
  const uint32_t value = SEQGETMETERATIX(sequence, index, &measure);
  return {measure, static_cast<MeterWord>(value), KeyOf(value)};
}

QTreeWidgetItem* NewRow(const MeterChange& entry) {
  auto* row = new QTreeWidgetItem;
  row->setText(kMeasureColumn, QString::asprintf("%5u", entry.measure));
  row->setTextAlignment(kMeasureColumn, Qt::AlignRight | Qt::AlignVCenter);
  // The unit is stored as a power of two, so a log of 3 is shown as 8.
  row->setText(kMeterColumn,
               QString::asprintf("%2d/%2d", BeatsOf(entry.meter), 1 << UnitLog2Of(entry.meter)));
  row->setTextAlignment(kMeterColumn, Qt::AlignCenter);
  row->setText(kKeyColumn, KeySignatureName(entry.key));
  return row;
}

}  // namespace

MeterView::MeterView(Shell& shell) : ButtonListView(shell, kKind, kWidth, kColumnWidths) {
  setFont(shell.fonts.ui_bold);
  List().setHeaderHidden(true);
  List().setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddButton(new QPushButton("&Add"), kAddButton, Qt::Key_Insert, [this] { Add(); });
  AddButton(new QPushButton("&Delete"), kDeleteButton, Qt::Key_Delete, [this] { Delete(); });
  AddButton(new QCheckBox("Confir&m"), kConfirmCheck);
  AddButton(new QPushButton("&Change"), kChangeButton, Qt::Key_Return, [this] { Change(); });
  Button(kConfirmCheck).setChecked(true);
  // The rows must exist before the caret can be put on one.
  FillMeterList();
  PutCaretOn(IndexAt(shell.document.Now()));
}

void MeterView::OnChange(const ViewNotify& change) {
  switch (change.code) {
    case ChangeCode::Meters:
    case ChangeCode::KeySignatures:
    case ChangeCode::NewDocument:
      FillMeterList();
      return PutCaretOn(IndexAt(shell_.document.Now()));
    case ChangeCode::Selection:
      return SelectMarkedEntries();
    case ChangeCode::NowMoved:
      return PutCaretOn(IndexAt(change.tick));
    default:
      return;
  }
}

void MeterView::OnRowsChosen() {
  EnableButtons();
  const std::vector<int> selected = SelectedIndexes();
  if (selected.empty()) return;
  Document& document = shell_.document;
  const HSEQ sequence = document.CurrentSequence();
  // The range ends with the last chosen entry's own measure, not where its meter stops applying:
  // rows at measures 5 and 9 mark measures 5 through 9.
  const MeasureSpan span = SpanOfMeasures(sequence, EntryAt(sequence, selected.front()).measure,
                                          EntryAt(sequence, selected.back()).measure);
  document.from = span.from;
  document.thru = span.thru;
  Broadcast({ChangeCode::Selection});
  // Several rows mark a range without moving Now.
  if (selected.size() == 1 && !document.playing) SEQSETNOW(sequence, span.from);
}

void MeterView::FillMeterList() {
  const HSEQ sequence = shell_.document.CurrentSequence();
  QList<QTreeWidgetItem*> rows;
  for (int index = 0; index < SEQGETMETERMAPLEN(sequence); ++index) {
    rows << NewRow(EntryAt(sequence, index));
  }
  const QSignalBlocker not_the_user(List());
  List().clear();
  List().addTopLevelItems(rows);
  SelectMarkedEntries();
}

void MeterView::SelectMarkedEntries() {
  const QSignalBlocker not_the_user(List());
  const QAbstractItemModel& model = *List().model();
  // The two indexes are the corners of one block, so the rows between them are selected too: a
  // range from entry 1 to entry 3 selects rows 1, 2 and 3.
  List().selectionModel()->select({model.index(IndexAt(shell_.document.from), 0),
                                   model.index(IndexAt(shell_.document.thru), 0)},
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Called by hand because the blocked signals cannot lead to OnRowsChosen.
  EnableButtons();
}

void MeterView::EnableButtons() {
  const size_t count = SelectedIndexes().size();
  Button(kAddButton).setEnabled(count == 1);
  Button(kChangeButton).setEnabled(count == 1);
  Button(kDeleteButton).setEnabled(count >= 1);
}

void MeterView::PutCaretOn(int index) {
  if (index == List().currentIndex().row()) return;
  // NoUpdate moves the caret without touching the selection, which stands for the marked range.
  List().setCurrentItem(List().topLevelItem(index), 0, QItemSelectionModel::NoUpdate);
}

int MeterView::IndexAt(uint32_t tick) const {
  return SEQMETERIXBYTICK(shell_.document.CurrentSequence(), tick);
}

std::vector<int> MeterView::SelectedIndexes() const {
  std::vector<int> indexes;
  for (const QModelIndex& row : List().selectionModel()->selectedRows()) {
    indexes.push_back(row.row());
  }
  // Qt does not promise an order for the selected rows. Callers take front and back as the lowest
  // and highest, and Delete counts on going upwards.
  std::ranges::sort(indexes);
  return indexes;
}

void MeterView::Add() {
  const Document& document = shell_.document;
  if (document.playing) return;
  const HSEQ sequence = document.CurrentSequence();
  // The proposal is the meter and key in force at Now, moved to Now's own measure, so an OK
  // without changes repeats what already applies there.
  MeterChange proposal = EntryAt(sequence, IndexAt(document.Now()));
  proposal.measure = SEQTICK2MEAS(sequence, document.Now());
  const auto entry = RunMeterChangeDialog(shell_, this, proposal, MeterMeasure::Editable);
  if (!entry) return;

  const uint32_t tick = MeasureStart(sequence, entry->measure);
  // The time is tested first, so that a measure past the end of song time never reaches the
  // insert.
  if (tick > kMaxTime || !SEQINSMETER(sequence, entry->measure, entry->key, entry->meter)) {
    return ErrorBox("Cannot add meter/key change");
  }
  SEQRECALCMETERMAP(sequence);
  SEQSETNOW(sequence, tick);
  FinishEdit(/*meter_changed=*/true, /*key_changed=*/true, IndexAt(tick));
}

void MeterView::Delete() {
  const std::vector<int> selected = SelectedIndexes();
  if (shell_.document.playing || selected.empty()) return;
  const HSEQ sequence = shell_.document.CurrentSequence();
  // This is checked before the question, so the user is not asked about a delete that cannot
  // happen.
  if (SEQGETMETERMAPLEN(sequence) == 1) return ErrorBox("Must have at least one meter.");
  if (Button(kConfirmCheck).isChecked() &&
      !AskOkCancel("Delete all selected meter/key changes",
                   {.help = HelpFor(kKind.command), .owner = this})) {
    return;
  }
  int deleted = 0;
  for (const int index : selected) {
    // Each delete moves the later entries up by one. With rows 2 and 4 selected, the second is
    // found at 4 - 1 = 3. A delete that fails is not counted, as nothing has moved.
    if (SEQDELMETER(sequence, EntryAt(sequence, index - deleted).measure)) ++deleted;
    // Done inside the loop because the next pass reads its measure from the map.
    SEQRECALCMETERMAP(sequence);
  }
  // The caret goes to the entry that took the first deleted place, or to the last one: deleting
  // rows 3 and 4 of five leaves three, so min(3, 2) puts it on row 2.
  FinishEdit(/*meter_changed=*/true, /*key_changed=*/true,
             std::min(selected.front(), SEQGETMETERMAPLEN(sequence) - 1));
}

void MeterView::Change() {
  const std::vector<int> selected = SelectedIndexes();
  if (shell_.document.playing || selected.empty()) return;
  const HSEQ sequence = shell_.document.CurrentSequence();
  const MeterChange old_entry = EntryAt(sequence, selected.front());
  // The measure cannot be edited here, so the entry keeps its place and its index serves for the
  // caret afterwards.
  const auto entry = RunMeterChangeDialog(shell_, this, old_entry, MeterMeasure::Fixed);
  if (!entry) return;
  SEQSETMETER(sequence, MeasureStart(sequence, entry->measure), entry->key, entry->meter);
  SEQRECALCMETERMAP(sequence);
  // Only what differs from the old entry is announced, so a new key alone sends no meter change.
  FinishEdit(entry->meter != old_entry.meter, entry->key != old_entry.key, selected.front());
}

void MeterView::FinishEdit(bool meter_changed, bool key_changed, int caret) {
  FillMeterList();
  // The refill replaced the rows, so the caret has to be set again.
  PutCaretOn(caret);
  if (meter_changed) Broadcast({ChangeCode::Meters});
  if (key_changed) Broadcast({ChangeCode::KeySignatures});
}

void OpenMeterView(Shell& shell) {
  shell.views.CreateViewWindow(std::make_unique<MeterView>(shell));
}

void AddMeterView(Shell& shell) {
  shell.views.AddSingleton(MeterView::kKind, [&shell] { OpenMeterView(shell); });
  // Gives code outside this view the same dialog, without an owner window and with the measure
  // fixed. The shell is captured by reference and must outlive the hook.
  shell.hooks.run_meter_change_dialog = [&shell](const MeterChange& change) {
    return RunMeterChangeDialog(shell, nullptr, change, MeterMeasure::Fixed);
  };
}

}  // namespace lumarok
