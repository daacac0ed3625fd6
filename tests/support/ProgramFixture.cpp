#include "ProgramFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <filesystem>
#include <fstream>

#include "app/Startup.h"
#include "framework/MsgBox.h"
#include "framework/Runtime.h"
#include "framework/WindowRegistry.h"

ProgramTest::ProgramTest() {
  root_.MakeFolder("Library/Desktop Pictures");
  root_.MakeFolder("System/Library/Sounds");
  config_.MakeFolder("Desktop");
  env_.push_back(std::make_unique<wbtest::ScopedEnv>("WENDLEBROOK_SYSTEM_ROOT", root_.Path()));
  env_.push_back(std::make_unique<wbtest::ScopedEnv>("XDG_CONFIG_HOME", config_ / "config"));
  env_.push_back(std::make_unique<wbtest::ScopedEnv>("XDG_CURRENT_DESKTOP", ""));
  env_.push_back(std::make_unique<wbtest::ScopedEnv>("HOME", config_.Path()));
  // No session bus unless a test starts its own: the user's desktop is never touched.
  env_.push_back(std::make_unique<wbtest::ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (config_ / "no-bus")));
  env_.push_back(std::make_unique<wbtest::ScopedEnv>("XDG_DESKTOP_DIR", config_ / "Desktop"));
  fw::SetMessageSinkForTesting([this](const fw::String& message) { messageBoxes.push_back(message.Bytes()); });
}

ProgramTest::~ProgramTest() {
  if (started_) fw::_RuntimeFinalize();
  fw::CloseAllWindowsSilently();  // windows a test made itself go before the toolkit does
  fw::SetMessageSinkForTesting(nullptr);
}

void ProgramTest::StartProgram() {
  started_ = true;
  fw::_RuntimeSetExceptionHelper(&fw::_CallFunctionWithExceptionHandling);
  _EarlyStartup();
  fw::_RunFrameworkInitialization(&_LateStartup);
}

bool ProgramTest::SpinUntil(const std::function<bool()>& done, int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

void ProgramTest::Spin(int milliseconds) {
  SpinUntil([] { return false; }, milliseconds);
}

std::string WritePicture(const std::string& path, int width, int height, unsigned rgb) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(rgb));
  const bool jpeg = path.ends_with(".jpg") || path.ends_with(".jpeg") || path.ends_with(".JPG");
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!image.save(&buffer, jpeg ? "JPEG" : "PNG")) ADD_FAILURE() << "cannot encode " << path;
  // The path's bytes are used as they are: a name need not be UTF-8.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.constData(), bytes.size());
  if (!out) ADD_FAILURE() << "cannot write " << path;
  return path;
}
