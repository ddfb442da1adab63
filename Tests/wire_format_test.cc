/*
 * Checks the generated records' parser and writers against fixed bytes and against a
 * DynamicMessage on the same descriptor. The tables pair input with the expected text and output;
 * expectDecoding parses a row from streams of several block sizes and from an array, and the first
 * test then writes the result back. The remaining tests cover truncation, end tags, the recursion
 * limit, long strings and invalid UTF-8. Records are often parsed into repeatedly, which works
 * because the ParseFrom calls clear them first.
 */
#include <gmock/gmock.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetricFile.pb.h"
#include "Tests/support/codec.h"
#include "Tests/support/hex.h"
#include "Tests/support/record_maker.h"

namespace qel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The runtime reads ahead by 16 bytes, so the sizes around that matter.
constexpr int kBufferSizes[] = {1, 3, 16, 17, 4096};

// One row of a table: a type in qel.metrics, its input in hexadecimal and the debug text expected
// after decoding. The output defaults to the input, so a row names it only where the bytes written
// back differ, as for a bool that arrives as 10 02 and leaves as 10 01.
struct Case {
  const char* type;
  const char* input;
  const char* content;
  const char* output = input;
};

MessagePtr newRecordFor(const Case& c) { return newRecord(std::string("qel.metrics.") + c.type); }

// Decodes from an array and from streams, which must agree on the verdict and on what is stored.
MessagePtr expectDecoding(const Case& c, bool verdict) {
  const std::string input = fromHex(c.input);
  MessagePtr record = newRecordFor(c);
  for (const int bufferSize : kBufferSizes) {
    EXPECT_EQ(parseFromStream(*record, input, bufferSize), verdict) << bufferSize;
    // Compared after a failed parse too, because the fields stored before the bad byte must not
    // depend on where the blocks end.
    EXPECT_EQ(record->ShortDebugString(), c.content) << bufferSize;
  }
  // The array comes last, so the record returned is the one decoded from it.
  EXPECT_EQ(record->ParseFromString(input), verdict);
  EXPECT_EQ(record->ShortDebugString(), c.content);
  return record;
}

