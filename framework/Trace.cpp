#include "Trace.h"

#include "Exceptions.h"
#include "cocoa/DebugChannel.h"

namespace fw::trace {
namespace {

Sink& TheSink() {
  static Sink sink;
  return sink;
}

std::string& FailurePrefix() {
  static std::string prefix;
  return prefix;
}

}  // namespace

void Note(const std::string& event) {
  cocoa::debug::Print(cocoa::debug::Channel::Trace, event);
  if (TheSink()) TheSink()(event);
  if (!FailurePrefix().empty() && event.rfind(FailurePrefix(), 0) == 0) {
    FailurePrefix().clear();
    throw RuntimeException("injected failure at " + event);
  }
}

void FailOnEvent(std::string prefix) { FailurePrefix() = std::move(prefix); }

void SetSink(Sink sink) { TheSink() = std::move(sink); }

Recorder::Recorder() {
  SetSink([this](const std::string& event) {
    events_.push_back(event);
    for (auto& [prefix, probe] : probes_)
      if (event.rfind(prefix, 0) == 0) probe();
  });
}

Recorder::~Recorder() { SetSink(nullptr); }

int Recorder::IndexOf(const std::string& prefix) const {
  for (std::size_t i = 0; i < events_.size(); ++i)
    if (events_[i].rfind(prefix, 0) == 0) return int(i);
  return -1;
}

void Recorder::OnEvent(std::string prefix, std::function<void()> probe) {
  probes_.emplace_back(std::move(prefix), std::move(probe));
}

}  // namespace fw::trace
