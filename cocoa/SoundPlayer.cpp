#include "SoundPlayer.h"

#include <malloc.h>
#include <unistd.h>

// The declarations only, with plain casts: the type-checked ones would call the library directly.
#define G_DISABLE_CAST_CHECKS
#include <gst/gst.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "DebugChannel.h"
#include "LoadedLibrary.h"
#include "RegularFile.h"

namespace cocoa::sound {
namespace {

// GStreamer is opened when the first sound plays: linking it would load it, and the libraries it
// needs, at every start. Its functions are looked up once, by name.
struct GStreamer {
  decltype(&gst_init_check) init_check;
  decltype(&gst_element_factory_make) element_factory_make;
  decltype(&gst_element_set_state) element_set_state;
  decltype(&gst_element_get_static_pad) element_get_static_pad;
  decltype(&gst_element_query_duration) element_query_duration;
  decltype(&gst_element_link) element_link;
  decltype(&gst_element_link_many) element_link_many;
  decltype(&gst_element_get_bus) element_get_bus;
  decltype(&gst_object_unref) object_unref;
  decltype(&gst_object_ref_sink) object_ref_sink;
  decltype(&gst_mini_object_unref) mini_object_unref;  // what gst_message_unref and gst_caps_unref call
  decltype(&gst_pad_get_current_caps) pad_get_current_caps;
  decltype(&gst_pad_query_caps) pad_query_caps;
  decltype(&gst_pad_is_linked) pad_is_linked;
  decltype(&gst_pad_link) pad_link;
  decltype(&gst_caps_get_size) caps_get_size;
  decltype(&gst_caps_get_structure) caps_get_structure;
  decltype(&gst_structure_get_name) structure_get_name;
  decltype(&gst_message_parse_error) message_parse_error;
  decltype(&gst_message_parse_state_changed) message_parse_state_changed;
  decltype(&gst_pipeline_new) pipeline_new;
  decltype(&gst_bin_add_many) bin_add_many;
  decltype(&gst_bus_set_sync_handler) bus_set_sync_handler;
  decltype(&g_object_set) object_set;                    // GObject's, which GStreamer loads
  decltype(&g_signal_connect_data) signal_connect_data;  // what g_signal_connect calls
};

// Null when GStreamer cannot be loaded; why is on the sound channel.
const GStreamer* LoadGStreamer() {
  static LoadedLibrary library("libgstreamer-1.0.so.0");
  static GStreamer table;
  const bool found = library.Find(table.init_check, "gst_init_check") &&
                     library.Find(table.element_factory_make, "gst_element_factory_make") &&
                     library.Find(table.element_set_state, "gst_element_set_state") &&
                     library.Find(table.element_get_static_pad, "gst_element_get_static_pad") &&
                     library.Find(table.element_query_duration, "gst_element_query_duration") &&
                     library.Find(table.element_link, "gst_element_link") &&
                     library.Find(table.element_link_many, "gst_element_link_many") &&
                     library.Find(table.element_get_bus, "gst_element_get_bus") &&
                     library.Find(table.object_unref, "gst_object_unref") &&
                     library.Find(table.object_ref_sink, "gst_object_ref_sink") &&
                     library.Find(table.mini_object_unref, "gst_mini_object_unref") &&
                     library.Find(table.pad_get_current_caps, "gst_pad_get_current_caps") &&
                     library.Find(table.pad_query_caps, "gst_pad_query_caps") &&
                     library.Find(table.pad_is_linked, "gst_pad_is_linked") &&
                     library.Find(table.pad_link, "gst_pad_link") &&
                     library.Find(table.caps_get_size, "gst_caps_get_size") &&
                     library.Find(table.caps_get_structure, "gst_caps_get_structure") &&
                     library.Find(table.structure_get_name, "gst_structure_get_name") &&
                     library.Find(table.message_parse_error, "gst_message_parse_error") &&
                     library.Find(table.message_parse_state_changed, "gst_message_parse_state_changed") &&
                     library.Find(table.pipeline_new, "gst_pipeline_new") &&
                     library.Find(table.bin_add_many, "gst_bin_add_many") &&
                     library.Find(table.bus_set_sync_handler, "gst_bus_set_sync_handler") &&
                     library.Find(table.object_set, "g_object_set") &&
                     library.Find(table.signal_connect_data, "g_signal_connect_data");
  if (found) return &table;
  debug::Error(debug::Channel::Sound, "GStreamer cannot be loaded: " + library.Failure());
  return nullptr;
}

const GStreamer* TheGStreamer() {
  static const GStreamer* const gst = LoadGStreamer();
  return gst;
}

// Only called once GStreamerReady() said yes.
const GStreamer& Gst() { return *TheGStreamer(); }

std::atomic<int>& LivePlaybacks() {
  static std::atomic<int> live{0};
  return live;
}

std::chrono::milliseconds& StallTimeout() {
  static std::chrono::milliseconds timeout = kDefaultStallTimeout;
  return timeout;
}

// State changes run off the window's thread: connecting to the sound server takes milliseconds,
// and tearing a finished stream down while the server is busy with many others up to seconds.
// Starts run one after another on a thread of their own, so that no start waits behind a
// teardown; teardowns run side by side.
GThreadPool* MakePool(int threads) {
  return g_thread_pool_new(
      [](gpointer data, gpointer) {
        const std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
        (*work)();
      },
      nullptr, threads, FALSE, nullptr);
}

void OnStartThread(std::function<void()> job) {
  static GThreadPool* const pool = MakePool(1);
  g_thread_pool_push(pool, new std::function<void()>(std::move(job)), nullptr);
}

void OnTeardownThread(std::function<void()> job) {
  static GThreadPool* const pool = MakePool(4);
  g_thread_pool_push(pool, new std::function<void()>(std::move(job)), nullptr);
}

// One pipeline and its file, shared by its start and its teardown: a teardown may be picked up
// while the start still runs, and must neither overtake it nor be undone by it.
struct Stream {
  std::mutex lock;
  GstElement* pipeline = nullptr;
  int fd = -1;
  bool down = false;

