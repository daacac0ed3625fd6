// Libraries opened on first use: a missing library or function is reported, never called.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cocoa/LoadedLibrary.h"

namespace {

using StringLength = std::size_t(const char*);

struct LookUpCase {
  const char* name;
  const char* library;
  const char* function;
  bool loaded;
  bool found;
  const char* failureNames;  // a text the failure must hold; empty when there is none
  bool isStringLength = false;
};

std::ostream& operator<<(std::ostream& out, const LookUpCase& c) { return out << c.name; }

class LoadedLibraryLookUp : public testing::TestWithParam<LookUpCase> {};

TEST_P(LoadedLibraryLookUp, FindsOrReports) {
  const LookUpCase& c = GetParam();
  cocoa::LoadedLibrary library(c.library);
  EXPECT_EQ(library.Loaded(), c.loaded);
  StringLength* function = reinterpret_cast<StringLength*>(&std::strlen);  // must be overwritten
  EXPECT_EQ(library.Find(function, c.function), c.found);
  if (c.found) {
    ASSERT_NE(function, nullptr);
    if (c.isStringLength) {
      EXPECT_EQ(function("ローマ字"), std::strlen("ローマ字"));
    }
    EXPECT_EQ(library.Failure(), "");
  } else {
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(library.Failure().find(c.failureNames), std::string::npos) << library.Failure();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadedLibraryLookUp,
    testing::Values(LookUpCase{"present", "libc.so.6", "strlen", true, true, "", true},
                    LookUpCase{"function_missing", "libc.so.6", "wendlebrook_no_such_function", true, false,
                               "wendlebrook_no_such_function"},
                    LookUpCase{"library_missing", "libwendlebrook-no-such-library.so.0", "strlen", false, false,
                               "libwendlebrook-no-such-library.so.0"},
                    // Functions of the libraries it needs are found through it, as GIO's GObject ones are.
                    LookUpCase{"through_a_needed_library", "libgio-2.0.so.0", "g_type_name", true, true, ""}),
    [](const testing::TestParamInfo<LookUpCase>& row) { return std::string(row.param.name); });

}  // namespace
