#pragma once
// A system library the program opens only when it first needs it, instead of linking it: every
// linked library is loaded, and its constructors run, at every start, before the window can show.
#include <string>

namespace cocoa {

class LoadedLibrary {
 public:
  // Opens the library by its run-time name (libgio-2.0.so.0, say); Loaded() says whether that worked.
  // The library stays loaded for the rest of the process, even once this is gone: threads of its own,
  // or ours inside it, may still run when the program ends.
  explicit LoadedLibrary(const char* soname);
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // Why the library or the last function was not found; empty while all went well.
  const std::string& Failure() const { return failure_; }

  // Sets `function` to the library's function `name` (or one of the libraries it needs); false,
  // and the failure kept, when there is none.
  template <class Function>
  bool Find(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(Address(name));
    return function != nullptr;
  }

 private:
  void* Address(const char* name);
  void* handle_ = nullptr;
  std::string failure_;
};

}  // namespace cocoa
