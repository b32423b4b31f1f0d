/*
 * Builds the row of controls above the notation and applies what the user does there to the shared
 * view state. Clicks and typed characters meet in StaffToolbarCommand, while the resolution box
 * goes to SetResolution. Both change the state first and then tell the view through the callbacks,
 * which the owner must set before the user can reach a control, since calling an empty
 * std::function throws. Checks and resolution are also written to the settings; the insert value
 * is not.
 */
#include "app/noteviews/staff/staff_toolbar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/noteviews/pointer_status.h"
#include "app/noteviews/staff/staff_settings.h"
#include "app/shell/controls/chk_bit.h"
#include "app/shell/controls/icons.h"
#include "app/shell/controls/post_call.h"
#include "app/shell/controls/semi_static.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/typed_value.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/settings.h"

namespace lumarok::staff {
namespace {

// Any one of the characters works the control, so "o" and "1" both choose the whole note.
struct ToolbarKey {
  const char* characters;
  ToolbarControl control;
};

// Letters are in lower case because PressKey lowers the typed character before it looks here.
constexpr ToolbarKey kKeys[] = {
    {"o1", kWholeButton},  {"h2", kHalfButton},      {"q4", kQuarterButton},
    {"e8", kEighthButton}, {"s6", kSixteenthButton}, {"t", kThirtySecondButton},
    {".", kDotButton},     {"3", kTripletButton},    {"f", kFillCheck},
    {"m", kTrimCheck},     {"p", kSnapCheck},        {"l", kLayoutButton},
};

constexpr int kMargin = 2;

// Holds for the whole to thirty-second buttons, whose ids must stay consecutive and in this order:
// the quarter button is 2 past the whole one, and kWhole >> 2 is a quarter.
int ValueOfButton(int id) {
  return kWhole >> (id - kWholeButton);
}

// The icon is named after the fraction in two digits: a quarter gives NOTE04, a thirty-second
// NOTE32.
QString IconOfValue(int value) {
  return QString("NOTE%1").arg(kWhole / value, 2, 10, QChar('0'));
}

}  // namespace

StaffToolbar::StaffToolbar(Shell& shell, StaffViewState& state, QWidget* parent)
    : QWidget(parent), shell_(shell), state_(state) {
  setFont(shell.fonts.ui);
  // The controls keep their size, and a narrow window cuts the row off.
  auto* controls = new QWidget(this);
  auto& row = *new QHBoxLayout(controls);
  row.setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  row.setSpacing(shell.fonts.char_width);
  row.setSizeConstraint(QLayout::SetFixedSize);

  AddValueButtons(row);
  AddText(row, kDurationText, "888:888");
  AddButton(row, new QCheckBox("Sna&p"), kSnapCheck);
  AddButton(row, new QPushButton("&Layout.."), kLayoutButton);
  row.addWidget(NewControl<QLabel>(kResolutionLabel, "Res"));
  AddResolutionCombo(row);
  AddButton(row, new QCheckBox("&Fill"), kFillCheck);
  AddButton(row, new QCheckBox("Tri&m"), kTrimCheck);
  AddText(row, kPointerStatus, "88:88:88:88   G#10 (888)");
  // Measured after the last control has been added, so that the tallest one fits.
  setFixedHeight(controls->sizeHint().height());

  // setChecked does not emit clicked, so showing the initial state runs no command and writes no
  // setting.
  FindControl<QCheckBox>(this, kSnapCheck)->setChecked(state.snap);
  FindControl<QCheckBox>(this, kFillCheck)->setChecked(state.score.options.fill);
  FindControl<QCheckBox>(this, kTrimCheck)->setChecked(state.score.options.trim);
  ShowInsertValue();
}

void StaffToolbar::AddValueButtons(QBoxLayout& row) {
  auto* group = new QHBoxLayout;
  group->setSpacing(0);
  row.addLayout(group);
  const int side = 2 * shell_.fonts.line_height;
  // Counts through the ids, so the dot and the triplet must directly follow the thirty-second
  // button in ToolbarControl.
  for (int id = kWholeButton; id <= kTripletButton; ++id) {
    auto* button = NewControl<ChkBit>(id);
    if (id == kTripletButton) {
      button->setText("3");
      button->setFont(shell_.fonts.ui_bold);
    } else {
      button->setIcon(LoadIcon(id == kDotButton ? "NOTEDT" : IconOfValue(ValueOfButton(id))));
    }
    button->setFixedSize(side, side);
    button->setIconSize(button->size());
    button->on_click = [this, id] { StaffToolbarCommand(id); };
    group->addWidget(button);
  }
}

void StaffToolbar::AddResolutionCombo(QBoxLayout& row) {
  auto* combo = NewControl<QComboBox>(kResolutionCombo);
  combo->setFocusPolicy(Qt::NoFocus);
  combo->setIconSize(QSize(1, 1) * (3 * shell_.fonts.line_height / 2));
  // Items are added by rising shift, from the quarter at 0 to finer values, so a row number is
  // itself the resolution_shift.
  for (int shift = 0; shift <= Grid::kFinestShift; ++shift) {
    combo->addItem(LoadIcon(IconOfValue(kQuarter >> shift)), QString());
  }
  // Selected before the signal is connected; otherwise building the toolbar would run
  // SetResolution and its callback.
  combo->setCurrentIndex(state_.score.options.resolution_shift);
  connect(combo, &QComboBox::currentIndexChanged, this, [this](int row) { SetResolution(row); });
  row.addWidget(combo);
}

void StaffToolbar::AddButton(QBoxLayout& row, QAbstractButton* button, ToolbarControl id) {
  SetControlId(button, id);
  button->setFocusPolicy(Qt::NoFocus);
  button->setShortcut({});  // Its letter works without Alt, which would fight with the menus.
  connect(button, &QAbstractButton::clicked, this,
          [this, id] { PostCall(this, [this, id] { StaffToolbarCommand(id); }); });
  row.addWidget(button);
}

// The widest text fixes the room for the field, so the row does not shift as its contents change.
void StaffToolbar::AddText(QBoxLayout& row, ToolbarControl id, const QString& widest) {
  auto* text = NewControl<SemiStatic>(id, nullptr, Qt::AlignHCenter, SemiStatic::Border::Sunken);
  text->setFont(shell_.fonts.ui_bold);
  text->SetWidestText(widest);
  row.addWidget(text, 0, Qt::AlignVCenter);
}

bool StaffToolbar::PressKey(QChar character) {
  for (const ToolbarKey& key : kKeys) {
    if (!QLatin1String(key.characters).contains(character.toLower())) continue;
    auto* button = FindControl<QAbstractButton>(this, key.control);
    // A disabled control still uses up the key: the beep is the answer, and true keeps the view
    // from passing the key on.
    if (!button->isEnabled()) {
      MessageBeep();
      return true;
    }
    // TakeCheck reads the box, so it is flipped first. toggle does not emit clicked, hence the
    // direct call below. The Layout button is not checkable and stays as it is.
    button->toggle();
    StaffToolbarCommand(key.control);
    return true;
  }
  return false;
}

// Layout, Fill and Trim return early with their own callback. Snap and the note values go on to
// the common end, where the buttons are redrawn from the state and a drag preview can follow.
void StaffToolbar::StaffToolbarCommand(int id) {
  NotationOptions& options = state_.score.options;
  const int ppq = shell_.document.Ppq();
  switch (id) {
    case kLayoutButton:
      return on_layout();
    case kFillCheck:
      TakeCheck(options.fill, id, kFillKey);
      return on_options_changed();
    case kTrimCheck:
      TakeCheck(options.trim, id, kTrimKey);
      return on_options_changed();
    case kSnapCheck:
      TakeCheck(state_.snap, id, kSnapKey);
      break;
    case kDotButton:
      state_.insert.ToggleDot(ppq);
      break;
    case kTripletButton:
      state_.insert.ToggleTriplet(ppq);
      break;
    default:
      state_.insert.Choose(ValueOfButton(id), ppq);
  }
  ShowInsertValue();
  on_insert_value_changed();
}

// Copies the box into the option, so the box must already have its new state when this is called.
void StaffToolbar::TakeCheck(bool& option, int id, std::string_view key) {
  option = FindControl<QCheckBox>(this, id)->isChecked();
  shell_.settings.WriteIniInt(kStaffSection, key, option);
}

void StaffToolbar::SetResolution(int shift) {
  state_.score.options.resolution_shift = shift;
  shell_.settings.WriteIniInt(kStaffSection, kResolutionKey, shift);
  // The new shift is stored before this, because the insert value is fitted to the resolution the
  // score now reports.
  state_.insert.FitTo(state_.score.Resolution());
  ShowInsertValue();
  on_options_changed();
}

// Sets the buttons wholly from the state, which also corrects a button that was toggled by its
// key.
void StaffToolbar::ShowInsertValue() {
  const InsertValue& insert = state_.insert;
  const Grid grid = state_.score.Resolution();
  const auto show = [this](int id, bool enabled, bool checked) {
    ChkBit* button = FindControl<ChkBit>(this, id);
    button->setEnabled(enabled);
    button->SetState(checked);
  };
  for (int id = kWholeButton; id <= kThirtySecondButton; ++id) {
    // Values finer than the grid are disabled: with an eighth as the quantum, the sixteenth and
    // thirty-second cannot be chosen.
    show(id, ValueOfButton(id) >= grid.QuantumUnits(), ValueOfButton(id) == insert.PlainValue());
  }
  show(kDotButton, insert.CanBeDotted(grid), insert.HasDot());
  show(kTripletButton, insert.CanBeTriplet(grid), insert.triplet);
  FindControl<SemiStatic>(this, kDurationText)
      ->SetText(FormatTypedValue(shell_, {.type = TY_DURATION, .value = insert.ticks}));
}

void StaffToolbar::ShowPointerStatus(const StaffHit& hit) {
  // Over a spot without a key the last text stays.
  if (!hit.HasKey()) return;
  FindControl<SemiStatic>(this, kPointerStatus)
      ->SetText(
          PointerStatusText(shell_, state_.score.StreamOfStaff(hit.staff), hit.time, hit.key));
}

}  // namespace lumarok::staff
