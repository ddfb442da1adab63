// After the runtime's shutdown, nothing that was allocated since the start is left.
// A program of its own, because a test framework would hold memory too.

#include <cstdio>

#include "MetricFile.pb.h"
#include "Tests/support/allocations.h"

int main() {
  {
    qel::metrics::MetricFile file;
    qel::metrics::MetricLog* log = file.add_metriclogs();
    log->add_kwipdowngrade()->set_guid("a");
    log->add_testingone();
    std::puts(file.ShortDebugString().c_str());
  }
  const std::size_t before = qel::testing::allocations.liveBytes;
  google::protobuf::ShutdownProtobufLibrary();
  const std::size_t after = qel::testing::allocations.liveBytes;
  std::printf("%zu bytes before the shutdown, %zu after\n", before, after);
  return before > 0 && after == 0 ? 0 : 1;
}
