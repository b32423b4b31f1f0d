#pragma once

#include <chrono>
#include <optional>

#include <QObject>

class QWidget;

namespace lumarok {

// Tells whether a window was active before the press that is being handled. A window manager
// activates a window on the press that it then passes on to it, so that press arrives after the
// activation it caused, with no other input in between.
class ClickActivation : public QObject {
 public:
  using Clock = std::chrono::steady_clock;
  // Far longer than a window manager takes to pass the press on, and shorter than a user takes to
  // click after activating the window some other way.
  static constexpr std::chrono::milliseconds kPressDelay{300};

  explicit ClickActivation(const QWidget& window);
  ~ClickActivation() override;

  bool WasActiveBeforeThePress() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QWidget& window_;
  // When it became active, while no input has come since.
  std::optional<Clock::time_point> activated_;
};

}  // namespace lumarok
