#pragma once

#include <optional>

#include <QChar>
#include <QString>

#include <qezseq.h>

#include "app/shell/dialogs/inline_editor.h"
#include "app/shell/dialogs/typed_value.h"
#include "app/shell/view/view_notify.h"
#include "app/views/track/track_columns.h"

// What the track pane's cells show, and how they are changed.
namespace lumarok {

// A column that holds one of the stream's numbers.
struct NumberColumn {
  ColumnKind kind;
  StreamParam param;
  void (*set)(Shell& shell, int value, int track);
  FieldType type;
  int min;
  int max;
  std::optional<ChangeCode> announcement;
  int shown_offset = 0;  // The user counts ports and channels from 1.

  FieldDescriptor FieldOf(HSTREAM stream) const;
};

// Null for the other columns.
const NumberColumn* FindNumberColumn(ColumnKind kind);

// Empty for the track number, and for a status that is drawn as a check mark.
QString CellText(const Shell& shell, HSTREAM stream, const StreamParamBlock& params,
                 ColumnKind kind);
Qt::Alignment CellAlignment(ColumnKind kind);

// A blank track can lose its flag, but not get one.
void SetTrackSelected(Shell& shell, int track, bool selected);

inline constexpr char kEnterKey = '\r';

// Edits a cell of the current track. `key` is kEnterKey, for the in-place editor, or a key of
// StepTypedValue.
void EditTrackCell(Shell& shell, QWidget& pane, ColumnKind kind, char key, const InlineEdit& edit);

}  // namespace lumarok
