#pragma once

#include <chrono>
#include <optional>

#include <QObject>

class QWidget;

namespace lumarok {

// Tells whether a window was active before the press that is being handled. When the user clicks
// it from another program or from another window of this one, a window manager activates the
// window first and then passes the press on, with no other input in between.
class ClickActivation : public QObject {
 public:
  using Clock = std::chrono::steady_clock;
  // Far longer than a window manager takes to pass the press on, and shorter than a user takes to
  // click after coming back some other way.
  static constexpr std::chrono::milliseconds kPressDelay{300};

  explicit ClickActivation(const QWidget& window);
  ~ClickActivation() override;

  bool WasActiveBeforeThePress() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QWidget& window_;
  // It has lost the activation to another program, or to a window that leaves it clickable. Its
  // first activation, at the start, and the one after a modal dialog come with no click.
  bool left_ = false;
  // When it came back from another window, while no input has followed.
  std::optional<Clock::time_point> came_back_;
};

}  // namespace lumarok
