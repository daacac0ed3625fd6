#pragma once
// Errors handed back through a platform call's error parameter.
#include <cstdint>
#include <optional>
#include <string>

#include "Runtime.h"

namespace cocoa {

inline constexpr char kCocoaErrorDomain[] = "NSCocoaErrorDomain";
inline constexpr std::int64_t kFileNoSuchFileError = 4;
inline constexpr std::int64_t kFileWriteUnknownError = 512;
inline constexpr std::int64_t kFeatureUnsupportedError = 3328;

id MakeError(std::string domain, std::int64_t code, std::string description);

struct ErrorInfo {
  std::string domain;
  std::int64_t code = 0;
  std::string description;
};
// What an error object says; nothing for nil or an object that is not an error.
std::optional<ErrorInfo> ErrorValue(const id& object);

}  // namespace cocoa
