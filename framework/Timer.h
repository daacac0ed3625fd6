#pragma once
// A timer of a window: Mode 0 off, 1 fires once (then goes off), 2 fires repeatedly; Period in
// milliseconds. Its Action event comes on the main thread.
#include <memory>

#include "Control.h"

class QTimer;

namespace fw {

class Timer : public Control {
 public:
  Timer();
  ~Timer() override;
  const char* ClassName() const override { return "Timer"; }
  void Constructor() override;

  std::int64_t Mode() const { return mode_; }
  void SetMode(std::int64_t mode);
  std::int64_t Period() const { return period_; }
  void SetPeriod(std::int64_t milliseconds);

  Event<void(Timer&)> Action;

  // From the toolkit: one tick.
  void Fire();

 protected:
  bool ApplyProperty(const Property& property) override;

 private:
  void Restart();

  std::unique_ptr<QTimer> timer_;
  std::int64_t mode_ = 0;
  std::int64_t period_ = 1000;
};

}  // namespace fw
