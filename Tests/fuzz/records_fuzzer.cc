// Reads each input as a MetricFile and as a MetricLog, and checks what must hold for any bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "MetricFile.pb.h"
#include "Tests/fuzz/reference.h"
#include "Tests/support/codec.h"
#include "Tests/support/scratch_directory.h"
#include "support/description.h"

namespace qel::testing {
namespace {

// Ends the process instead of returning, because libFuzzer reports and saves an input only when
// the run dies on it.
void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "Broken promise: %s\n", promise);
  std::abort();
}

template <typename Record>
void check(const std::string& input, const char* fileName) {
  // Static within a template, so MetricFile and MetricLog each get one directory that serves all
  // inputs of the run.
  static const ScratchDirectory directory;
  // Ranges from 1 to 40 and depends only on the input, so a finding repeats: 83 bytes give 1 + 3 =
  // 4. Small buffers make numbers and strings straddle refills.
  const int bufferSize = 1 + static_cast<int>(input.size() % 40);

  Record record;
  const bool decoded = record.ParseFromString(input);
  // Taken even after a failed decoding, when it holds whatever was read before the error. The
  // stream parse below must leave exactly that content too.
  const std::string written = writeToArray(record);
  require(writeToStream(record, bufferSize) == written, "both writers emit the same bytes");

  const std::optional<std::string> expected = referenceRoundTrip(*Record::descriptor(), input);
  require(decoded == expected.has_value(), "the verdict is the reference's");
  // A rejected input has no expected bytes, so only the verdict is compared then.
  require(!decoded || written == expected, "the bytes written back are the reference's");

  const std::string text = _QELgetDescriptionForFilename(directory.write(fileName, input).c_str());
  require(text == (decoded ? record.DebugString() : ""), "the description is the record's text");

  // From here on the record is a reused one, and perhaps one that failed to decode.
  require(parseFromStream(record, input, bufferSize) == decoded, "a stream gets the same verdict");
  require(writeToArray(record) == written, "a stream leaves the same content");
  // Comes last because ParseFromString replaces what the record held.
  require(!decoded || (record.ParseFromString(written) && writeToArray(record) == written),
          "writing, reading and writing again changes nothing");
}

}  // namespace
}  // namespace qel::testing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const google::protobuf::LogSilencer noUtf8Reports;
  const std::string input(data, data + size);
  qel::testing::check<qel::metrics::MetricFile>(input, "consolidated");
  qel::testing::check<qel::metrics::MetricLog>(input, "log");
  return 0;
}
