#pragma once

#include <chrono>
#include <optional>

#include <QObject>

class QWidget;

namespace lumarok {

// Tells whether a window was active before the press that is being handled. When the user clicks
// it from another program, a window manager activates the program first and then passes the press
// on, with no other input in between.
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
  bool was_inactive_ = false;  // The program's first activation comes with no click.
  // When the program came back from another one, while no input has followed.
  std::optional<Clock::time_point> came_back_;
};

}  // namespace lumarok
