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

}  // namespace

BENCHMARK_MAIN();
