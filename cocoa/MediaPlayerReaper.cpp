#include "MediaPlayerReaper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>

#include <string>
#include <vector>

#include "DebugChannel.h"

namespace cocoa::sound {
namespace {

std::vector<QPointer<QMediaPlayer>>& ParkedPlayers() {
  static std::vector<QPointer<QMediaPlayer>> parked;
  return parked;
}

// Since the last teardown that no new player overlapped.
QElapsedTimer& SinceIdleTeardown() {
  static QElapsedTimer clock;
  return clock;
}

QTimer& IdleTimer() {
  static QTimer* timer = [] {
    auto* t = new QTimer(QCoreApplication::instance());
    t->setSingleShot(true);
    return t;
  }();
  return *timer;
}

void TearDownParked() {
  auto parked = std::move(ParkedPlayers());
  ParkedPlayers().clear();
  if (!parked.empty()) debug::Print(debug::Channel::Sound, "freeing " + std::to_string(parked.size()) + " finished players");
  for (const auto& player : parked) {
    if (!player) continue;
    player->stop();
    player->deleteLater();
  }
}

}  // namespace

std::chrono::milliseconds MediaPlayerReaper::PlayerStarting() {
  IdleTimer().stop();
  TearDownParked();
  if (!SinceIdleTeardown().isValid()) return std::chrono::milliseconds(0);
  const auto since = std::chrono::milliseconds(SinceIdleTeardown().elapsed());
  if (since >= kQuietAfterTeardown) return std::chrono::milliseconds(0);
  return kQuietAfterTeardown - since;
}

void MediaPlayerReaper::Retire(QMediaPlayer* player) {
  ParkedPlayers().emplace_back(player);
  QTimer& idle = IdleTimer();
  idle.disconnect();
  QObject::connect(&idle, &QTimer::timeout, [] {
    TearDownParked();
    SinceIdleTeardown().start();
  });
  idle.start(int(kIdleBeforeTeardown.count()));
}

int MediaPlayerReaper::Parked() {
  int count = 0;
  for (const auto& player : ParkedPlayers()) count += player ? 1 : 0;
  return count;
}

}  // namespace cocoa::sound
