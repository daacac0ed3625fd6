// A million sends of a two-argument selector, as the program sends them: the selector registered
// afresh by name on every send, both arguments strings. The message itself does no work (nothing to
// reveal and no root folder), so what is timed is the runtime's own path.
#include <benchmark/benchmark.h>

#include "cocoa/NSString.h"
#include "cocoa/Runtime.h"

namespace {

void TwoArgumentSend(benchmark::State& state) {
  using namespace cocoa;
  const id workspace = AsObject(objc_msgSend(NSClassFromString("NSWorkspace"), sel_registerName("sharedWorkspace")));
  const id file = CFStringCreate("");
  const id root = CFStringCreate("");
  for (auto _ : state) {
    const Value answer = objc_msgSend(workspace, sel_registerName("selectFile:inFileViewerRootedAtPath:"), {file, root});
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(TwoArgumentSend)->Iterations(1'000'000)->Repetitions(5)->ReportAggregatesOnly(true);

// What the picture list asks of the runtime for each folder entry: the name as a string object,
// NSString looked up by name, the name copied with stringWithString:, then its pathExtension.
void PathExtensionOfAName(benchmark::State& state) {
  using namespace cocoa;
  const std::string name = "entry 12345.jpg";
  for (auto _ : state) {
    const id stringClass = NSClassFromString(CFStringCreate("NSString"));
    const id copy = AsObject(objc_msgSend(stringClass, sel_registerName("stringWithString:"), {CFStringCreate(name)}));
    const id extension = AsObject(objc_msgSend(copy, sel_registerName("pathExtension")));
    benchmark::DoNotOptimize(StringBytes(extension));
  }
}
BENCHMARK(PathExtensionOfAName)->Iterations(1'000'000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
