#pragma once
// A temporary folder for one test, removed with it, and small helpers to lay files into it.
#include <functional>
#include <string>
#include <vector>

namespace wbtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  // Writes bytes to a file below the folder, making the folders on the way.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  std::string MakeFolder(const std::string& relative) const;

 private:
  std::string path_;
};

// The environment variable is set for the life of the object, then restored.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

std::string ReadFile(const std::string& path);

// The folder's entries (without "." and "..") in the order one pass of readdir reports them, kept
// when `keep` says so; nothing when the folder cannot be opened.
std::vector<std::string> FolderOrder(const std::string& folder,
                                     const std::function<bool(const std::string&)>& keep = {});

}  // namespace wbtest