  void Start() {
    const std::lock_guard<std::mutex> hold(lock);
    if (!down) Gst().element_set_state(pipeline, GST_STATE_PLAYING);  // a failure arrives as an error message
  }
  // Answers whether this was the last sound of the process.
  bool TearDown() {
    const std::lock_guard<std::mutex> hold(lock);
    Gst().element_set_state(pipeline, GST_STATE_NULL);
    Gst().object_unref(pipeline);
    ::close(fd);
    down = true;
    return --LivePlaybacks() == 0;
  }
};

// A burst of sounds leaves the heap with many freed pieces between the few that live on (the
// pipelines are made and freed by the hundred), and malloc keeps their pages until asked. Once
// nothing has played for a moment (the pipelines' own threads end a little after them), those
// pages go back to the system, off the window's thread.
constexpr std::chrono::milliseconds kQuietBeforeReturningMemory{500};

void ReturnFreedMemory() {
  const auto start = std::chrono::steady_clock::now();
  malloc_trim(0);
  debug::Print(debug::Channel::Sound,
               "freed memory returned to the system in " +
                   std::to_string(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()) +
                   " ms");
}

// Runs on a teardown thread, once the last sound has been torn down.
void AfterLastSound() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [app] {
        QTimer::singleShot(kQuietBeforeReturningMemory, app, [] {
          if (LivePlaybacks() == 0) OnTeardownThread(ReturnFreedMemory);
        });
      },
      Qt::QueuedConnection);
}

bool GStreamerReady() {
  static const bool ready = [] {
    const GStreamer* loaded = TheGStreamer();
    if (!loaded) return false;
    GError* error = nullptr;
    const bool ok = loaded->init_check(nullptr, nullptr, &error);
    if (!ok) debug::Error(debug::Channel::Sound, std::string("GStreamer cannot start: ") + (error ? error->message : "no reason given"));
    if (error) g_error_free(error);
    return ok;
  }();
  return ready;
}

// The default PulseAudio (or PipeWire) output; any other output GStreamer finds where its
// PulseAudio plug-in is missing.
GstElement* MakeOutput() {
  if (GstElement* pulse = Gst().element_factory_make("pulsesink", nullptr)) return pulse;
  return Gst().element_factory_make("autoaudiosink", nullptr);
}

// The decoder's audio stream goes to the output; any other stream is left unlinked.
void LinkAudio(GstElement*, GstPad* pad, gpointer convert) {
  GstCaps* caps = Gst().pad_get_current_caps(pad);
  if (!caps) caps = Gst().pad_query_caps(pad, nullptr);
  const bool audio = caps && Gst().caps_get_size(caps) > 0 &&
                     g_str_has_prefix(Gst().structure_get_name(Gst().caps_get_structure(caps, 0)), "audio/");
  if (caps) Gst().mini_object_unref(GST_MINI_OBJECT_CAST(caps));
  if (!audio) return;
  GstPad* sink = Gst().element_get_static_pad(GST_ELEMENT(convert), "sink");
  if (!Gst().pad_is_linked(sink)) Gst().pad_link(pad, sink);
  Gst().object_unref(sink);
}

