// Edit > Copy as another program on the display sees it: an X client asks the clipboard for every
// format it offers while a timer in the window keeps ticking. The window may never stall, and the
// PNG pasted holds exactly the picture's pixels.
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <optional>

#include "ProgramFixture.h"
#include "main_window/MW.h"

namespace {

// A 5K photo's worth of pixels that do not compress to nothing: gradients with noise.
QImage PhotoLike(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QRandomGenerator noise(7);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int n = int(noise.bounded(8));
      row[x] = qRgb((x / 20 + n) & 255, (y / 11 + n) & 255, ((x + y) / 40) & 255);
    }
  }
  return image;
}

// xclip's output, or nothing when it failed. It is started and read on a thread of its own (and
// spawned without copying this process), so that only the program's own work shows on the ticker.
std::optional<QByteArray> RunXclip(const std::string& target) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<std::string> args = {"xclip", "-selection", "clipboard", "-t", target, "-o"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, "xclip", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  QByteArray bytes;
  char buffer[65536];
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(buffer, qsizetype(n));
  }
  ::close(out[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(child, &status, 0) != child) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return bytes;
}

class ClipboardClientTest : public ProgramTest {
 protected:
  // Asks the clipboard for `target` as another program does, while the event loop goes on.
  std::optional<QByteArray> Paste(const QString& target) {
    auto answer = std::async(std::launch::async, RunXclip, target.toStdString());
    const bool ended =
        SpinUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
    if (!ended) {
      ADD_FAILURE() << "asking for " << target.toStdString() << " never ended";
      std::exit(1);  // the client still waits on us; nothing sensible is left to check
    }
    return answer.get();
  }
};

}  // namespace

TEST_F(ClipboardClientTest, EveryOfferedFormatIsServedWithoutStallingTheWindow) {
  StartProgram();
  const QImage photo = PhotoLike(5120, 2880);
  MW().SetPicture(std::make_shared<fw::Picture>(photo));
  MW().selectCanVas = "PictureListBox";
  // The window's first paint is over before the ticker starts: only the clipboard's work is timed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MW().TopLevelWidget()));
  Spin(300);

  QElapsedTimer sinceTick;
  qint64 longestGap = 0;
  QTimer ticker;
  ticker.setInterval(10);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, sinceTick.restart());
  });
  sinceTick.start();
  ticker.start();

  QElapsedTimer sinceCopy;
  sinceCopy.start();
  EXPECT_TRUE(MW()._EditCopy_Action());

  QStringList targets;
  while (sinceCopy.elapsed() < 20000) {
    const auto answer = Paste("TARGETS");
    targets = answer ? QString::fromLatin1(*answer).split('\n', Qt::SkipEmptyParts) : QStringList();
    if (targets.contains("image/png")) break;
    Spin(20);
  }
  const qint64 offeredAfter = sinceCopy.elapsed();
  ASSERT_TRUE(targets.contains("image/png")) << targets.join(' ').toStdString();
  std::printf("the PNG was offered %lld ms after the copy\n", static_cast<long long>(offeredAfter));

  QStringList imageFormats;
  for (const QString& target : targets)
    if (target.contains('/')) imageFormats << target;
  EXPECT_EQ(imageFormats.join(' ').toStdString(), "image/png") << "PNG, and no format that is converted on request";

  // Every offered format, then formats a client may ask for unoffered: those are refused at once,
  // never converted on the window's thread.
  std::optional<QByteArray> png;
  const QStringList unoffered = {"application/x-qt-image", "image/xpm", "image/bmp", "image/jpeg"};
  for (const QString& target : targets + unoffered) {
    if (target == "MULTIPLE") continue;  // asks for nothing by itself
    const auto answer = Paste(target);
    if (target == "image/png") png = answer;
    if (unoffered.contains(target)) {
      EXPECT_FALSE(answer && !answer->isEmpty()) << target.toStdString();
    }
  }
  ticker.stop();
  EXPECT_LT(longestGap, 100) << "the window stalled while a client was served";
  std::printf("longest gap between ticks: %lld ms\n", static_cast<long long>(longestGap));

  ASSERT_TRUE(png.has_value());
  const QImage pasted = QImage::fromData(*png, "PNG");
  ASSERT_EQ(pasted.size(), photo.size());
  EXPECT_TRUE(pasted.convertToFormat(QImage::Format_RGB32) == photo) << "the pasted pixels are the picture's";
}
