#include "app/edit/filter/filter_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/edit/field_command.h"
#include "app/edit/filter/filter_script.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"

namespace lumarok {
namespace {

constexpr int kFirstControl = 5632;
constexpr int kControlsPerRow =
    16;  // The ids set aside for a kind, or for a property of all kinds.
constexpr int kControlsPerRange = 3;

constexpr const char* kSetNames[kFilterSetCount] = {"Limit command", "Search", "Replace"};
constexpr const char* kKindLabels[kFilterKinds.size()] = {
    "N&ote", "&Key Aftertouch", "&Controller", "&Patch", "Channel &Aftertouch", "Pitch &Wheel"};
constexpr const char* kPropertyLabels[kFilterPropertyCount] = {
    "Key",    "Velocity", "Duration", "Key",    "Value",  "Number", "Value",
    "Number", "Value",    "Value",    "C&han:", "&Beat:", "&Tick:"};

enum Column { kKindColumn, kPropertyColumn, kNotColumn, kMinColumn, kMaxColumn };

int NotControl(int property) {
  return FilterMinControl(property) - 1;
}

int MaxControl(int property) {
  return FilterMinControl(property) + 1;
}

bool HasNotBox(int property) {
  return property < kEventChannel;
}

// What is added to a stored value to show it.
int ShownOffset(int property) {
  if (property == kWheelValue) return -kWheelCentre;
  return property == kEventChannel ? 1 : 0;
}

// The key signature at From, as a single track's Key+ transposes it.
int SpellingKey(const Document& document) {
  const HSEQ sequence = document.CurrentSequence();
  if (CountSelection(document) != 1) return KeySignatureAt(sequence, document.from);
  return TrackKeySignatureAt(sequence, document.StreamOf(document.current_track), document.from);
}

FieldDescriptor LimitField(int control, int property, int key_signature) {
  if (IsKeyProperty(property)) {
    const bool is_min = control == FilterMinControl(property);
    return {.control = control, .type = TY_PITCH, .min = key_signature, .any_octave = is_min};
  }
  FieldType type = property == kWheelValue ? TY_INT : TY_UNSIGNED;
  if (property == kNoteDuration) type = TY_DURATION;
  const FilterRange whole = WholeRange(property);
  return {control, type, 0, whole.min + ShownOffset(property), whole.max + ShownOffset(property)};
}

Fields FilterFields(int key_signature) {
  Fields fields{};
  const auto add_ranges = [&](int first, int end) {
    for (int property = first; property < end; ++property) {
      if (HasNotBox(property)) fields.table.push_back({NotControl(property), TY_CHECK});
      fields.table.push_back(LimitField(FilterMinControl(property), property, key_signature));
      fields.table.push_back(LimitField(MaxControl(property), property, key_signature));
    }
  };
  for (size_t kind = 0; kind < kFilterKinds.size(); ++kind) {
    fields.table.push_back({FilterIncludeControl(kind), TY_CHECK});
    add_ranges(kFilterKinds[kind].first_property, kFilterKinds[kind].end_property);
  }
  add_ranges(kEventChannel, kFilterPropertyCount);
  return fields;
}

void LoadFilterDialogFields(const EventFilterSet& set, Fields& fields) {
  for (size_t kind = 0; kind < kFilterKinds.size(); ++kind) {
    fields.At(FilterIncludeControl(kind)).value = set.kinds[kind];
  }
  for (int property = 0; property < kFilterPropertyCount; ++property) {
    const FilterRange& range = set.ranges[property];
    fields.At(FilterMinControl(property)).value = range.min + ShownOffset(property);
    fields.At(MaxControl(property)).value = range.max + ShownOffset(property);
    if (HasNotBox(property)) fields.At(NotControl(property)).value = range.exclude;
  }
}

void StoreFilterDialogFields(const Fields& fields, EventFilterSet& set) {
  for (size_t kind = 0; kind < kFilterKinds.size(); ++kind) {
    set.kinds[kind] = fields[FilterIncludeControl(kind)];
  }
  for (int property = 0; property < kFilterPropertyCount; ++property) {
    FilterRange& range = set.ranges[property];
    range.min = fields[FilterMinControl(property)] - ShownOffset(property);
    range.max = fields[MaxControl(property)] - ShownOffset(property);
    if (HasNotBox(property)) range.exclude = fields[NotControl(property)];
  }
}

class FilterDialog : public ParamDialog {
 public:
  FilterDialog(Editor& editor, FilterSetId id, Fields& fields)
      : ParamDialog(editor.shell, "EVTFILT",
                    QString("Event Filter - %1").arg(kSetNames[static_cast<int>(id)]),
                    fields.table),
        replacing_(id == FilterSetId::Replace) {
    AddKindRows(*Body().Grid());
    AddCommonRows(*Body().Group("Any Kind of Event").Grid());

    const auto reset = [this, &set = editor.filters[id], &fields](bool kinds_on) {
      set.ResetFilterSet(kinds_on);
      LoadFilterDialogFields(set, fields);
      SetDialogFields();
    };
    AddButton("&Everything", kEverythingButton, [reset] { reset(true); });
    AddButton("&Nothing", kNothingButton, [reset] { reset(false); });
    on_start = [this] {
      EnableFilterDialogFields();
      if (replacing_) FocusField(FilterMinControl(kNoteKey));
    };
  }

