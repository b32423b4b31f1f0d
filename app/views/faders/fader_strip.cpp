/*
 * Runs one strip: a fader or knob, its value in figures above it and a painted caption below.
 * Values arrive two ways: Follow searches the song and shows what it finds, while a drag goes
 * through FaderMoved, which keeps the value and sends it out; pressed_ keeps the first from
 * disturbing the second. With the record box checked, a press starts a recording and the release
 * ends it, with take_ linking the two. A click beside the control opens the dialog that rebinds
 * the strip.
 */
#include "app/views/faders/fader_strip.h"

#include <utility>

#include <QAbstractButton>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>

#include "app/shell/controls/drawing.h"
#include "app/shell/controls/fade_ctrl.h"
#include "app/shell/controls/knob_ctrl.h"
#include "app/shell/controls/post_call.h"
#include "app/shell/controls/semi_static.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/fonts.h"
#include "app/shell/help/help.h"
#include "app/shell/text/conversions.h"
#include "app/shell/text/music_text.h"
#include "app/shell/transport/transport.h"
#include "app/views/faders/fader_events.h"

namespace lumarok {
namespace {

constexpr int kControlWidth = 5;  // In characters.
constexpr double kCaptionLines = 2.5;
// Between the caption and the frame, so that neighbouring captions never touch.
constexpr int kCaptionMargin = 1;

int CaptionHeight(const Fonts& fonts) {
  return static_cast<int>(kCaptionLines * fonts.line_height);
}

// The flag alone decides the class of the control, and the static casts in ShowValue rely on that.
ValueControl* NewValueControl(bool fader, QWidget* parent) {
  if (fader) {
    auto* control = new FadeCtrl(parent);
    control->SetFaderRange(0, kMaxDataByte);
    return control;
  }
  auto* control = new KnobCtrl(parent);
  control->SetKnobRange(0, kMaxDataByte);
  return control;
}

}  // namespace

// is_fader_ is declared ahead of control_, so it is already set when NewValueControl reads it.
// Reordering the members would break this.
FaderStrip::FaderStrip(Shell& shell, int number, const QAbstractButton& record_moves,
                       QWidget* parent)
    : QFrame(parent),
      shell_(shell),
      is_fader_(IsFader(number)),
      record_moves_(record_moves),
      text_(NewControl<SemiStatic>(kValueText, this, Qt::AlignHCenter)),
      control_(NewValueControl(is_fader_, this)) {
  SetControlId(this, number);
  SetControlId(control_, kValueControl);
  setFrameStyle(Panel | Raised);
  text_->setFont(shell.fonts.ui);
  control_->on_press = [this] { OnPressed(); };
  control_->on_value = [this](int value) { FaderMoved(value); };
  control_->on_hover = [this](std::optional<int> value) { OnHover(value); };
  control_->on_release = [this] { OnReleased(); };
}

// ---- What it shows

void FaderStrip::Assign(const FaderControl& assignment) {
  assignment_ = assignment;
  // What was searched so far belonged to the old binding, so the next Follow starts from tick 0.
  followed_tick_ = 0;
  RefreshFaderStrip();
}

// Unlike Assign, this keeps followed_tick_, so the next Follow goes on from where the last one
// stopped.
void FaderStrip::MoveToTrack(int track) {
  assignment_.track = track;
  RefreshFaderStrip();
}

void FaderStrip::RefreshFaderStrip() {
  const bool active = IsFaderActive(shell_.document, assignment_);
  control_->setEnabled(active);
  text_->setEnabled(active);
  ShowValue();
  update();
}

void FaderStrip::Follow(uint32_t tick, Search search) {
  // Going back also starts the search over. After a call for 960, one for 480 searches 0 to 480,
  // and a later one for 1200 searches only 480 to 1200.
  if (search == Search::FromBeginning || tick < followed_tick_) followed_tick_ = 0;
  const uint32_t from = std::exchange(followed_tick_, tick);
  if (pressed_) return;
  const std::optional<int> value = LastFaderValue(shell_.document, assignment_, from, tick);
  // When the stretch just searched holds no value, the strip keeps the one it has.
  if (!value || *value == assignment_.value) return;
  assignment_.value = *value;
  ShowValue();
}

void FaderStrip::ShowValue() {
  text_->SetText(QString::number(assignment_.value));
  if (is_fader_) {
    static_cast<FadeCtrl*>(control_)->SetFaderValue(assignment_.value);
  } else {
    static_cast<KnobCtrl*>(control_)->SetKnobValue(assignment_.value);
  }
}

QString FaderStrip::Caption() const {
  const QString number = QString::number(assignment_.track + 1);
  const QString name = FromSongText(StreamName(shell_.document.StreamOf(assignment_.track)));
  // Tracks are counted from 1 on screen: track 2 reads "Track 3", or "3:Bass" if it is named Bass.
  return ControllerName(assignment_.controller) + '\n' +
         (name.isEmpty() ? "Track " + number : number + ':' + name);
}

int FaderStrip::KnobHeight(const Fonts& fonts) {
  // A line for the figures, a square knob and the caption. With lines of 16 pixels and characters
  // of 8, that is 16 + 40 + 40 = 96.
  return fonts.line_height + kControlWidth * fonts.char_width + CaptionHeight(fonts);
}

void FaderStrip::resizeEvent(QResizeEvent*) {
  const Fonts& fonts = shell_.fonts;
  const QRect area = contentsRect();
  text_->setGeometry(area.left(), area.top(), area.width(), fonts.line_height);
  const int across = std::min(kControlWidth * fonts.char_width, area.width());
  // A knob is as high as it is wide; a fader takes all the height between the figures and the
  // caption.
  const int down = is_fader_ ? height() - fonts.line_height - CaptionHeight(fonts) : across;
  control_->setGeometry((width() - across) / 2, fonts.line_height, across, down);
}

void FaderStrip::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setFont(shell_.fonts.tiny);
  painter.setPen(palette().color(QPalette::ButtonText));
  QRect area = contentsRect().adjusted(kCaptionMargin, 0, -kCaptionMargin, 0);
  area.setTop(height() - CaptionHeight(shell_.fonts) + frameWidth());
  // A narrow strip, as at a large scale, has no room for every word.
  PaintTextInRect(painter, area, ElideLongWords(Caption(), painter.fontMetrics(), area.width()),
                  Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
}

// ---- Moving it

void FaderStrip::OnPressed() {
  pressed_ = true;
  if (!record_moves_.isChecked()) return;
  // Read before PunchOut, which may end the very recording it asks about. OnReleased needs the
  // answer to take that recording up again.
  const bool was_recording = shell_.document.recording;
  shell_.transport.PunchOut();
  if (shell_.transport.StartRecording(assignment_.track, assignment_.controller)) {
    // Set only once recording has started, so that OnReleased leaves alone a recording that this
    // strip did not begin.
    take_ = {was_recording};
  }
  // The box of a count-in ends the drag, and the user may have let go behind it.
  if (!pressed_) pressed_ = control_->ResumeDrag();
  if (!pressed_) OnReleased();
}

void FaderStrip::FaderMoved(int value) {
  assignment_.value = value;
  SendFaderValue(shell_.document, assignment_,
                 shell_.document.recording && record_moves_.isChecked());
  ShowValue();
}

// The end of a preview is also all that is heard of a cancelled drag.
void FaderStrip::OnHover(std::optional<int> value) {
  // A preview changes only the figures. The assignment keeps its value, from which ShowValue
  // restores them at the end.
  if (value) return text_->SetText(QString::number(*value));
  OnReleased();
  ShowValue();
}

void FaderStrip::OnReleased() {
  pressed_ = false;
  // Emptied before anything else happens, because both a release and the end of a preview lead
  // here, and the second must find nothing left to end.
  const std::optional<Take> take = std::exchange(take_, std::nullopt);
  if (!take || !shell_.document.recording) return;
  shell_.transport.PunchOut();
  if (take->interrupted_recording) shell_.transport.ToggleRecord();
}

void FaderStrip::CancelMode() {
  control_->CancelMode();
}

// ---- Binding it

void FaderStrip::mousePressEvent(QMouseEvent* event) {
  // Qt passes a double click on to this handler by default, and the check of the type keeps it
  // from asking for a second dialog.
  if (event->type() != QEvent::MouseButtonPress || event->button() != Qt::LeftButton) return;
  PostCall(this, [this] { RunFaderDialog(); });
}

void FaderStrip::RunFaderDialog() {
  shell_.help.SetHelpContext(HelpFor(CommandId::ViewFaders));
  FieldDescriptor fields[] = {{kTrackField, TY_INT, assignment_.track + 1, 1, kTrackCount},
                              {kControllerCombo, TY_NONE}};
  ParamDialog dialog(shell_, "FADEPARAMS", "Fader", fields, parentWidget());
  dialog.Body().Edit("Associate with &Track:", kTrackField);
  QComboBox* controllers = dialog.Body().Combo("&Controller:", kControllerCombo);
  for (int controller = kNoStripController; controller <= kMaxStripController; ++controller) {
    controllers->addItem(ControllerName(controller));
  }
  // The list begins with kNoStripController, which is -1, so controller 7 stands at index 8 and
  // index 0 means unbound. The assignment below reverses this.
  controllers->setCurrentIndex(assignment_.controller - kNoStripController);
  if (!dialog.RunParamDialog()) return;

  Assign({static_cast<int>(fields[0].value) - 1, controllers->currentIndex() + kNoStripController,
          assignment_.value});
  shell_.document.CountChange();
}

}  // namespace lumarok
