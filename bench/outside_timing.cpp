// The program timed from outside, as a user meets it, on the X display in DISPLAY (run it under an Xvfb of
// its own, see outside-timing.sh), each figure against an anchor measured in the same run:
//   - exec to the main window mapped, against a bare Qt Widgets window;
//   - a double-click on a 5120x2880 JPEG row to the new preview on screen, against djpeg of the file;
//   - the same with a Display-P3 tagged copy of the picture (the cost of the conversion to sRGB);
//   - peak memory with that JPEG previewed, above the program with a tiny picture, against its decoded size;
//   - the first preview with 100,000 more folder entries, minus without them, against one readdir pass.
// "On screen" is the moment the X server receives drawing over the preview's area (XDamage).
//   outside_timing <program> <bare window program> <work folder> [runs]
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QColorSpace>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include "PhotoLike.h"

// After Qt's headers: Xlib defines macros that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string Spread(const std::vector<double>& v) {
  if (v.empty()) return "no runs";
  char text[96];
  std::snprintf(text, sizeof text, "median %.1f (%.1f-%.1f)", Median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
  return text;
}

// ---- fixtures

void WriteJpeg(const std::string& path, QImage image) {
  if (fs::exists(path)) return;
  QImageWriter writer(QString::fromStdString(path), "jpeg");
  writer.setQuality(95);
  if (!writer.write(image)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// A system root whose picture folder holds the given pictures, the first of them the desktop picture.
struct Root {
  std::string root, config;
};

Root MakeRoot(const std::string& work, const std::string& name, const std::vector<std::string>& pictures, int extraEntries) {
  Root r{work + "/" + name + "/root", work + "/" + name + "/config"};
  const std::string folder = r.root + "/Library/Desktop Pictures";
  fs::create_directories(folder);
  fs::create_directories(r.config + "/Wendlebrook");
  for (const std::string& p : pictures) {
    const std::string target = folder + "/" + fs::path(p).filename().string();
    if (!fs::exists(target)) fs::copy_file(p, target);
  }
  for (int i = 0; i < extraEntries; ++i) {
    const char* extension = i % 3 == 0 ? ".jpg" : i % 3 == 1 ? ".png" : ".txt";
    const std::string entry = folder + "/entry " + std::to_string(i) + extension;
    if (!fs::exists(entry)) std::ofstream{entry};
  }
  std::ofstream(r.config + "/Wendlebrook/DesktopPicture.conf")
      << "[DesktopPicture]\nuri=file://" << folder << "/" << fs::path(pictures.front()).filename().string() << "\n";
  return r;
}

// ---- processes and the display

struct Child {
  pid_t pid = -1;
  Clock::time_point started;
};

Child Start(const std::vector<std::string>& argv, const Root* root) {
  Child c;
  c.started = Clock::now();
  c.pid = fork();
  if (c.pid == 0) {
    if (root) {
      setenv("WENDLEBROOK_SYSTEM_ROOT", root->root.c_str(), 1);
      setenv("XDG_CONFIG_HOME", root->config.c_str(), 1);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return c;
}

void Stop(const Child& c) {
  kill(c.pid, SIGTERM);
  int status = 0;
  waitpid(c.pid, &status, 0);
}

class XScreen {
 public:
  XScreen() : dpy_(XOpenDisplay(nullptr)) {
    if (!dpy_) {
      std::fprintf(stderr, "no X display (DISPLAY=%s)\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
      std::exit(1);
    }
    int error = 0;
    if (!XDamageQueryExtension(dpy_, &damageEvent_, &error)) {
      std::fprintf(stderr, "the display has no DAMAGE extension\n");
      std::exit(1);
    }
    XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
    XSync(dpy_, True);
  }
  ~XScreen() { XCloseDisplay(dpy_); }

  // The first top-level window of at least 500 pixels wide mapped after now, and when it was mapped.
  Window WaitForMap(Clock::time_point* when, double timeoutMs = 10000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(long(timeoutMs));
    while (Clock::now() < deadline) {
      XEvent e;
      if (!Next(&e, deadline)) break;
      if (e.type != MapNotify || e.xmap.override_redirect) continue;
      *when = Clock::now();
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy_, e.xmap.window, &a) && a.width >= 500) return e.xmap.window;
    }
    return 0;
  }

  // Watches drawing on the window; answers the time of the last drawing over the area before that
  // area has been left alone for quietMs.
  Clock::time_point LastDrawingOver(Window w, int x, int y, int width, int height, double quietMs, bool* seen) {
    *seen = false;
    Clock::time_point last{};
    auto deadline = Clock::now() + std::chrono::milliseconds(long(quietMs));
    for (;;) {
      XEvent e;
      if (!Next(&e, deadline)) return last;
      if (e.type != damageEvent_ + XDamageNotify) continue;
      const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
      if (d.drawable != w) continue;
      const XRectangle& a = d.area;
      if (std::getenv("WENDLEBROOK_BENCH_VERBOSE"))
        std::fprintf(stderr, "  %.1f ms: drawing %d,%d %dx%d\n", Ms(Clock::now().time_since_epoch()), a.x, a.y, a.width,
                     a.height);
      if (a.x < x + width && a.x + a.width > x && a.y < y + height && a.y + a.height > y) {
        last = Clock::now();
        *seen = true;
        deadline = last + std::chrono::milliseconds(long(quietMs));
      }
    }
  }

  // How far the content area lies below the window's top: the menu bar and the toolbar.
  int ContentTop(Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy_, w, &a) ? a.height - 500 : 0;
  }

  Damage Watch(Window w) {
    const Damage damage = XDamageCreate(dpy_, w, XDamageReportRawRectangles);
    XSync(dpy_, False);
    return damage;
  }
  void Unwatch(Damage d) {
    XDamageDestroy(dpy_, d);
    XSync(dpy_, True);  // and forget the events of the window that goes
  }

  void Click(Window w, int x, int y, bool twice, Clock::time_point* lastPress) {
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(dpy_, -1, rx, ry, 0);
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
      *lastPress = Clock::now();
      if (std::getenv("WENDLEBROOK_BENCH_VERBOSE")) std::fprintf(stderr, "  %.1f ms: press\n", Ms(lastPress->time_since_epoch()));
      XTestFakeButtonEvent(dpy_, 1, True, 0);
      XTestFakeButtonEvent(dpy_, 1, False, 0);
      XFlush(dpy_);
    }
  }

  void Drain() { XSync(dpy_, True); }

 private:
  bool Next(XEvent* e, Clock::time_point deadline) {
    while (!XPending(dpy_)) {
      const double left = Ms(deadline - Clock::now());
      if (left <= 0) return false;
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(ConnectionNumber(dpy_), &fds);
      timeval tv{long(left / 1000), long(std::fmod(left, 1000.0) * 1000)};
      select(ConnectionNumber(dpy_) + 1, &fds, nullptr, nullptr, &tv);
    }
    XNextEvent(dpy_, e);
    return true;
  }

  ::Display* dpy_;
  int damageEvent_ = 0;
};

// Where the preview and the first row of the picture list lie in the window's 1000 by 500 content area.
constexpr int kPreviewX = 155, kPreviewY = 43, kPreviewW = 690, kPreviewH = 400;
constexpr int kRow0X = 60, kRow0Y = 54;

double RunTime(const std::vector<std::string>& argv) {
  const auto start = Clock::now();
  const Child c = Start(argv, nullptr);
  int status = 0;
  waitpid(c.pid, &status, 0);
  return Ms(Clock::now() - start);
}

long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

double ReaddirPass(const std::string& folder) {
  const auto start = Clock::now();
  DIR* dir = opendir(folder.c_str());
  long kept = 0;
  while (dirent* e = readdir(dir)) {
    const char* dot = std::strrchr(e->d_name, '.');
    if (dot && (strcasecmp(dot, ".jpg") == 0 || strcasecmp(dot, ".png") == 0)) ++kept;
  }
  closedir(dir);
  const double ms = Ms(Clock::now() - start);
  return kept > 0 ? ms : ms;
}

// The program on a root: exec, the window mapped, then the first preview drawn once the list has filled.
struct Session {
  Child child;
  Window window = 0;
  double mappedMs = -1, firstPreviewMs = -1;
};

Session Launch(XScreen& display, const std::string& program, const Root& root) {
  display.Drain();
  Session s;
  s.child = Start({program}, &root);
  Clock::time_point mapped;
  s.window = display.WaitForMap(&mapped);
  if (!s.window) return s;
  s.mappedMs = Ms(mapped - s.child.started);
  const Damage damage = display.Watch(s.window);
  bool seen = false;
  // The first fill waits half a second after the window opens; the preview is quiet from then on.
  const auto last = display.LastDrawingOver(s.window, kPreviewX, kPreviewY + display.ContentTop(s.window), kPreviewW, kPreviewH, 1500, &seen);
  if (seen) s.firstPreviewMs = Ms(last - s.child.started);
  display.Unwatch(damage);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <program> <bare window program> <work folder> [runs]\n", argv[0]);
    return 2;
  }
  const std::string program = argv[1], bare = argv[2], work = argv[3];
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 9;
  setenv("XDG_CURRENT_DESKTOP", "", 1);  // the program keeps its desktop picture in its own record
  {
    int qargc = 1;
    char name[] = "outside_timing";
    char* qargv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM_SAVED", std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // only the fixtures are drawn here
    QGuiApplication app(qargc, qargv);
    fs::create_directories(work);
    std::fprintf(stderr, "making the fixtures in %s...\n", work.c_str());
    const QImage photo = PhotoLike(5120, 2880, 16);  // at quality 95, about 8 MB, as a camera picture of that size
    WriteJpeg(work + "/5k.jpg", photo);
    QImage p3 = photo;
    p3.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    WriteJpeg(work + "/5k-p3.jpg", p3);
    WriteJpeg(work + "/tiny.jpg", PhotoLike(64, 36, 16));
    WriteJpeg(work + "/wallpaper.jpg", PhotoLike(1280, 720, 16));
  }
  unsetenv("QT_QPA_PLATFORM");
  if (const char* saved = std::getenv("QT_QPA_PLATFORM_SAVED"); saved && *saved) setenv("QT_QPA_PLATFORM", saved, 1);

  const Root big = MakeRoot(work, "5k", {work + "/5k.jpg"}, 0);
  const Root p3 = MakeRoot(work, "5k-p3", {work + "/5k-p3.jpg"}, 0);
  const Root tiny = MakeRoot(work, "tiny", {work + "/tiny.jpg"}, 0);
  const Root plain = MakeRoot(work, "plain", {work + "/wallpaper.jpg"}, 0);
  const Root crowded = MakeRoot(work, "crowded", {work + "/wallpaper.jpg"}, 100000);

  XScreen display;
  std::vector<double> bareMap, map, djpeg, djpegP3, click, clickP3, peakBig, peakTiny, plainFirst, crowdedFirst, readdirs;

  auto doubleClicks = [&](const Root& root, std::vector<double>& into, bool measurePeak) {
    Session s = Launch(display, program, root);
    if (!s.window || s.firstPreviewMs < 0) {
      std::fprintf(stderr, "the program showed no preview on %s\n", root.root.c_str());
      Stop(s.child);
      return;
    }
    if (measurePeak) peakBig.push_back(double(PeakKb(s.child.pid)));
    const Damage damage = display.Watch(s.window);
    for (int i = 0; i < 3; ++i) {
      Clock::time_point pressed;
      display.Click(s.window, kRow0X, kRow0Y + display.ContentTop(s.window), true, &pressed);
      bool seen = false;
      const auto last = display.LastDrawingOver(s.window, kPreviewX, kPreviewY + display.ContentTop(s.window), kPreviewW, kPreviewH, 700, &seen);
      if (seen) into.push_back(Ms(last - pressed));
    }
    display.Unwatch(damage);
    Stop(s.child);
  };

  for (int run = 0; run < runs; ++run) {
    std::fprintf(stderr, "run %d of %d\n", run + 1, runs);
    {
      display.Drain();
      const Child c = Start({bare}, nullptr);
      Clock::time_point mapped;
      if (display.WaitForMap(&mapped)) bareMap.push_back(Ms(mapped - c.started));
      Stop(c);
    }
    {
      Session s = Launch(display, program, plain);
      if (s.mappedMs >= 0) map.push_back(s.mappedMs);
      if (s.firstPreviewMs >= 0) plainFirst.push_back(s.firstPreviewMs);
      Stop(s.child);
    }
    {
      Session s = Launch(display, program, crowded);
      if (s.firstPreviewMs >= 0) crowdedFirst.push_back(s.firstPreviewMs);
      Stop(s.child);
    }
    readdirs.push_back(ReaddirPass(crowded.root + "/Library/Desktop Pictures"));
    djpeg.push_back(RunTime({"/usr/bin/djpeg", "-outfile", "/dev/null", work + "/5k.jpg"}));
    djpegP3.push_back(RunTime({"/usr/bin/djpeg", "-outfile", "/dev/null", work + "/5k-p3.jpg"}));
    doubleClicks(big, click, true);
    doubleClicks(p3, clickP3, false);
    {
      Session s = Launch(display, program, tiny);
      if (s.firstPreviewMs >= 0) peakTiny.push_back(double(PeakKb(s.child.pid)));
      Stop(s.child);
    }
  }

  const double decodedMb = 5120.0 * 2880 * 4 / 1e6;
  std::printf("exec to the window mapped:        program %s ms; bare Qt window %s ms; ratio %.2fx\n", Spread(map).c_str(),
              Spread(bareMap).c_str(), Median(map) / Median(bareMap));
  std::printf("double-click 5K JPEG to screen:   program %s ms; djpeg %s ms; ratio %.2fx\n", Spread(click).c_str(),
              Spread(djpeg).c_str(), Median(click) / Median(djpeg));
  std::printf("double-click 5K Display-P3 JPEG:  program %s ms; djpeg %s ms; ratio %.2fx; P3 over untagged %+.1f ms\n",
              Spread(clickP3).c_str(), Spread(djpegP3).c_str(), Median(clickP3) / Median(djpegP3),
              Median(clickP3) - Median(click));
  const double peakMb = (Median(peakBig) - Median(peakTiny)) * 1024 / 1e6;
  std::printf("peak memory, 5K JPEG above tiny:  %.1f MB (peaks %s / %s kB); decoded %.1f MB; ratio %.3fx\n", peakMb,
              Spread(peakBig).c_str(), Spread(peakTiny).c_str(), decodedMb, peakMb / decodedMb);
  std::printf("first preview, +100,000 entries:  %+.1f ms (with %s, without %s); readdir pass %s ms; ratio %.2fx\n",
              Median(crowdedFirst) - Median(plainFirst), Spread(crowdedFirst).c_str(), Spread(plainFirst).c_str(),
              Spread(readdirs).c_str(), (Median(crowdedFirst) - Median(plainFirst)) / Median(readdirs));
  return 0;
}