// Each row must parse, show the expected text and leave through both writers as the expected
// bytes. For example, in 50 7F 58 80 01 the tag 50 is 80, or 10 * 8 + 0, so field 10 is a varint
// with the value 127. The tag 58 is field 11, and 80 01 is 0 + 1 * 128. A list that arrives as 20
// 05 22 02 07 08 20 09 20 00 mixes single values with a packed run, and leaves as one run of five.
TEST(WireFormat, DecodesAndWritesBack) {
  // clang-format off
  const Case cases[] = {
      // Numbers and strings.
      {"MetricFile", "", ""},
      {"MetricFile", "08 01 20 01 28 00 3A 01 78", R"(timestamp: 1 isAnonymous: true deviceConfigId: 0 model: "x")"},
      {"MetricLog", "0A 00 10 00 20 FF FF FF FF FF FF FF FF FF 01", R"(deviceId: "" isAnonymous: false triggerTime: 18446744073709551615)"},
      {"KwipQueryFinished", "0A 03 61 62 63 10 01 18 01 40 FF FF FF FF FF FF FF FF FF 01", R"(guid: "abc" timestamp: 1 success: 1 resultCode: -1)"},
      {"KwipQueryFinished", "50 7F 58 80 01", "URLError: 127 POSIXError: 128"},
      {"TelvoCallEnded", "0A 03 61 62 63 10 01 18 02 20 FF FF FF FF FF FF FF FF FF 01 80 01 AC 02 88 02 01 B8 02 01",
       R"(guid: "abc" timestamp: 1 endedReason: 2 genericError: -1 diagnosticPingPacketLoss: 300 isInitiator: 1 isVideo: 1)"},
      {"TelvoCallEnded", "80 02 80 01", "relayConnectDuration: 128"},
      {"TelvoCallInterruptionEnded", "18 96 01 30 FE FF FF FF FF FF FF FF FF 01", "interruptionDuration: 150 linkQuality: -2"},
      {"NetworkUsageInfo", "10 80 80 80 80 80 20", "wifiIn: 1099511627776"},
      // All but uint64 keep the low 32 bits.
      {"TelvoCallInterruptionBegan", "28 FF FF FF FF 0F", "linkQuality: -1", "28 FF FF FF FF FF FF FF FF FF 01"},
      {"TelvoCallStarted", "28 FF FF FF FF FF FF FF FF FF 01", "isCallUpgrade: 4294967295", "28 FF FF FF FF 0F"},
      {"MetricLog", "10 02", "isAnonymous: true", "10 01"},
      {"MetricLog", "10 80 80 80 80 10", "isAnonymous: false", "10 00"},
      // Any order, the last value, and longer forms than needed.
      {"TelvoCallAcceptReceived", "18 02 10 01 0A 01 61 10 05 0A 01 62", R"(guid: "b" timestamp: 5 isVideo: 2)", "0A 01 62 10 05 18 02"},
      {"KwipDowngrade", "8A 00 81 00 61 90 80 00 81 00", R"(guid: "a" timestamp: 1)", "0A 01 61 10 01"},
      // Lists of numbers come in both encodings, and leave in their own.
      {"BasebandPowerToolKPIs", "22 0D 01 FF FF FF FF FF FF FF FF FF 01 AC 02", "armUtilityPDF: 1 armUtilityPDF: -1 armUtilityPDF: 300"},
      {"BasebandPowerToolKPIs", "20 05 22 02 07 08 20 09 20 00", "armUtilityPDF: 5 armUtilityPDF: 7 armUtilityPDF: 8 armUtilityPDF: 9 armUtilityPDF: 0", "22 05 05 07 08 09 00"},
      {"BasebandPowerToolKPIs", "22 00 6A 01 00 A0 01 05", "causeCode_StruckInDCH_ARMUtility: 0 causeCode_Cumulative_Durations: 5", "6A 01 00 A2 01 01 05"},
      {"MetricLog", "30 01 32 03 02 AC 02 32 00 30 04", "profileId: 1 profileId: 2 profileId: 300 profileId: 4", "30 01 30 02 30 AC 02 30 04"},
      // Lists of messages.
      {"PowerMetricSystemStats", "42 05 0A 01 61 10 05 42 00 60 01", R"(appInfo { appBundleId: "a" appFGDuration: 5 } appInfo { } CPUEnergyMicroWatt: 1)"},
      {"MetricFile", "7A 00 7A 02 10 01", "metriclogs { } metriclogs { isAnonymous: true }"},
      {"MetricLog", "0A 02 61 62 10 01 30 01 30 02 42 01 78 8A 80 20 00", R"(deviceId: "ab" isAnonymous: true profileId: 1 profileId: 2 build: "x" testingOne { })"},
      {"MetricLog", "8A 80 A0 08 02 08 07", "setmoCompleted { 1: 7 }"},
      {"MetricLog", "EA 84 80 02 00 AA E1 87 03 00 9A 82 80 04 00", "dialixBasebanCrash { } cellularwcdmarlcthroughput { } kwipReceivedMessagTandroe { }"},
      // Metrics leave by number, not in the order of the schema; twins stay apart.
      {"MetricLog", "8A 80 A0 02 00 82 80 E0 01 00", "metricQeldLocation { } wifiPowerState { }", "82 80 E0 01 00 8A 80 A0 02 00"},
      {"MetricLog", "8A 82 80 04 02 10 01 8A 81 80 04 02 10 02", "sMSReceivedMessage { timestamp: 2 } sMSReceivedMessageTandro { timestamp: 1 }", "8A 81 80 04 02 10 02 8A 82 80 04 02 10 01"},
      // Unknown numbers, and known ones with another wire type, are kept and written last.
      {"MetricFile", "60 05 7A 00", "metriclogs { } 12: 5", "7A 00 60 05"},
      {"MetricLog", "08 05 88 80 20 05 92 80 A0 08 00 10 01", R"(isAnonymous: true 1: 5 65537: 5 2162690: "")", "10 01 08 05 88 80 20 05 92 80 A0 08 00"},
      {"TelvoCallEnded", "82 01 00 C0 02 07", R"(16: "" 40: 7)"},
      {"BasebandPowerToolKPIs", "25 01 02 03 04 21 01 00 00 00 00 00 00 80", "4: 0x04030201 4: 0x8000000000000001"},
      {"KwipDowngrade", "0B 08 01 13 14 0C 10 01", "timestamp: 1 1 { 1: 1 2 { } }", "10 01 0B 08 01 13 14 0C"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ": " + c.input);
    const MessagePtr record = expectDecoding(c, true);
    EXPECT_EQ(toHex(writeToArray(*record)), c.output);
    // Blocks of 3 bytes make longer tags, strings and numbers cross from one block to the next.
    EXPECT_EQ(toHex(writeToStream(*record, 3)), c.output);
  }
}

