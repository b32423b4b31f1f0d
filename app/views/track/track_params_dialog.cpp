/*
 * Lets the user edit a track's stream parameters in a dialog and writes each change straight into
 * the stream. The constructor builds the controls, fills the lists and then keeps the values
 * found; Start, run through on_start, connects the handlers after that, so the first filling of
 * the lists is not taken for a change by the user. Rejecting writes the kept values back, while
 * accepting sends the stream's values once more through the column setters and then tells the
 * views. The table kParameters drives the typed fields, the restoring and that final pass.
 */
#include "app/views/track/track_params_dialog.h"

#include <array>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/document/patch_names.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/help/help.h"
#include "app/shell/text/conversions.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"
#include "app/views/track/track_cells.h"

namespace lumarok {
namespace {

constexpr char kNoneText[] = "-none-";
constexpr int kListCharacters = 22;

// The values of the dialog, in the order in which they are applied.
struct Parameter {
  ColumnKind kind;
  TrackParamsControl control;

  // The result is dereferenced, so a kind may be put in kParameters only if it has a number
  // column.
  const NumberColumn& Column() const { return *FindNumberColumn(kind); }
  // Rests on the order of TrackParamsControl: the lists run up to 1103 and the fields start at
  // 1104, so a new list has to go before kTrackKeyField.
  bool IsTyped() const { return control >= kTrackKeyField; }
};

// Port and channel come before the patch, so that the patch is written once the stream has its
// final route.
constexpr std::array<Parameter, 7> kParameters = {{
    {ColumnKind::Port, kTrackPortList},
    {ColumnKind::Channel, kTrackChannelList},
    {ColumnKind::Patch, kTrackPatchList},
    {ColumnKind::KeyPlus, kTrackKeyField},
    {ColumnKind::VelPlus, kTrackVelField},
    {ColumnKind::Pan, kTrackPanField},
    {ColumnKind::Volume, kTrackVolumeField},
}};

std::vector<FieldDescriptor> TypedFieldsOf(HSTREAM stream) {
  std::vector<FieldDescriptor> fields;
  for (const Parameter& parameter : kParameters) {
    if (!parameter.IsTyped()) continue;
    fields.emplace_back(parameter.Column().FieldOf(stream)).control = parameter.control;
  }
  return fields;
}

// The stream itself holds the choices, so that they are heard.
class TrackParamsDialog : public ParamDialog {
 public:
  TrackParamsDialog(Shell& shell, QWidget* owner, int track, std::span<FieldDescriptor> fields)
      : ParamDialog(shell, "TRACKPARAMS", "Track Parameters", fields, owner),
        stream_(shell.document.StreamOf(track)) {
    SetDialogHelp(this, HelpContext::TrackParameters);
    AddControls(track);
    FillLists();
    // At once, since the song may be replaced before the dialog has returned.
    connect(this, &QDialog::rejected, this, [this, old_values = Values()] { Restore(old_values); });
  }

  void Start(ColumnKind first) {
    OnChange(kTrackPortList, [this] { Reroute(StreamPort, port_->currentIndex()); });
    // The list has an extra first entry for none, so index 0 gives -1 and the entry "16" at index
    // 16 gives 15.
    OnChange(kTrackChannelList, [this] { Reroute(StreamChannel, channel_->currentIndex() - 1); });
    OnChange(kTrackPatchList, [this] { Set(StreamPatch, patch_->currentIndex() - 1); });
    for (const Parameter& parameter : kParameters) {
      if (!parameter.IsTyped()) continue;
      OnChange(parameter.control, [this, parameter] {
        // If the field yields no value, the stream keeps the last one.
        const std::optional<int64_t> value = ReadDialogField(parameter.control);
        if (value) Set(parameter.Column().param, *value);
      });
    }
    // A disabled list cannot take the focus, so without a channel the channel list gets it, as it
    // does for columns other than port and patch.
    const bool on_patch = first == ColumnKind::Patch && patch_->isEnabled();
    (first == ColumnKind::Port ? port_ : on_patch ? patch_ : channel_)->setFocus();
  }