// The state of one playback, touched only on the window's thread.
struct Playback {
  std::string path;
  // The file is opened here: a name that is not UTF-8 needs no URL, a FIFO is never opened
  // blocking, and a file deleted while it plays still plays to its end.
  std::shared_ptr<Stream> stream;
  PlaybackObserver observer;
  std::unique_ptr<QTimer> stallTimer;
  bool started = false;
  bool over = false;

  void Report(PlaybackEvent event, const std::string& detail) const {
    if (observer) observer(event, detail);
  }

  void AllowFor(std::chrono::milliseconds length) {
    stallTimer->start(int(std::max<std::chrono::milliseconds::rep>(length.count(), 0) + StallTimeout().count()));
  }

  std::chrono::milliseconds Length() const {
    gint64 nanoseconds = 0;
    if (!Gst().element_query_duration(stream->pipeline, GST_FORMAT_TIME, &nanoseconds) || nanoseconds < 0) return {};
    return std::chrono::milliseconds(nanoseconds / GST_MSECOND);
  }

  void Handle(GstMessage* message);
  void End(PlaybackEvent event, const std::string& detail);
};

// The playbacks that have not ended: nothing else needs to keep a sound for it to play. Never
// freed, so that a sound still playing at exit is not torn down behind GStreamer's back.
std::map<const Playback*, std::shared_ptr<Playback>>& Playing() {
  static auto* const playing = new std::map<const Playback*, std::shared_ptr<Playback>>;
  return *playing;
}

std::deque<std::shared_ptr<Playback>>& Waiting() {
  static auto* const waiting = new std::deque<std::shared_ptr<Playback>>;
  return *waiting;
}

void Launch(const std::shared_ptr<Playback>& playback) {
  Playing().emplace(playback.get(), playback);
  playback->AllowFor({});
  OnStartThread([stream = playback->stream] { stream->Start(); });
}

void Playback::Handle(GstMessage* message) {
  if (over) return;
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
      End(PlaybackEvent::Ended, {});
      break;
    case GST_MESSAGE_ERROR: {
      GError* error = nullptr;
      Gst().message_parse_error(message, &error, nullptr);
      const std::string why = error && error->message ? error->message : "GStreamer gave no reason";
      if (error) g_error_free(error);
      End(PlaybackEvent::Failed, why);
      break;
    }
    case GST_MESSAGE_STATE_CHANGED: {
      GstState state = GST_STATE_NULL;
      Gst().message_parse_state_changed(message, nullptr, &state, nullptr);
      if (started || state != GST_STATE_PLAYING || GST_MESSAGE_SRC(message) != GST_OBJECT(stream->pipeline)) break;
      started = true;
      debug::Print(debug::Channel::Sound, path + ": playing");
      AllowFor(Length());
      Report(PlaybackEvent::Playing, {});
      break;
    }
    case GST_MESSAGE_DURATION_CHANGED:
      if (started) AllowFor(Length());
      break;
    default:
      break;
  }
}

void Playback::End(PlaybackEvent event, const std::string& detail) {
  if (over) return;
  over = true;
  if (event == PlaybackEvent::Ended) debug::Print(debug::Channel::Sound, path + ": ended");
  if (event == PlaybackEvent::Failed) debug::Error(debug::Channel::Sound, "cannot play the sound " + path + ": " + detail);
  // The timer may be the one telling us; it goes once its signal is over.
  stallTimer->stop();
  stallTimer.release()->deleteLater();
  OnTeardownThread([stream = stream] {
    if (stream->TearDown()) AfterLastSound();
  });
  const auto self = Playing().extract(this);  // freed once the observer has been told
  if (!Waiting().empty()) {
    Launch(Waiting().front());
    Waiting().pop_front();
  }
  Report(event, detail);
}