// Each row must be refused, yet keep the fields completed before the fault. In 10 05 10 81 the
// first number is stored as 5; the second starts with 81, whose high bit promises another byte, so
// 5 remains. In 7A 01 18 08 01 the element is one byte long and holds just the tag 18. The 08
// behind it is outside the element and must not become the value of that field.
TEST(WireFormat, FailsOnBadInputAndKeepsWhatCameBefore) {
  // clang-format off
  const Case cases[] = {
      // A cut-off number is not stored; a cut-off string is present and empty.
      {"KwipDowngrade", "10 05 18", "timestamp: 5"},
      {"KwipDowngrade", "10 05 10 81", "timestamp: 5"},
      {"KwipDowngrade", "0A", R"(guid: "")"},
      {"KwipDowngrade", "10 05 0A 03 61 62", R"(guid: "" timestamp: 5)"},
      {"KwipDowngrade", "10 FF FF FF FF FF FF FF FF FF FF 01", ""},
      {"MetricLog", "30 01 30 80", "profileId: 1"},
      // What follows an element is not taken for the rest of its last value.
      {"MetricFile", "7A 01 18 08 01", "metriclogs { }"},
      {"MetricFile", "7A 03 0A 03 61 08 01", R"(metriclogs { deviceId: "" })"},
      {"MetricFile", "7A 02 8A 80 20 00", "metriclogs { }"},
      {"MetricFile", "7A 04 32 03 01 02 08 01", "metriclogs { profileId: 1 profileId: 2 }"},
      {"MetricFile", "7A 06 8A 80 20 04 08 01 08 02", "metriclogs { testingOne { 1: 1 } }"},
      // Elements and packed runs that are longer than the input.
      {"MetricFile", "7A 05 10 01", "metriclogs { isAnonymous: true }"},
      {"MetricFile", "7A", "metriclogs { }"},
      {"MetricLog", "32 05 01 02", "profileId: 1 profileId: 2"},
      {"MetricLog", "32 02 01 80 10 01", "profileId: 1"},
      {"MetricLog", "32 02 01 80 42 10 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61", "profileId: 1"},
      // Tags and lengths.
      {"MetricLog", "10 01 8A 80", "isAnonymous: true"},
      {"MetricLog", "80", ""},
      {"MetricLog", "02 00", ""},
      {"MetricLog", "0E", ""},
      {"MetricLog", "88 80 80 80 80 00 01", ""},
      {"MetricFile", "7A 80 80 80 80 10", "metriclogs { }"},
      {"MetricLog", "0A 80 80 80 80 80 00", R"(deviceId: "")"},
      // An element must end at its length, and a whole input at its end.
      {"PowerMetricSystemStats", "42 01 0C", "appInfo { }"},
      {"MetricFile", "7A 03 10 01 00", "metriclogs { isAnonymous: true }"},
      {"MetricLog", "10 01 0C", "isAnonymous: true"},
      // Unknown fields.
      {"TestOne", "08 01 10 80", "1: 1"},
      {"TestOne", "0D 01 02 03", ""},
      {"TestOne", "09 01 02 03 04 05 06 07", ""},
      {"TestOne", "0A 02 61", ""},
      {"TestOne", "0B 08 01", "1 { 1: 1 }"},
      {"TestOne", "0B 14", "1 { }"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ": " + c.input);
    // A refused record is not written back, so the rows need no output and the returned record is
    // dropped.
    expectDecoding(c, false);
  }
}

