#pragma once
// Reading and writing the small files of our own (records, the bundle's metadata) so that nothing on
// disk can hang the program: a FIFO, a device or a folder in a file's place is refused, never opened
// for a blocking read, and a record is replaced whole, never left half-written.
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace cocoa {

enum class ReadFailure { Missing, NotARegularFile, TooLarge, Unreadable };

// A descriptor closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

struct OpenedFile {
  FileDescriptor fd;  // -1 when it was not opened
  off_t size = 0;
  ReadFailure failure = ReadFailure::Missing;
  std::string why;  // for a message, when it was not opened
};

// The regular file at `path`, opened for reading without blocking: the one way the program opens a
// file it did not write, so that a FIFO or a device in a file's place can never hang it. A path that
// is plainly no regular file is not opened at all (opening some devices has effects of its own); the
// check that counts is the one on the descriptor, against a swap in between.
OpenedFile OpenRegularFile(const std::string& path);


struct ReadResult {
  std::optional<std::string> bytes;  // set when the file was read
  ReadFailure failure = ReadFailure::Missing;
};

// The whole content of the regular file at `path` (bytes), opened non-blocking; refused when it is
// anything but a regular file or larger than `maxBytes`.
ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Writes `bytes` to a temporary file in the folder of `path` (made when missing) and renames it onto
// `path`, so a reader sees the old content or the new, and whatever stood there (even a FIFO) is
// replaced. Empty on success, else why it failed.
std::string WriteFileReplacing(const std::string& path, const std::string& bytes);

}  // namespace cocoa
