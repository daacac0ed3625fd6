// The program's start sets the allocators up so that the memory of threads that have ended goes
// back: GLib's small blocks come from malloc, and malloc's arenas are capped, unless the user chose
// otherwise. Checked in a probe process that is linked and starts the way the program is.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <map>
#include <string>

#include "framework/ProcessMemory.h"

namespace {

struct StartCase {
  const char* name;
  std::map<QString, QString> environment;  // set for the probe, on top of one without these
  bool slicesFromMalloc;
  int mostArenas;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.name; }

class ProcessMemoryTest : public ::testing::TestWithParam<StartCase> {};

std::map<std::string, std::string> RunProbe(const std::map<QString, QString>& set) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"G_SLICE", "MALLOC_ARENA_MAX", "GLIBC_TUNABLES"})
    environment.remove(name);
  for (const auto& [name, value] : set) environment.insert(name, value);
  QProcess probe;
  probe.setProcessEnvironment(environment);
  probe.start(WB_PROCESS_MEMORY_PROBE, {});
  EXPECT_TRUE(probe.waitForStarted(10000));
  EXPECT_TRUE(probe.waitForFinished(30000));
  EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
  std::map<std::string, std::string> report;
  for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
    const int space = line.indexOf(' ');
    if (space > 0) report[line.left(space).toStdString()] = line.mid(space + 1).toStdString();
  }
  return report;
}

}  // namespace

TEST_P(ProcessMemoryTest, StartSetsUpTheAllocatorsUnlessTheUserChose) {
  const StartCase& c = GetParam();
  const auto report = RunProbe(c.environment);
  ASSERT_TRUE(report.count("slice-gap") && report.count("arenas")) << "the probe gave no report";
  // Two malloc blocks of 32 bytes lie at least 48 apart (their header, and the 16-byte grain); the
  // slab allocator puts them 32 apart.
  if (c.slicesFromMalloc) {
    EXPECT_GE(std::stol(report.at("slice-gap")), 48);
  } else {
    EXPECT_EQ(std::stol(report.at("slice-gap")), 32);
  }
  EXPECT_LE(std::stoi(report.at("arenas")), c.mostArenas);
  EXPECT_GE(std::stoi(report.at("arenas")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ProcessMemoryTest,
    ::testing::Values(
        StartCase{"NothingSet", {}, true, fw::kMostMallocArenas},
        StartCase{"UsersAlwaysMalloc", {{"G_SLICE", "always-malloc"}}, true, fw::kMostMallocArenas},
        StartCase{"UsersOwnSliceSetting", {{"G_SLICE", "debug-blocks"}}, false, fw::kMostMallocArenas},
        StartCase{"UsersEmptySliceSetting", {{"G_SLICE", ""}}, false, fw::kMostMallocArenas},
        StartCase{"UsersArenaMax", {{"MALLOC_ARENA_MAX", "2"}}, true, 2},
        StartCase{"UsersTunable", {{"GLIBC_TUNABLES", "glibc.malloc.arena_max=3"}}, true, 3}),
    [](const auto& c) { return std::string(c.param.name); });