// Cuts one valid input at every length and compares the generated class with the reference on the
// verdict alone. The stored content is compared between the array and the streams of the generated
// class.
TEST(WireFormat, JudgesEveryTruncationAsAnIndependentCodecDoes) {
  // The fixed seed gives the same bytes on every run, so a size that fails can be tried again.
  RecordMaker maker(1);
  metrics::MetricFile file;
  maker.fillFile(file, 2);
  // A sparse log draws its metrics at random; these two calls make sure that both types occur.
  maker.fill(*file.mutable_metriclogs(0)->add_basebandpowertoolkpis());
  maker.fill(*file.mutable_metriclogs(0)->add_powermetricsystemstats());
  const std::string whole = file.SerializeAsString();
  const MessagePtr reference = newDynamic(file.GetDescriptor());

  // The last round takes the whole input, which must be accepted like any other prefix that ends
  // between fields.
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    SCOPED_TRACE(size);
    const std::string bytes = whole.substr(0, size);
    // From here on file is only a target for parsing; its original content lives on in whole.
    const bool verdict = file.ParseFromString(bytes);
    ASSERT_EQ(verdict, reference->ParseFromString(bytes));
    // Taken after failed parses too, so that the streams must keep the same partial content as the
    // array.
    const std::string stored = file.SerializeAsString();
    for (const int bufferSize : kBufferSizes) {
      ASSERT_EQ(parseFromStream(file, bytes, bufferSize), verdict) << bufferSize;
      ASSERT_EQ(file.SerializeAsString(), stored) << bufferSize;
    }
  }
}

// A zero tag or an end-group tag stops the merge with success in the middle of the input. The
// caller must be able to see which tag it was and go on reading directly behind it.
TEST(WireFormat, ZeroAndEndGroupTagsEndARecordAndLeaveTheRestToTheCaller) {
  // In the packed run, the zeros are values. The element and the run end near the closing tag.
  const std::string record = fromHex(
      "32 14 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
      " 8A 80 20 06 08 01 08 02 08 03 32 03 01 02 03");
  // Forty bytes exceed the read-ahead, so the parser can look past the end tag without reaching
  // the end of the input.
  const std::string rest(40, 'r');
  // 0C is 12, or 1 * 8 + 4: the end of a group with number 1.
  for (const char endTag : {'\x00', '\x0C'}) {
    const std::string bytes = std::string(record).append(1, endTag).append(rest);
    // The record takes 37 bytes, so the end tag is byte 38. Blocks of 37 bytes put it first in the
    // second block, blocks of 38 put it last in the first, and the other sizes move the borders
    // through the run, the element and the rest.
    for (int bufferSize = 17; bufferSize < 48; ++bufferSize) {
      SCOPED_TRACE(bufferSize);
      pb::io::ArrayInputStream stream(bytes.data(), static_cast<int>(bytes.size()), bufferSize);
      pb::io::CodedInputStream input(&stream);
      metrics::MetricLog log;
      ASSERT_TRUE(log.MergePartialFromCodedStream(&input));
      // The first run has 20 values (14 in hexadecimal) and the last one has 3.
      EXPECT_EQ(log.profileid_size(), 23);
      EXPECT_TRUE(input.LastTagWas(endTag));
      // This is true only when the merge stops at the end of the input, not at a tag.
      EXPECT_FALSE(input.ConsumedEntireMessage());
      std::string unread;
      // All 40 bytes arrive only if the merge gave back what it had read ahead.
      EXPECT_TRUE(input.ReadString(&unread, 40));
      EXPECT_EQ(unread, rest);
    }
  }
}

