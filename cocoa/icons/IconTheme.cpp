#include "IconTheme.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "../DebugChannel.h"
#include "../RegularFile.h"

namespace cocoa::icons {
namespace {

using Clock = std::chrono::steady_clock;
// Themes and what a look-up found are kept and looked at again only this long after, as the icon
// theme rules allow: a look-up must not stat a hundred folders every time.
constexpr auto kRecheckAfter = std::chrono::seconds(5);

struct SubFolder {
  std::string name;
  int size = 0, scale = 1, minSize = 0, maxSize = 0, threshold = 2;
  enum class Type { Fixed, Scalable, Threshold } type = Type::Threshold;
};

struct Theme {
  std::vector<std::string> folders;  // <base>/<theme> that exist
  std::vector<std::string> inherits;
  std::vector<SubFolder> subFolders;
};

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitList(std::string_view value) {
  std::vector<std::string> items;
  while (!value.empty()) {
    const auto comma = value.find(',');
    if (const auto item = Trim(value.substr(0, comma)); !item.empty()) items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return items;
}

// One [group] of an index: its keys in file order, as views into the file's text. The first of two
// equal keys is the one that counts.
using Keys = std::vector<std::pair<std::string_view, std::string_view>>;

std::optional<std::string_view> Value(const Keys& keys, std::string_view key) {
  for (const auto& [name, value] : keys)
    if (name == key) return value;
  return std::nullopt;
}

std::optional<int> Number(const Keys& keys, std::string_view key) {
  const auto found = Value(keys, key);
  if (!found) return std::nullopt;
  const std::string text(*found);
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || value < 1 || value > 8192) return std::nullopt;
  return int(value);
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// No real index is this large.
constexpr std::size_t kMostIndexBytes = 4u << 20;

// Reads an index.theme; nothing when it has no [Icon Theme] group with Directories, or a folder
// it describes has no usable Size. hicolor's index has hundreds of groups and is read at the first
// look-up of the process, so it is parsed in place, without a string per key.
std::optional<Theme> ReadIndex(const std::string& path) {
  const ReadResult read = ReadRegularFile(path, kMostIndexBytes);
  if (!read.bytes) return std::nullopt;
  const std::string& text = *read.bytes;
  std::unordered_map<std::string_view, Keys> groups;
  Keys* group = nullptr;
  std::string_view rest(text);
  while (!rest.empty()) {
    const auto newline = rest.find('\n');
    const std::string_view line = Trim(rest.substr(0, newline));
    rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      const std::string_view name = line.substr(1, line.size() - 2);
      group = name.empty() ? nullptr : &groups[name];
      continue;
    }
    // A stray line costs only itself: what counts is below.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || !group) continue;
    group->emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  }
  const auto header = groups.find("Icon Theme");
  if (header == groups.end()) return std::nullopt;
  const Keys& keys = header->second;
  Theme theme;
  if (const auto inherits = Value(keys, "Inherits")) theme.inherits = SplitList(*inherits);
  std::vector<std::string> names;
  for (const char* listKey : {"Directories", "ScaledDirectories"})
    if (const auto list = Value(keys, listKey))
      for (auto& name : SplitList(*list)) names.push_back(std::move(name));
  if (names.empty()) return std::nullopt;
  for (const auto& name : names) {
    const auto section = groups.find(name);
    if (section == groups.end()) continue;  // the rules say such a folder is ignored
    const Keys& folder = section->second;
    const auto size = Number(folder, "Size");
    if (!size) return std::nullopt;
    SubFolder sub;
    sub.name = name;
    sub.size = *size;
    sub.scale = Number(folder, "Scale").value_or(1);
    sub.minSize = Number(folder, "MinSize").value_or(*size);
    sub.maxSize = Number(folder, "MaxSize").value_or(*size);
    sub.threshold = Number(folder, "Threshold").value_or(2);
    const std::string_view kind = Value(folder, "Type").value_or("Threshold");
    sub.type = kind == "Fixed" ? SubFolder::Type::Fixed
               : kind == "Scalable" ? SubFolder::Type::Scalable
                                    : SubFolder::Type::Threshold;
    theme.subFolders.push_back(sub);
  }
  return theme;
}

struct CachedTheme {
  std::optional<Theme> theme;
  Clock::time_point checked;
  std::vector<std::string> folders;  // what the theme was read from
};

// What a look-up found, kept as long as themes are.
struct CachedFind {
  std::vector<IconFile> files;
  Clock::time_point checked;
};

struct Cache {
  std::mutex mutex;
  std::map<std::string, CachedTheme> themes;
  std::map<std::string, CachedFind> finds;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::vector<std::string> ExistingThemeFolders(const std::string& name) {
  std::vector<std::string> folders;
  for (const auto& base : IconThemeFolders())
    if (const std::string folder = base + "/" + name; IsFolder(folder)) folders.push_back(folder);
  return folders;
}

// A theme name is one folder name, never a path.
bool UsableThemeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

const std::optional<Theme>& LoadTheme(const std::string& name) {
  Cache& cache = TheCache();
  // Kept per search path too: the same name may be another theme under other data folders.
  std::string key = name;
  for (const auto& base : IconThemeFolders()) key += "\n" + base;
  auto& entry = cache.themes[key];
  const auto now = Clock::now();
  if (entry.checked != Clock::time_point{} && now - entry.checked < kRecheckAfter) return entry.theme;
  entry.checked = now;
  std::vector<std::string> folders = UsableThemeName(name) ? ExistingThemeFolders(name) : std::vector<std::string>{};
  if (entry.theme && folders == entry.folders) return entry.theme;
  entry.folders = folders;
  entry.theme.reset();
  for (const auto& folder : folders) {
    // The index of the first folder that has one describes the whole theme.
    if (!IsRegularFile(folder + "/index.theme")) continue;
    entry.theme = ReadIndex(folder + "/index.theme");
    if (!entry.theme) debug::Error("the icon theme index " + folder + "/index.theme cannot be read; the theme is skipped");
    break;
  }
  if (entry.theme) entry.theme->folders = folders;
  return entry.theme;
}

IconFile FileOf(const std::string& path, const SubFolder& sub) {
  IconFile file;
  file.path = path;
  file.pixelSize = sub.size * sub.scale;
  switch (sub.type) {
    case SubFolder::Type::Fixed: file.minPixelSize = file.maxPixelSize = file.pixelSize; break;
    case SubFolder::Type::Scalable:
      file.minPixelSize = sub.minSize * sub.scale;
      file.maxPixelSize = sub.maxSize * sub.scale;
      break;
    case SubFolder::Type::Threshold:
      file.minPixelSize = (sub.size - sub.threshold) * sub.scale;
      file.maxPixelSize = (sub.size + sub.threshold) * sub.scale;
      break;
  }
  file.scalable = path.ends_with(".svg");
  if (!file.scalable) file.minPixelSize = file.maxPixelSize = file.pixelSize;  // a bitmap has one size
  return file;
}

// The file names an icon may have; GTK's themes keep symbolic icons also as .symbolic.png.
std::vector<std::string> FileNames(const std::string& name) {
  std::vector<std::string> names;
  if (name.ends_with("-symbolic")) names.push_back(name + ".symbolic.png");
  for (const char* extension : {".png", ".svg", ".xpm"}) names.push_back(name + extension);
  return names;
}

std::vector<IconFile> FilesInTheme(const std::string& icon, const Theme& theme) {
  std::vector<IconFile> files;
  if (icon.empty() || icon.find('/') != std::string::npos) return files;
  const auto fileNames = FileNames(icon);
  for (const auto& sub : theme.subFolders)
    for (const auto& folder : theme.folders) {
      const std::string subFolder = folder + "/" + sub.name;
      bool found = false;
      for (const auto& fileName : fileNames)
        if (IsRegularFile(subFolder + "/" + fileName)) {
          files.push_back(FileOf(subFolder + "/" + fileName, sub));
          found = true;
          break;
        }
      if (found) break;  // an earlier base folder hides the same sub-folder of a later one
    }
  return files;
}

}  // namespace

std::vector<std::string> IconThemeFolders() {
  std::vector<std::string> folders;
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The base directory rules ignore relative paths.
  if (dataHome && *dataHome == '/') folders.push_back(std::string(dataHome) + "/icons");
  else if (home && *home == '/') folders.push_back(std::string(home) + "/.local/share/icons");
  if (home && *home == '/') folders.push_back(std::string(home) + "/.icons");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  const std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  std::stringstream stream(dirs);
  std::string dir;
  while (std::getline(stream, dir, ':'))
    if (!dir.empty() && dir.front() == '/') folders.push_back(dir + "/icons");
  return folders;
}

std::vector<std::string> ThemeChain(const std::string& theme, const std::string& fallback) {
  std::lock_guard lock(TheCache().mutex);
  std::vector<std::string> chain;
  std::set<std::string> seen;
  // Depth first through what each theme inherits; a theme seen before (or a loop) is not walked again.
  auto walk = [&](auto&& self, const std::string& name, int depth) -> void {
    if (depth > 16 || !seen.insert(name).second) return;
    const auto& loaded = LoadTheme(name);
    if (!loaded) return;
    chain.push_back(name);
    const std::vector<std::string> parents = loaded->inherits;
    for (const auto& parent : parents)
      if (parent != "hicolor") self(self, parent, depth + 1);
  };
  if (!theme.empty()) walk(walk, theme, 0);
  walk(walk, fallback, 0);
  seen.erase("hicolor");
  walk(walk, "hicolor", 0);
  return chain;
}

std::vector<IconFile> FindIconFiles(const std::vector<std::string>& names, const std::vector<std::string>& chain) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  std::string key;
  for (const auto& list : {names, chain, IconThemeFolders()}) {
    for (const auto& item : list) key += item + "\n";
    key += "\n";
  }
  auto& found = cache.finds[key];
  const auto now = Clock::now();
  if (found.checked != Clock::time_point{} && now - found.checked < kRecheckAfter) return found.files;
  found.checked = now;
  found.files.clear();
  for (const auto& themeName : chain) {
    const auto& theme = LoadTheme(themeName);
    if (!theme) continue;
    for (const auto& name : names) {
      found.files = FilesInTheme(name, *theme);
      if (!found.files.empty()) {
        debug::Print(debug::Channel::Icons, name + " found in " + themeName);
        return found.files;
      }
    }
  }
  return found.files;
}

std::vector<IconFile> OrderedForSize(std::vector<IconFile> files, int pixelSize) {
  auto rank = [pixelSize](const IconFile& file) {
    if (!file.scalable && file.pixelSize == pixelSize) return std::pair{0, 0};
    if (file.scalable && file.minPixelSize <= pixelSize && pixelSize <= file.maxPixelSize) return std::pair{1, 0};
    if (file.pixelSize > pixelSize) return std::pair{2, file.pixelSize - pixelSize};
    return std::pair{3, pixelSize - file.pixelSize};
  };
  std::stable_sort(files.begin(), files.end(),
                   [&](const IconFile& a, const IconFile& b) { return rank(a) < rank(b); });
  return files;
}

}  // namespace cocoa::icons
