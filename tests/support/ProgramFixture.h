#pragma once
// Runs the program's start-up in the test process against a fixture system root, hermetically:
// a temporary system root, configuration folder and desktop; message boxes go to a list.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "framework/Trace.h"

namespace wbtest {

// The texts of a list's or a popup's rows, in order.
template <typename List>
std::vector<std::string> RowTexts(const List& list) {
  std::vector<std::string> rows;
  for (std::int64_t r = 0; r < list.ListCount(); ++r) rows.push_back(list.List(r).Bytes());
  return rows;
}

}  // namespace wbtest

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest();
  ~ProgramTest() override;

  // The system root laid out as the program reads it.
  const wbtest::TempDir& Root() const { return root_; }
  std::string PicturesFolder() const { return root_ / "Library/Desktop Pictures"; }
  std::string SoundsFolder() const { return root_ / "System/Library/Sounds"; }

  // Start-up up to the open main window (no event loop is entered).
  void StartProgram();
  // Runs the event loop until `done` answers true or the time is up; answers `done()`.
  bool SpinUntil(const std::function<bool()>& done, int milliseconds = 5000);
  void Spin(int milliseconds);

  std::vector<std::string> messageBoxes;  // message boxes shown
  fw::trace::Recorder trace;

 private:
  wbtest::TempDir root_;
  wbtest::TempDir config_;
  std::vector<std::unique_ptr<wbtest::ScopedEnv>> env_;
  bool started_ = false;
};

// A small real picture file (PNG or JPEG by the extension), of one colour.
std::string WritePicture(const std::string& path, int width, int height, unsigned rgb = 0x3366CC);
