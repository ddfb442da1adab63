/*
 * Checks the description interface from the outside, by writing files to a scratch directory and
 * comparing the text that comes back. Most tests go through describe(), which passes through the
 * string objects and so covers both entry points. Expected text is either spelled out beside
 * hand-written bytes or taken from protoc, which decodes the same file.
 */
#include "support/description.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MetricFile.pb.h"
#include "Tests/support/command.h"
#include "Tests/support/hex.h"
#include "Tests/support/record_maker.h"
#include "Tests/support/scratch_directory.h"

extern "C" int64_t descriptionLengthFromC(const char* path);

namespace qel::testing {
namespace {

using StringObject = std::unique_ptr<YqString, decltype(&YqStringRelease)>;

StringObject makeString(const char* text, YqEncoding encoding) {
  return {YqStringCreateWithCString(kYqAllocatorDefault, text, encoding), YqStringRelease};
}

// Goes through the string objects. Null becomes nullopt.
std::optional<std::string> describe(const std::string& path) {
  // Latin-1 lets a path with non-ASCII bytes become a string object, so that the call under test
  // is the one to refuse it. The temporary lives until the call has returned.
  const StringObject description(
      createDescriptionForMetriclogFile(makeString(path.c_str(), kYqEncodingLatin1).get()),
      YqStringRelease);
  if (description == nullptr) return std::nullopt;
  // The string has room for a NUL after its last character, hence the size plus one below.
  std::string text(YqStringGetLength(description.get()), '\0');
  EXPECT_TRUE(
      YqStringGetCString(description.get(), text.data(), std::ssize(text) + 1, kYqEncodingAscii));
  return text;
}

// The bytes 20 01 set field 4, which is isAnonymous in a file but triggerTime in a log, so the
// output shows which reader ran. In the long case 7A is field 15 as a log, while 78 is field 15 as
// a varint and stays unknown. Several failing cases have a good log before the bad bytes, and its
// text must not come back.
TEST(Description, DependsOnThePathAndIsAllOrNothing) {
  const struct {
    const char* name;
    const char* bytes;
    const char* text;
  } cases[] = {
      {"a.consolidated.1", "20 01", "isAnonymous: true\n"},
      {"unconsolidated/log", "20 01", "isAnonymous: true\n"},
      {"Consolidated", "20 01 7A 00", "triggerTime: 1\n15: \"\"\n"},
      // The identity comes first and the unknown fields last, wherever they stand.
      {"consolidated", "60 05 7A 02 28 07 08 01 78 03 7A 00 08 02",
       "timestamp: 2\nmetriclogs {\n  triggerId: 7\n}\nmetriclogs {\n}\n12: 5\n15: 3\n"},
      {"log", "", ""},
      {"log", "10 01 FF", ""},
      {"consolidated", "", ""},
      {"consolidated", "08 01 7A 00 7A 05 10 01", ""},
      {"consolidated", "7A 00 7A 01 0C", ""},
      {"consolidated", "7A 00 3A 05 61", ""},
      {"consolidated", "7A 00 00", ""},
      {"consolidated", "7A 00 0C", ""},
      {"consolidated", "7A 00 80", ""},
  };
  const ScratchDirectory directory;
  for (const auto& c : cases) {
    EXPECT_EQ(describe(directory.write(c.name, fromHex(c.bytes))), c.text)
        << c.name << ": " << c.bytes;
  }
}

TEST(Description, IsNullOnlyForAPathThatIsNullOrNotAscii) {
  const ScratchDirectory directory;
  EXPECT_EQ(createDescriptionForMetriclogFile(nullptr), nullptr);
  EXPECT_EQ(describe(directory.write("caf\xE9", fromHex("10 01"))), std::nullopt);

  EXPECT_EQ(_QELgetDescriptionForFilename(nullptr), "");
  // Writing this file needs a directory named "consolidated", which the last path below opens as
  // if it were a metric file.
  directory.write("consolidated/log", "");
  for (const std::string& path : {std::string(), directory.path() + "/missing", directory.path(),
                                  directory.path() + "/consolidated"}) {
    EXPECT_EQ(describe(path), "") << path;
  }
}

TEST(Description, IsAsciiAndEqualsWhatProtocPrints) {
  metrics::MetricFile file;
  RecordMaker maker(1);
  maker.fillSome(file);
  maker.fillFile(file, 50);
  metrics::MetricLog& log = *file.add_metriclogs();
  maker.fill(log);
  // The length is given because the third of the five bytes is a NUL, which would otherwise end
  // the string.
  log.set_build("\xC3\xA9\0\n\"", 5);
  log.mutable_unknown_fields()->AddGroup(9)->AddLengthDelimited(1, "\xFF");

  const ScratchDirectory directory;
  for (const auto& [path, type] : {
           std::pair(directory.write("consolidated", file.SerializeAsString()), "MetricFile"),
           std::pair(directory.write("log", log.SerializeAsString()), "MetricLog"),
       }) {
    const CommandResult expected =
        runCommand(std::string(PROTOC_ON_SCHEMAS " MetricFile.proto --decode=qel.metrics.") + type +
                   " < " + shellQuoted(path));
    ASSERT_TRUE(expected.succeeded);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two very long texts.
    EXPECT_TRUE(describe(path) == expected.output) << type;
    EXPECT_EQ(descriptionLengthFromC(path.c_str()), std::ssize(expected.output));
  }
}

TEST(Description, WorksOnSeveralThreadsFromTheFirstCall) {
  const ScratchDirectory directory;
  // The log's 7 bytes are a four-byte tag for field 1048593, the length 2, and 10 02, which sets
  // field 2 to 2.
  const std::string path = directory.write("consolidated", fromHex("7A 07 8A 81 80 04 02 10 02"));
  std::vector<std::future<std::optional<std::string>>> results(16);
  // The async policy starts a thread for each call; the default one could put the calls off and
  // run them one by one in get().
  for (auto& result : results) result = std::async(std::launch::async, describe, path);
  for (auto& result : results) {
    EXPECT_EQ(result.get(), "metriclogs {\n  sMSReceivedMessage {\n    timestamp: 2\n  }\n}\n");
  }
}

TEST(StringObjects, RefuseWhatDoesNotFitTheEncodingOrTheBuffer) {
  EXPECT_EQ(makeString("\xE9", kYqEncodingAscii), nullptr);
  const StringObject string = makeString("abc", kYqEncodingAscii);
  char buffer[] = "-----";
  // Three characters and a NUL need 4 bytes, so 3 must fail without touching the buffer.
  EXPECT_FALSE(YqStringGetCString(string.get(), buffer, 3, kYqEncodingAscii));
  EXPECT_STREQ(buffer, "-----");
  EXPECT_TRUE(YqStringGetCString(string.get(), buffer, 4, kYqEncodingAscii));
  EXPECT_STREQ(buffer, "abc");
}

}  // namespace
}  // namespace qel::testing