 private:
  void AddControls(int track) {
    Form form = Body();
    const QString name = FromSongText(StreamName(stream_));
    QLabel* heading = form.Text(QString("Track %1 - ").arg(track + 1) + name, kTrackHeading);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    std::vector<Form> columns = form.Columns(2);
    port_ = columns[0].Combo("P&ort:", kTrackPortList);
    channel_ = columns[0].Combo("C&hannel:", kTrackChannelList);
    patch_ = columns[0].Combo("&Patch:", kTrackPatchList);
    // Names of up to 127 characters would otherwise widen the dialog beyond the screen.
    patch_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    patch_->setMinimumContentsLength(kListCharacters);
    configure_ = columns[0].Button("&Configure Patch Names..", kConfigurePatchNamesButton);
    connect(configure_, &QPushButton::clicked, this, [this] {
      shell_.patch_names.ConfigurePatchNames(this, Get(StreamPort), Get(StreamChannel));
      // The names may have changed, so the list is read again.
      FillPatchList();
    });
    columns[1].Edit("&Key+:", kTrackKeyField);
    columns[1].Edit("&Vel+:", kTrackVelField);
    columns[1].Edit("P&an:", kTrackPanField);
    columns[1].Edit("Vo&lume:", kTrackVolumeField);
  }

  void FillLists() {
    for (int port = 0; port < kMaxPorts; ++port) {
      port_->addItem(QString::fromStdString(PortName(port)));
    }
    port_->setCurrentIndex(Get(StreamPort));
    channel_->addItem(kNoneText);
    for (int channel = 1; channel <= kMidiChannels; ++channel) {
      channel_->addItem(QString::number(channel));
    }
    channel_->setCurrentIndex(Get(StreamChannel) + 1);
    FillPatchList();
  }

  void FillPatchList() {
    const int channel = Get(StreamChannel);
    // Clearing and filling changes the list's current index; a handler that heard of it would
    // overwrite the stream's patch before it is read below.
    const QSignalBlocker not_the_user(patch_);
    patch_->clear();
    patch_->setEnabled(channel >= 0);
    configure_->setEnabled(channel >= 0);
    if (channel < 0) return patch_->addItem("Select a specific channel");
    patch_->addItem(kNoneText);
    for (int patch = 0; patch < kPatchCount; ++patch) {
      patch_->addItem(shell_.patch_names.PatchNameText(Get(StreamPort), channel, patch));
    }
    patch_->setCurrentIndex(Get(StreamPatch) + 1);
  }

  // Another instrument is listening now, and has to be told the patch.
  void Reroute(StreamParam param, int value) {
    // Written directly, since the Set that follows makes the transport follow the track for both
    // values. The list is refilled because its names depend on port and channel.
    SEQSETSTREAMPARAM(stream_, param, value);
    Set(StreamPatch, Get(StreamPatch));
    FillPatchList();
  }

  int Get(StreamParam param) const { return SEQGETSTREAMPARAM(stream_, param); }

  void Set(StreamParam param, int value) {
    SEQSETSTREAMPARAM(stream_, param, value);
    shell_.transport.ThruFollowsTrack(stream_);
  }

  // In the order of kParameters, which Restore counts on when it pairs values by index.
  std::vector<int> Values() const {
    std::vector<int> values;
    for (const Parameter& parameter : kParameters) values.push_back(Get(parameter.Column().param));
    return values;
  }

  void Restore(const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i) Set(kParameters[i].Column().param, values[i]);
  }

  const HSTREAM stream_;
  QComboBox* port_ = nullptr;
  QComboBox* channel_ = nullptr;
  QComboBox* patch_ = nullptr;
  QPushButton* configure_ = nullptr;
};

}  // namespace

void RunTrackParamsDialog(Shell& shell, QWidget* owner, int track, ColumnKind first) {
  const HSTREAM stream = shell.document.StreamOf(track);
  // Has to outlive the dialog, which is given a span and not a copy.
  std::vector<FieldDescriptor> fields = TypedFieldsOf(stream);
  TrackParamsDialog dialog(shell, owner, track, fields);
  dialog.on_start = [&] { dialog.Start(first); };
  if (!dialog.RunParamDialog()) return;

  // Once more through the track commands, which a script that is being recorded hears of.
  for (const Parameter& parameter : kParameters) {
    const NumberColumn& column = parameter.Column();
    // The stream is read and not the controls, since it already holds the accepted values.
    column.set(shell, SEQGETSTREAMPARAM(stream, column.param), track);
  }
  using enum ChangeCode;
  // Sent after all setters have run, so a view that redraws on the first notice already finds the
  // final values.
  for (const ChangeCode code : {PortOrChannel, VolumeOrPan, KeyOffset}) {
    shell.views.BroadcastViewNotify({code, track});
  }
}

}  // namespace lumarok
