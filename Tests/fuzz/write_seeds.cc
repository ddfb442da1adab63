// Writes the fuzzer's first inputs into the current directory.

#include <fstream>
#include <string>

#include "MetricFile.pb.h"
#include "Tests/support/record_maker.h"

namespace {

// Flushes before judging success, since a write error still held in the buffer would otherwise
// surface only in the destructor, where nobody sees it.
bool writeSeed(const std::string& name, const google::protobuf::Message& record) {
  std::ofstream output(name, std::ios::binary);
  return record.SerializeToOstream(&output) && output.flush();
}

}  // namespace

int main() {
  using qel::metrics::MetricLog;
  qel::testing::RecordMaker maker(1);

  for (int i = 0; i < MetricLog::descriptor()->field_count(); ++i) {
    const google::protobuf::FieldDescriptor* metric = MetricLog::descriptor()->field(i);
    // Number fields have no message type and get no seed of their own.
    if (metric->message_type() == nullptr) continue;
    MetricLog log;
    maker.fill(*log.GetReflection()->AddMessage(&log, metric));
    if (!writeSeed(metric->name(), log)) return 1;
  }
  // The second argument cycles through 0, 1 and 2, so each value gets at least 21 of the 64 files.
  for (int i = 0; i < 64; ++i) {
    qel::metrics::MetricFile file;
    maker.fillFile(file, i % 3);
    if (!writeSeed("file" + std::to_string(i), file)) return 1;
  }
}