// Runs on the pipeline's threads: what the playback needs is handed to the window's thread. A
// message this handler drops is its own to free.
GstBusSyncReply ForwardMessage(GstBus*, GstMessage* message, gpointer data) {
  QCoreApplication* app = QCoreApplication::instance();
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_STATE_CHANGED:
    case GST_MESSAGE_DURATION_CHANGED:
      if (app) break;
      [[fallthrough]];
    default:
      Gst().mini_object_unref(GST_MINI_OBJECT_CAST(message));
      return GST_BUS_DROP;
  }
  const std::weak_ptr<Playback> playback = *static_cast<std::weak_ptr<Playback>*>(data);
  QMetaObject::invokeMethod(
      app,
      [playback, message] {
        if (const auto p = playback.lock()) p->Handle(message);
        Gst().mini_object_unref(GST_MINI_OBJECT_CAST(message));
      },
      Qt::QueuedConnection);
  return GST_BUS_DROP;
}

// file -> decoder -> conversion to what the output takes -> the output. Null when GStreamer
// lacks one of them.
GstElement* MakePipeline(int fd, std::string& why) {
  GstElement* source = Gst().element_factory_make("fdsrc", nullptr);
  GstElement* decode = Gst().element_factory_make("decodebin", nullptr);
  GstElement* convert = Gst().element_factory_make("audioconvert", nullptr);
  GstElement* resample = Gst().element_factory_make("audioresample", nullptr);
  GstElement* output = MakeOutput();
  GstElement* const elements[] = {source, decode, convert, resample, output};
  if (std::any_of(std::begin(elements), std::end(elements), [](GstElement* e) { return e == nullptr; })) {
    for (GstElement* e : elements)
      if (e) Gst().object_unref(Gst().object_ref_sink(e));
    why = "GStreamer's base plug-ins or an audio output are missing";
    return nullptr;
  }
  GstElement* pipeline = Gst().pipeline_new(nullptr);
  Gst().bin_add_many(GST_BIN(pipeline), source, decode, convert, resample, output, nullptr);
  Gst().object_set(source, "fd", fd, nullptr);
  if (!Gst().element_link(source, decode) || !Gst().element_link_many(convert, resample, output, nullptr)) {
    Gst().object_unref(pipeline);
    why = "the pipeline cannot be linked";
    return nullptr;
  }
  Gst().signal_connect_data(decode, "pad-added", G_CALLBACK(LinkAudio), convert, nullptr, GConnectFlags(0));
  return pipeline;
}

}  // namespace

bool StartPlayback(const std::string& pathBytes, PlaybackObserver observer) {
  if (!QCoreApplication::instance()) {
    debug::Error(debug::Channel::Sound, "cannot play " + pathBytes + ": sound needs the application's event loop");
    return false;
  }
  if (!GStreamerReady()) return false;
  OpenedFile file = OpenRegularFile(pathBytes);
  if (file.fd.get() < 0) {
    debug::Error(debug::Channel::Sound, "cannot play " + pathBytes + ": " + file.why);
    return false;
  }
  std::string why;
  GstElement* pipeline = MakePipeline(file.fd.get(), why);
  if (!pipeline) {
    debug::Error(debug::Channel::Sound, "cannot play " + pathBytes + ": " + why);
    return false;
  }
  debug::Print(debug::Channel::Sound, "playing " + pathBytes);

  auto playback = std::make_shared<Playback>();
  playback->path = pathBytes;
  playback->stream = std::make_shared<Stream>();
  playback->stream->pipeline = pipeline;
  playback->stream->fd = file.fd.Release();
  playback->observer = std::move(observer);
  playback->stallTimer = std::make_unique<QTimer>();
  playback->stallTimer->setSingleShot(true);
  QObject::connect(playback->stallTimer.get(), &QTimer::timeout, [p = playback.get()] {
    p->End(PlaybackEvent::Failed, p->started ? "the sound stopped short" : "the sound never started");
  });
  ++LivePlaybacks();

  GstBus* bus = Gst().element_get_bus(pipeline);
  Gst().bus_set_sync_handler(bus, ForwardMessage, new std::weak_ptr<Playback>(playback),
                           [](gpointer data) { delete static_cast<std::weak_ptr<Playback>*>(data); });
  Gst().object_unref(bus);
  if (Playing().size() < std::size_t(kMostAtOnce)) {
    Launch(playback);
  } else {
    debug::Print(debug::Channel::Sound, pathBytes + ": waiting for one of the sounds playing to end");
    Waiting().push_back(playback);
  }
  return true;
}

void SetStallTimeout(std::chrono::milliseconds timeout) { StallTimeout() = timeout; }

int PlaybacksInProgress() { return LivePlaybacks(); }

}  // namespace cocoa::sound
