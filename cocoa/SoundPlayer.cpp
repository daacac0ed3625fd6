#include "SoundPlayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "DebugChannel.h"
#include "MediaPlayerReaper.h"
#include "NSURL.h"
#include "desktop/Utf8Text.h"

namespace cocoa::sound {
namespace {

bool IsReadableFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

void UseGStreamer() {
  // GStreamer's plugins decode AIFF (-bad) and MP3 (-good); a backend the user chose is kept.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

int& LivePlaybacks() {
  static int live = 0;
  return live;
}

std::chrono::milliseconds& StallTimeout() {
  static std::chrono::milliseconds timeout = kDefaultStallTimeout;
  return timeout;
}

// The state of one playback, shared by the player's signal handlers: it goes with the last of
// them, when the player is freed.
struct Playback {
  Playback() { ++LivePlaybacks(); }
  ~Playback() {
    if (fd >= 0) ::close(fd);
    --LivePlaybacks();
  }
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  std::string path;
  // The open file, for a name that a URL cannot carry through Qt (see SourceUrl).
  int fd = -1;
  PlaybackObserver observer;
  QMediaPlayer* player = nullptr;
  QTimer* stallTimer = nullptr;
  bool started = false;
  bool over = false;

  void Report(PlaybackEvent event, const std::string& detail) const {
    if (observer) observer(event, detail);
  }

  void AllowFor(qint64 milliseconds) {
    stallTimer->start(int(std::max<qint64>(milliseconds, 0) + StallTimeout().count()));
  }

  // Qt says "playing" as soon as it is asked to play; the sound is heard once the media is
  // buffered.
  void NoteProgress() {
    if (started || over || player->playbackState() != QMediaPlayer::PlayingState) return;
    const auto status = player->mediaStatus();
    if (status != QMediaPlayer::BufferedMedia && status != QMediaPlayer::BufferingMedia) return;
    started = true;
    debug::Print(debug::Channel::Sound, path + ": playing");
    AllowFor(player->duration());
    Report(PlaybackEvent::Playing, {});
  }

  void End(PlaybackEvent event, const std::string& detail) {
    if (over) return;
    over = true;
    if (event == PlaybackEvent::Ended) debug::Print(debug::Channel::Sound, path + ": ended");
    if (event == PlaybackEvent::Failed) debug::Error(debug::Channel::Sound, "cannot play the sound " + path + ": " + detail);
    stallTimer->stop();
    MediaPlayerReaper::Retire(player);  // with its audio output and timer
    Report(event, detail);
  }
};

// Qt hands GStreamer a file URL as text, and a name that is not UTF-8 does not survive that. Such
// a file is opened here and played by its descriptor's name under /proc/self/fd, which is ASCII and
// names the very file that was opened.
bool OpenIfNameIsNotText(Playback& playback) {
  if (desktop::IsValidUtf8(playback.path)) return true;
  playback.fd = ::open(playback.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat status {};
  return playback.fd >= 0 && ::fstat(playback.fd, &status) == 0 && S_ISREG(status.st_mode);
}

QUrl SourceUrl(const Playback& playback) {
  const std::string path = playback.fd >= 0 ? "/proc/self/fd/" + std::to_string(playback.fd) : playback.path;
  return QUrl::fromEncoded(QByteArray::fromStdString(FileURIFromPath(path)), QUrl::StrictMode);
}

// Makes the player and starts it.
void Launch(const std::shared_ptr<Playback>& playback) {
  playback->player = new QMediaPlayer;
  auto* output = new QAudioOutput(playback->player);
  playback->player->setAudioOutput(output);
  playback->stallTimer = new QTimer(playback->player);
  playback->stallTimer->setSingleShot(true);

  QMediaPlayer* player = playback->player;
  QObject::connect(playback->stallTimer, &QTimer::timeout, player, [playback] {
    playback->End(PlaybackEvent::Failed, playback->started ? "the sound stopped short" : "the sound never started");
  });
  QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                   [playback](QMediaPlayer::Error, const QString& message) {
                     playback->End(PlaybackEvent::Failed, message.toStdString());
                   });
  QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [playback](QMediaPlayer::MediaStatus status) {
    debug::Print(debug::Channel::Sound, playback->path + ": media status " + std::to_string(int(status)));
    if (status == QMediaPlayer::EndOfMedia) playback->End(PlaybackEvent::Ended, {});
    if (status == QMediaPlayer::InvalidMedia) playback->End(PlaybackEvent::Failed, "not a sound this system decodes");
    if (!playback->over) playback->NoteProgress();
  });
  QObject::connect(player, &QMediaPlayer::playbackStateChanged, player,
                   [playback](QMediaPlayer::PlaybackState state) {
                     debug::Print(debug::Channel::Sound, playback->path + ": playback state " + std::to_string(int(state)));
                     if (!playback->over) playback->NoteProgress();
                   });
  QObject::connect(player, &QMediaPlayer::durationChanged, player, [playback](qint64 duration) {
    if (playback->started && !playback->over) playback->AllowFor(duration);
  });

  player->setSource(SourceUrl(*playback));
  playback->AllowFor(0);
  player->play();
}

}  // namespace

bool StartPlayback(const std::string& pathBytes, PlaybackObserver observer) {
  if (!QCoreApplication::instance()) {
    debug::Error(debug::Channel::Sound, "cannot play " + pathBytes + ": sound needs the application's event loop");
    return false;
  }
  if (!IsReadableFile(pathBytes)) {
    debug::Error(debug::Channel::Sound, "cannot play " + pathBytes + ": no readable file there");
    return false;
  }
  UseGStreamer();
  auto playback = std::make_shared<Playback>();
  playback->path = pathBytes;
  playback->observer = std::move(observer);
  if (!OpenIfNameIsNotText(*playback)) {
    debug::Error(debug::Channel::Sound, "cannot play " + pathBytes + ": the file cannot be opened");
    return false;
  }
  debug::Print(debug::Channel::Sound, "playing " + pathBytes);
  const auto wait = MediaPlayerReaper::PlayerStarting();
  if (wait.count() == 0) {
    Launch(playback);
  } else {
    debug::Print(debug::Channel::Sound, "waiting " + std::to_string(wait.count()) + " ms after the last teardown");
    QTimer::singleShot(wait, QCoreApplication::instance(), [playback] { Launch(playback); });
  }
  return true;
}

void SetStallTimeout(std::chrono::milliseconds timeout) { StallTimeout() = timeout; }

int PlaybacksInProgress() { return LivePlaybacks(); }

}  // namespace cocoa::sound
