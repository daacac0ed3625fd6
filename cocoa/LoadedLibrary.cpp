#include "LoadedLibrary.h"

#include <dlfcn.h>

namespace cocoa {

LoadedLibrary::LoadedLibrary(const char* soname) {
  handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = ::dlerror();
    failure_ = why ? why : std::string(soname) + " cannot be opened";
  }
}

void* LoadedLibrary::Address(const char* name) {
  if (!handle_) return nullptr;
  ::dlerror();
  void* address = ::dlsym(handle_, name);
  if (!address) failure_ = std::string(name) + " is not in the library";
  return address;
}

}  // namespace cocoa
