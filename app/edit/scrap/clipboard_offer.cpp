/*
 * Puts the clip buffer on the system clipboard and writes it out, in the native or the MIDI file
 * format, when a reader asks for the data. ClipboardOffer installs the data object and withdraws
 * it again in its destructor.
 */
#include "app/edit/scrap/clipboard_offer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/edit/scrap_buffer.h"

namespace lumarok {
namespace {

// Keeps a reference, so the buffer must outlive this object's stay on the clipboard.
class ScrapMimeData : public QMimeData {
 public:
  explicit ScrapMimeData(const ScrapBuffer& buffer) : buffer_(buffer) {}

  QStringList formats() const override { return {kNativeClipFormat, kMidiFileClipFormat}; }

 protected:
  QVariant retrieveData(const QString& format, QMetaType) const override {
    if (!hasFormat(format)) return {};
    const auto save = format == kNativeClipFormat ? SEQSAVEQUORVANEFILE : SEQSAVEMIDIFILE;
    HMEMORY block = 0;
    if (!save(buffer_.AsSong(), nullptr, &block)) return {};
    // QByteArray copies the bytes, so the block can be freed right after.
    const QByteArray file(static_cast<const char*>(SEQMEMDATA(block)), SEQMEMSIZE(block));
    SEQMEMFREE(block);
    return file;
  }

 private:
  const ScrapBuffer& buffer_;
};

}  // namespace

ClipboardOffer::ClipboardOffer(const ScrapBuffer& buffer) : data_(new ScrapMimeData(buffer)) {
  QGuiApplication::clipboard()->setMimeData(data_);
}

ClipboardOffer::~ClipboardOffer() {
  QClipboard& clipboard = *QGuiApplication::clipboard();
  // If something else has been put on the clipboard since, that content must stay.
  if (data_ && clipboard.mimeData() == data_) clipboard.clear();
}

}  // namespace lumarok