 private:
  void AddKindRows(QGridLayout& grid) {
    grid.addWidget(new QLabel("Include"), 0, kKindColumn);
    AddLimitHeadings(grid);
    for (size_t kind = 0; kind < kFilterKinds.size(); ++kind) {
      const int include = FilterIncludeControl(kind);
      const int first = kFilterKinds[kind].first_property;
      grid.addWidget(NewControl<QCheckBox>(include, kKindLabels[kind]), first + 1, kKindColumn);
      OnChange(include, [this] { EnableFilterDialogFields(); });
      for (int property = first; property < kFilterKinds[kind].end_property; ++property) {
        AddRange(grid, property + 1, property);
      }
    }
  }

  void AddCommonRows(QGridLayout& grid) {
    AddLimitHeadings(grid);
    for (int property = kEventChannel; property < kFilterPropertyCount; ++property) {
      AddRange(grid, property - kEventChannel + 1, property);
    }
    grid.setColumnStretch(kMaxColumn + 1, 1);
  }

  static void AddLimitHeadings(QGridLayout& grid) {
    grid.addWidget(new QLabel("Min"), 0, kMinColumn);
    grid.addWidget(new QLabel("Max"), 0, kMaxColumn);
  }

  static void AddRange(QGridLayout& grid, int row, int property) {
    auto* label = new QLabel(kPropertyLabels[property]);
    auto* min = NewControl<QLineEdit>(FilterMinControl(property));
    label->setBuddy(min);
    grid.addWidget(label, row, kPropertyColumn);
    if (HasNotBox(property)) {
      grid.addWidget(NewControl<QCheckBox>(NotControl(property), "Not"), row, kNotColumn);
    }
    grid.addWidget(min, row, kMinColumn);
    grid.addWidget(NewControl<QLineEdit>(MaxControl(property)), row, kMaxColumn);
  }

  // A replacement has the kinds of its search, and can neither exclude values nor move events.
  void EnableFilterDialogFields() {
    for (size_t kind = 0; kind < kFilterKinds.size(); ++kind) {
      auto* include = Control<QCheckBox>(FilterIncludeControl(kind));
      include->setEnabled(!replacing_);
      const FilterKind& row = kFilterKinds[kind];
      for (int property = row.first_property; property < row.end_property; ++property) {
        Control(NotControl(property))->setEnabled(include->isChecked() && !replacing_);
        EnableLimits(property, include->isChecked());
      }
    }
    EnableLimits(kEventBeat, !replacing_);
    EnableLimits(kEventTick, !replacing_);
  }

  void EnableLimits(int property, bool enabled) {
    Control(FilterMinControl(property))->setEnabled(enabled);
    Control(MaxControl(property))->setEnabled(enabled);
  }

  const bool replacing_;
};

}  // namespace

int FilterIncludeControl(size_t kind) {
  return kFirstControl + static_cast<int>(kind) * kControlsPerRow;
}

int FilterMinControl(int property) {
  for (size_t kind = 0; kind < kFilterKinds.size(); ++kind) {
    if (property >= kFilterKinds[kind].end_property) continue;
    const int ranges_before = property - kFilterKinds[kind].first_property;
    const int not_box = FilterIncludeControl(kind) + 1 + ranges_before * kControlsPerRange;
    return not_box + 1;
  }
  return FilterIncludeControl(kFilterKinds.size()) + (property - kEventChannel) * kControlsPerRow;
}

bool RunFilterDialog(Editor& editor, FilterSetId id) {
  Fields fields = FilterFields(SpellingKey(editor.shell.document));
  LoadFilterDialogFields(editor.filters[id], fields);
  if (!FilterDialog(editor, id, fields).RunParamDialog()) return false;
  StoreFilterDialogFields(fields, editor.filters[id]);
  RecordFilterSet(editor, id);
  return true;
}

}  // namespace lumarok
