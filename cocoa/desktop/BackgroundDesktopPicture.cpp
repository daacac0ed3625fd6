#include "BackgroundDesktopPicture.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "../DebugChannel.h"

namespace cocoa::desktop {
namespace {

std::chrono::milliseconds& ForegroundWait() {
  static std::chrono::milliseconds wait = kDefaultForegroundWait;
  return wait;
}

struct PendingChange {
  std::string path;
  std::optional<PictureOptions> options;
};

// What the window's thread and the backend's thread share; guarded by `mutex`.
struct Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::unique_ptr<DesktopPictureBackend> backend;  // used by the backend's thread only
  bool stop = false;
  bool busy = false;

  std::optional<PendingChange> change;  // the change not yet begun
  std::uint64_t changesAsked = 0, changesDone = 0, changesGivenUp = 0;
  Status lastChange = Status::Done();

  bool readWanted = false;
  std::uint64_t readsAsked = 0, readsDone = 0;

  bool known = false;  // whether `picture` and `options` say what the desktop shows
  std::optional<std::string> picture;
  PictureOptions options;

  bool Idle() const { return !busy && !change && !readWanted; }
};

void Serve(const std::shared_ptr<Shared>& shared) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->changed.wait(lock, [&] { return shared->stop || shared->change || shared->readWanted; });
    if (shared->stop) return;
    shared->busy = true;
    if (shared->change) {
      const PendingChange change = std::move(*shared->change);
      shared->change.reset();
      const std::uint64_t number = shared->changesAsked;
      lock.unlock();
      const Status result =
          shared->backend->SetPicture(change.path, change.options ? &*change.options : nullptr);
      lock.lock();
      shared->changesDone = number;
      shared->lastChange = result;
      if (shared->changesAsked == number) {
        shared->known = result.done();
        if (result.done()) shared->picture = change.path;
      }
      if (!result.done() && shared->changesGivenUp >= number)
        debug::Error("the desktop did not take " + change.path + ": " + result.failure());
    } else {
      shared->readWanted = false;
      const std::uint64_t number = shared->readsAsked;
      const std::uint64_t changesBefore = shared->changesAsked;
      lock.unlock();
      auto picture = shared->backend->CurrentPicture();
      auto options = shared->backend->CurrentOptions();
      lock.lock();
      shared->readsDone = number;
      // A change asked for meanwhile makes this answer old news.
      if (shared->changesAsked == changesBefore) {
        shared->known = true;
        shared->picture = std::move(picture);
        shared->options = std::move(options);
      }
    }
    shared->busy = false;
    shared->changed.notify_all();
  }
}

class BackgroundDesktopPicture final : public DesktopPictureBackend {
 public:
  explicit BackgroundDesktopPicture(std::unique_ptr<DesktopPictureBackend> backend)
      : name_(backend->Name()), shared_(std::make_shared<Shared>()) {
    shared_->backend = std::move(backend);
    shared_->options.backend = name_;
    worker_ = std::thread([shared = shared_] { Serve(shared); });
  }

  ~BackgroundDesktopPicture() override {
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    shared_->changed.notify_all();
    // A desktop that never answers must not keep the program from ending: its thread is left to
    // the process's end, holding what it shares.
    if (!shared_->changed.wait_for(lock, std::chrono::milliseconds(200), [&] { return !shared_->busy; })) {
      worker_.detach();
      return;
    }
    lock.unlock();
    worker_.join();
  }

  std::string Name() const override { return name_; }

  std::optional<std::string> CurrentPicture() override {
    std::unique_lock lock(shared_->mutex);
    Read(lock);
    return shared_->known ? shared_->picture : std::nullopt;
  }

  PictureOptions CurrentOptions() override {
    std::unique_lock lock(shared_->mutex);
    Read(lock);
    return shared_->known ? shared_->options : PictureOptions{name_, {}};
  }

  Status SetPicture(const std::string& pathBytes, const PictureOptions* options) override {
    shared_->backend->ReadToolkitState();
    std::unique_lock lock(shared_->mutex);
    const bool idle = shared_->Idle();
    shared_->change = PendingChange{pathBytes, options ? std::optional(*options) : std::nullopt};
    const std::uint64_t number = ++shared_->changesAsked;
    shared_->changed.notify_all();
    if (idle && shared_->changed.wait_for(lock, ForegroundWait(), [&] { return shared_->changesDone >= number; }))
      return shared_->lastChange;
    debug::Print(debug::Channel::Desktop, name_ + " is busy; " + pathBytes + " is shown when it answers");
    shared_->changesGivenUp = number;
    shared_->known = true;
    shared_->picture = pathBytes;
    return Status::Done();
  }

 private:
  void Read(std::unique_lock<std::mutex>& lock) {
    const bool idle = shared_->Idle();
    if (!shared_->readWanted) {
      lock.unlock();
      shared_->backend->ReadToolkitState();
      lock.lock();
      shared_->readWanted = true;
      ++shared_->readsAsked;
    }
    const std::uint64_t number = shared_->readsAsked;
    shared_->changed.notify_all();
    if (idle) shared_->changed.wait_for(lock, ForegroundWait(), [&] { return shared_->readsDone >= number; });
  }

  std::string name_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<DesktopPictureBackend> InBackground(std::unique_ptr<DesktopPictureBackend> backend) {
  return std::make_unique<BackgroundDesktopPicture>(std::move(backend));
}

void SetForegroundWait(std::chrono::milliseconds wait) { ForegroundWait() = wait; }

}  // namespace cocoa::desktop
