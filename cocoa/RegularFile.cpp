#include "RegularFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocoa {
namespace {

std::string Why(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

OpenedFile OpenRegularFile(const std::string& path) {
  OpenedFile file;
  const auto refuse = [&file](ReadFailure failure, std::string why) {
    file.fd = FileDescriptor();
    file.failure = failure;
    file.why = std::move(why);
    return std::move(file);
  };
  if (path.empty() || path.find('\0') != std::string::npos) return refuse(ReadFailure::Missing, "no such file");
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return refuse(ReadFailure::Missing, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refuse(ReadFailure::NotARegularFile, "not a regular file");
  file.fd = FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.fd.get() < 0)
    return refuse(errno == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable, std::strerror(errno));
  if (::fstat(file.fd.get(), &info) != 0) return refuse(ReadFailure::Unreadable, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refuse(ReadFailure::NotARegularFile, "not a regular file");
  file.size = info.st_size;
  return file;
}

ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  const OpenedFile file = OpenRegularFile(path);
  if (file.fd.get() < 0) return {std::nullopt, file.failure};
  if (std::size_t(file.size) > maxBytes) return {std::nullopt, ReadFailure::TooLarge};
  std::string bytes(std::size_t(file.size), '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = ::read(file.fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {std::nullopt, ReadFailure::Unreadable};
    }
    if (n == 0) break;  // it shrank while we read it
    filled += std::size_t(n);
  }
  bytes.resize(filled);
  return {std::move(bytes), ReadFailure::Missing};
}

std::string WriteFileReplacing(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target(path);
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) return "cannot make the folder " + target.parent_path().string() + ": " + error.message();

  std::string temporary = path + ".XXXXXX";
  const FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) return Why("cannot make a temporary file beside " + path);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = Why("cannot write " + temporary);
      ::unlink(temporary.c_str());
      return why;
    }
    written += std::size_t(n);
  }
  if (::fsync(fd.get()) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = Why("cannot put the new " + path + " in place");
    ::unlink(temporary.c_str());
    return why;
  }
  return {};
}

}  // namespace cocoa
