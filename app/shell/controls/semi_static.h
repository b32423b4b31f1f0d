#pragma once

#include <functional>

#include <QFrame>

namespace lumarok {

// A plain text that may change many times a second: its size does not follow the text, so no layout
// is disturbed.
class SemiStatic : public QFrame {
 public:
  enum class Border { None, Sunken };

  explicit SemiStatic(QWidget* parent = nullptr, Qt::Alignment alignment = Qt::AlignLeft,
                      Border border = Border::None);

  const QString& Text() const { return text_; }
  void SetText(const QString& text);
  Qt::Alignment Alignment() const { return alignment_; }
  void SetAlignment(Qt::Alignment alignment);
  void SetColors(const QColor& text, const QColor& background);
  // Asks the layout for enough room to show `sample`.
  void SetWidestText(const QString& sample);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Both are posted.
  std::function<void()> on_click;
  std::function<void()> on_double_click;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString text_;
  QString widest_text_;
  Qt::Alignment alignment_;
};

}  // namespace lumarok