// The input has a bool and two elements side by side. With a limit of 0 the first element is added
// but may not be entered, so it stays empty and the merge fails. With a limit of 1 both are read,
// which also shows that leaving the first gives its level back.
TEST(WireFormat, HonoursTheRecursionLimit) {
  const std::string bytes = fromHex("10 01 8A 80 20 02 08 01 8A 80 20 00");
  for (const int limit : {0, 1}) {
    pb::io::ArrayInputStream stream(bytes.data(), static_cast<int>(bytes.size()));
    pb::io::CodedInputStream input(&stream);
    input.SetRecursionLimit(limit);
    metrics::MetricLog log;
    EXPECT_EQ(log.MergePartialFromCodedStream(&input), limit == 1);
    EXPECT_EQ(log.ShortDebugString(), limit == 1
                                          ? "isAnonymous: true testingOne { 1: 1 } testingOne { }"
                                          : "isAnonymous: true testingOne { }");
  }
  // 4B is 75, or 9 * 8 + 3, the start of a group, so the input opens a million groups inside each
  // other. The default limit must refuse it before the stack runs out.
  EXPECT_FALSE(metrics::MetricLog().ParseFromString(std::string(1000000, '\x4B')));
}

TEST(WireFormat, CarriesLongStrings) {
  // A length of 127 fits in one byte and 128 needs two. The pair 4096 and 4097 lies on both sides
  // of a power of two.
  for (const int length : {127, 128, 4096, 4097, 20000}) {
    std::string text;
    // Values from 0 to 126 are ASCII and thus valid UTF-8. The period of 127 differs from the
    // block size of 100, so a repeated or misplaced block would change the text.
    for (int i = 0; i < length; ++i) text += static_cast<char>(i % 127);
    metrics::MetricLog log;
    log.set_deviceid(text);
    // The same text also travels as an unknown field inside an element, which is stored apart from
    // the declared fields.
    log.add_testingone()->mutable_unknown_fields()->AddLengthDelimited(1, text);
    const std::string bytes = writeToArray(log);
    EXPECT_EQ(writeToStream(log, 100), bytes);

    // Blocks of 100 bytes split each string, while 100000 holds the whole record, which is little
    // more than 40000 bytes at its longest.
    for (const int bufferSize : {100, 100000}) {
      ASSERT_TRUE(parseFromStream(log, bytes, bufferSize));
      EXPECT_EQ(log.deviceid(), text);
      EXPECT_EQ(log.testingone(0).unknown_fields().field(0).length_delimited(), text);
    }
  }
}

// Bad UTF-8 in a string is logged once by the parser and once by the writer, but neither refuses
// or alters it.
TEST(WireFormat, ReportsInvalidUtf8ButCarriesItUnchanged) {
  // The log handler is a plain function pointer, so the lambda cannot capture and needs a static
  // to write to.
  static std::vector<std::string> reports;
  pb::LogHandler* previous = pb::SetLogHandler(
      [](pb::LogLevel, const char*, int, const std::string& text) { reports.push_back(text); });

  for (const int length : {3, 8, 21}) {
    // The bad byte visits every position, so a check that takes several bytes at a time must find
    // it in each of them.
    for (int position = 0; position < length; ++position) {
      std::string text(length, 'a');
      text[position] = '\xFF';
      // The lengths are below 128 and so fit in one byte. Behind the string come three numbers of
      // 4294967295, written FF FF FF FF 0F; these FF bytes are valid there and must cause no
      // report.
      const std::string bytes = std::string{'\x0A', static_cast<char>(length)} + text +
                                fromHex("10 FF FF FF FF 0F 18 FF FF FF FF 0F 20 FF FF FF FF 0F");
      // Each round must see its own reports alone.
      reports.clear();
      metrics::KwipDowngrade record;
      EXPECT_TRUE(record.ParseFromString(bytes));
      EXPECT_EQ(record.SerializeAsString(), bytes);
      // The parse and the write above leave one report each, in that order; a missing or extra one
      // fails the match.
      EXPECT_THAT(reports, ElementsAre(HasSubstr("parsing"), HasSubstr("serializing")));
    }
  }
  // The handler serves the whole process, so later tests need the previous one back.
  pb::SetLogHandler(previous);
}

}  // namespace
}  // namespace qel::testing
