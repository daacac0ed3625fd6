#pragma once
// Reading and writing the small files of our own (records, the bundle's metadata) so that nothing on
// disk can hang the program: a FIFO, a device or a folder in a file's place is refused, never opened
// for a blocking read, and a record is replaced whole, never left half-written.
#include <cstddef>
#include <optional>
#include <string>

namespace cocoa {

enum class ReadFailure { Missing, NotARegularFile, TooLarge, Unreadable };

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
