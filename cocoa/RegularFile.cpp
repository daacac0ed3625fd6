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

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string Why(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  if (path.empty() || path.find('\0') != std::string::npos) return {std::nullopt, ReadFailure::Missing};
  // A path that is plainly no regular file is not opened at all (opening some devices has effects of
  // its own); the check that counts is the one on the descriptor, against a swap after this one.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {std::nullopt, ReadFailure::Missing};
  if (!S_ISREG(info.st_mode)) return {std::nullopt, ReadFailure::NotARegularFile};

  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return {std::nullopt, errno == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable};
  if (::fstat(fd.get(), &info) != 0) return {std::nullopt, ReadFailure::Unreadable};
  if (!S_ISREG(info.st_mode)) return {std::nullopt, ReadFailure::NotARegularFile};
  if (std::size_t(info.st_size) > maxBytes) return {std::nullopt, ReadFailure::TooLarge};

  std::string bytes(std::size_t(info.st_size), '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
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
  const Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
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
