// How much is allocated, and what happens when an allocation fails.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "MetricFile.pb.h"
#include "Tests/support/allocations.h"
#include "Tests/support/codec.h"
#include "Tests/support/hex.h"
#include "Tests/support/record_maker.h"
#include "Tests/support/scratch_directory.h"
#include "support/description.h"

namespace qel::testing {
namespace {

using metrics::MetricFile;
using metrics::MetricLog;

// Lowers the recorded peak to the current level first, so that earlier peaks do not count. With
// 500 bytes live before and a peak of 800 during the action, the result is 300.
std::size_t peakBytesOf(const std::function<void()>& action) {
  const std::size_t before = allocations.peakBytes = allocations.liveBytes;
  action();
  return allocations.peakBytes - before;
}

// Runs `action` with one of its allocations throwing an Exception, and says whether that came out.
template <typename Exception>
bool throwsAtAllocation(int index, const std::function<void()>& action) {
  // Index 0 picks the first allocation of the action, so callers can step through them one by one.
  allocations.spared = index;
  allocations.fail = [] { throw Exception(); };
  bool thrown = false;
  try {
    action();
  } catch (const Exception&) {
    thrown = true;
  }
  // Reached after a normal return as well as after the catch, so the hook never hits the test's
  // own later allocations.
  allocations.fail = nullptr;
  return thrown;
}

TEST(Memory, AReusedRecordOfOurOwnTypesAllocatesNothing) {
  MetricFile source;
  RecordMaker(1).fillDenseLog(*source.add_metriclogs());
  std::string bytes = source.SerializeAsString();
  MetricFile file;
  ASSERT_TRUE(file.ParseFromString(bytes));

  // Counting starts after a first parse, which has already given the record its strings and
  // elements. `bytes` has its capacity by now too, so the serialization below need not grow it.
  const std::size_t calls = allocations.calls;
  ASSERT_TRUE(file.ParseFromString(bytes));
  file.CopyFrom(source);
  file.mutable_metriclogs(0)->Swap(source.mutable_metriclogs(0));
  ASSERT_TRUE(file.SerializeToString(&bytes));
  EXPECT_EQ(allocations.calls, calls);
}

TEST(Memory, ADeclaredLengthAloneAllocatesNothing) {
  // A string, an unknown field, a packed run and an element, each said to hold 256 MiB.
  for (const char* tag : {"0A", "4A", "32", "8A 80 20 80 80 80 90 01 0A"}) {
    // The five length bytes carry 1 << 28, which is 268435456, but only 100 bytes follow, so each
    // parse must fail. In the last case the enclosing element claims 2^28 + 2^25 bytes, so that
    // the string's length still fits inside it.
    const std::string bytes = fromHex(tag) + fromHex("80 80 80 80 01") + std::string(100, '\x01');
    MetricLog log;
    EXPECT_LT(peakBytesOf([&] { EXPECT_FALSE(parseFromStream(log, bytes, 32)); }), 10000U) << tag;
  }
}

TEST(Memory, ACopyOrDecodingThatThrowsLeaksNothing) {
  MetricFile source;
  source.set_model("long enough to need storage of its own");
  MetricLog& log = *source.add_metriclogs();
  log.set_deviceid(source.model());
  log.set_build(source.model());
  for (int i = 0; i < 5; ++i) RecordMaker(i).fill(*log.add_powermetricsystemstats());
  // Field 9 is unknown to MetricLog, so a nested set of unknown fields is copied and decoded as
  // well.
  log.mutable_unknown_fields()->AddGroup(9)->AddLengthDelimited(1, source.model());
  const std::string bytes = source.SerializeAsString();

  const std::function<void()> actions[] = {
      [&] { EXPECT_EQ(MetricFile(source).metriclogs_size(), 1); },
      [&] { EXPECT_TRUE(MetricFile().ParseFromString(bytes)); },
  };
  for (const auto& action : actions) {
    const std::size_t liveBytes = allocations.liveBytes;
    int index = 0;
    // Fails allocation 0, then 1, and so on, until the action gets through without an exception.
    // After each failure the live bytes must be back at their starting level.
    for (; throwsAtAllocation<std::bad_alloc>(index, action); ++index) {
      ASSERT_EQ(allocations.liveBytes, liveBytes) << index;
    }
    // The final index is the number of allocations that were made to fail. A small one would mean
    // that the loop had tested next to nothing.
    EXPECT_GT(index, 50);
  }
}

TEST(Memory, DescribingManyEmptyLogsTakesLittle) {
  constexpr int kLogs = 100000;
  std::string bytes;
  // 7A is the tag of field 15 with a length, and 00 is that length: two bytes for each empty log.
  for (int i = 0; i < kLogs; ++i) bytes.append({'\x7A', '\x00'});
  const ScratchDirectory directory;
  const std::string path = directory.write("consolidated", bytes);

  std::string text;
  // Each log prints as 15 characters, 1500000 in all, and the limit allows about 100 bytes for
  // each log.
  EXPECT_LT(peakBytesOf([&] { text = _QELgetDescriptionForFilename(path.c_str()); }), 10000000U);
  EXPECT_EQ(text.size(), kLogs * std::string("metriclogs {\n}\n").size());
}

// The constants are the indexes of the first three allocations in a description. Running out of
// memory yields null at the first, an empty description at the second, and an exception that
// reaches the caller at the third. The second swallows only std::bad_alloc, as OtherException
// shows.
TEST(Memory, AFailedAllocationInADescriptionEndsByWhereItHappens) {
  struct OtherException {};
  constexpr int kPathBuffer = 0;
  constexpr int kOpening = 1;
  constexpr int kDecoding = 2;

  const ScratchDirectory directory;
  YqString* path = YqStringCreateWithCString(
      kYqAllocatorDefault, directory.write("log", fromHex("0A 01 61")).c_str(), kYqEncodingAscii);
  int64_t length = 0;  // Of the description, or -1 for null.
  const std::function<void()> describe = [&] {
    YqString* description = createDescriptionForMetriclogFile(path);
    length = description == nullptr ? -1 : YqStringGetLength(description);
    YqStringRelease(description);
  };
  // An undisturbed run comes first, so that whatever is allocated once and kept is already there
  // when the live bytes are noted.
  describe();
  EXPECT_GT(length, 0);

  const std::size_t liveBytes = allocations.liveBytes;
  EXPECT_FALSE(throwsAtAllocation<std::bad_alloc>(kPathBuffer, describe));
  EXPECT_EQ(length, -1);
  EXPECT_FALSE(throwsAtAllocation<std::bad_alloc>(kOpening, describe));
  EXPECT_EQ(length, 0);
  EXPECT_TRUE(throwsAtAllocation<OtherException>(kOpening, describe));
  EXPECT_TRUE(throwsAtAllocation<std::bad_alloc>(kDecoding, describe));
  EXPECT_EQ(allocations.liveBytes, liveBytes);
  YqStringRelease(path);
}

}  // namespace
}  // namespace qel::testing
