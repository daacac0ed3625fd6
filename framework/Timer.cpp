#include "Timer.h"

#include <QTimer>

#include <algorithm>

namespace fw {

Timer::Timer() = default;
Timer::~Timer() = default;

void Timer::Constructor() {
  timer_ = std::make_unique<QTimer>();
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Fire(); });
  Restart();
}

bool Timer::ApplyProperty(const Property& p) {
  if (p.name == "Mode") SetMode(AsInteger(p));
  else if (p.name == "Period") SetPeriod(AsInteger(p));
  else return false;
  return true;
}

void Timer::SetMode(std::int64_t mode) {
  if (mode == mode_) return;  // a running timer keeps its rhythm
  mode_ = mode;
  Restart();
}

void Timer::SetPeriod(std::int64_t milliseconds) {
  period_ = std::max<std::int64_t>(1, milliseconds);
  Restart();
}

void Timer::Restart() {
  if (!timer_) return;
  timer_->stop();
  if (mode_ == 0) return;
  timer_->setSingleShot(mode_ == 1);
  timer_->start(int(std::min<std::int64_t>(period_, 1 << 30)));
}

void Timer::Fire() {
  if (mode_ == 1) mode_ = 0;  // a one-shot timer is off once it has fired
  if (mode_ == 0 && timer_) timer_->stop();
  Action.Raise(Delivering(), *this);
}

}  // namespace fw
