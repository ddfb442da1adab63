/*
 * Pins down what a user of the generated records can observe: presence, defaults, reuse after
 * clearing, cached sizes and the reports of failed checks. Several tests compare addresses rather
 * than values, because the rule they guard is about which object is handed out. Failed checks
 * surface as a FatalException, which fatalReportOf turns into text, so misuse can be tested
 * without ending the process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MetricFile.pb.h"
#include "Shapes.pb.h"
#include "Tests/support/codec.h"
#include "Tests/support/hex.h"

namespace qel::testing {
namespace {

using namespace qel::metrics;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// "path:line: text" of the fatal report that `action` ends with.
std::string fatalReportOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const pb::FatalException& report) {
    return std::string(report.filename()) + ":" + std::to_string(report.line()) + ": " +
           report.message();
  }
  // Returned when nothing was thrown. It contains no "CHECK failed", so every comparison made with
  // it fails.
  return "no report";
}

TEST(Accessors, NumbersArePresentFromSetUntilClear) {
  TelvoCallEnded record;
  record.set_isvideo(0);
  record.set_lxserror(-5);
  EXPECT_TRUE(record.has_isvideo());
  EXPECT_FALSE(record.has_messagedeliveryerror());  // The same bit of the other word.
  EXPECT_EQ(record.lxserror(), -5);

  record.clear_lxserror();
  EXPECT_FALSE(record.has_lxserror());
  EXPECT_EQ(record.lxserror(), 0);
  // B8 02 is 312, or field 39 as a varint, followed by its value 0. A number set to zero is still
  // written, while the cleared one is gone.
  EXPECT_EQ(toHex(record.SerializeAsString()), "B8 02 00");
}

TEST(Accessors, AStringLeavesItsSharedDefaultOnceAndKeepsItsOwn) {
  MetricFile file;
  // Clearing an untouched string must leave it pointing at the shared default, which other records
  // use as well.
  file.clear_model();
  EXPECT_EQ(&file.model(), &MetricFile::_default_model_);

  const std::string* own = file.mutable_model();
  EXPECT_TRUE(file.has_model());
  EXPECT_NE(own, &MetricFile::_default_model_);

  // The explicit length keeps the zero byte; read as a C string, the value would end after "a".
  file.set_model("a\0b", 3);
  EXPECT_EQ(file.model().size(), 3U);
  file.set_model("text");
  // The argument is the very string being assigned to, so the setter must not empty it before
  // copying.
  file.set_model(file.model());
  EXPECT_EQ(file.model(), "text");

  file.clear_model();
  EXPECT_FALSE(file.has_model());
  EXPECT_EQ(file.model(), "");
  file.Clear();
  // Clear empties the string but keeps its storage, so the address is that of the record's own
  // string and not the default's.
  EXPECT_EQ(&file.model(), own);
}

TEST(Accessors, ListsAgreeWithTheirContainers) {
  MetricLog log;
  log.add_profileid(1);
  log.mutable_profileid()->Add(2);
  log.set_profileid(0, 3);
  EXPECT_THAT(log.profileid(), ElementsAre(3, 2));
  EXPECT_EQ(log.profileid(1), 2U);
  log.clear_profileid();
  EXPECT_EQ(log.profileid_size(), 0);

  log.add_kwipsentmessagetandro()->set_timestamp(1);
  log.mutable_kwipsentmessagetandro()->Add()->set_timestamp(2);
  log.mutable_kwipsentmessagetandro(0)->set_guid("a");
  EXPECT_EQ(log.kwipsentmessagetandro(1).timestamp(), 2U);
  EXPECT_EQ(&*log.kwipsentmessagetandro().begin(), &log.kwipsentmessagetandro(0));
  EXPECT_EQ(log.ShortDebugString(), R"(kwipSentMessageTandro { guid: "a" timestamp: 1 })"
                                    " kwipSentMessageTandro { timestamp: 2 }");
  log.clear_kwipsentmessagetandro();
  EXPECT_EQ(log.kwipsentmessagetandro_size(), 0);
}

// Clear keeps the two elements for reuse. The parse then takes back the first, and the merge of
// two more takes the second and creates a third. The second must have lost its "old" guid on the
// way.
TEST(Reuse, ClearedElementsComeBackEmptyAndInOrder) {
  MetricLog log;
  const KwipDowngrade* first = log.add_kwipdowngrade();
  KwipDowngrade* second = log.add_kwipdowngrade();
  second->set_guid("old");
  log.Clear();

  MetricLog source;
  source.add_kwipdowngrade()->set_timestamp(1);
  ASSERT_TRUE(log.MergeFromString(source.SerializeAsString()));
  source.add_kwipdowngrade();
  log.MergeFrom(source);

  ASSERT_EQ(log.kwipdowngrade_size(), 3);
  EXPECT_EQ(&log.kwipdowngrade(0), first);
  EXPECT_EQ(&log.kwipdowngrade(1), second);
  EXPECT_EQ(second->ShortDebugString(), "timestamp: 1");
}

TEST(CachedSize, ChangesOnlyBySizingSettingAndSwapping) {
  MetricLog log;
  log.add_kwipdowngrade()->set_timestamp(1);
  EXPECT_EQ(log.GetCachedSize(), 0);
  // The element takes 2 bytes, its length 1 and its tag 4, which makes 7. Sizing the log also
  // stores the 2 in the element.
  EXPECT_EQ(log.ByteSize(), 7);
  EXPECT_EQ(log.kwipdowngrade(0).GetCachedSize(), 2);

  // A copy takes over the content but not the cached size.
  MetricLog other(log);
  EXPECT_EQ(other.GetCachedSize(), 0);
  log.Clear();
  log.MergeFrom(other);
  ASSERT_TRUE(log.MergeFromString(fromHex("10 01")));
  // The content has changed by now, yet the 7 remains. A cached size is valid only if ByteSize ran
  // after the last change.
  EXPECT_EQ(log.GetCachedSize(), 7);

  other.SetCachedSize(99);
  log.Swap(&other);
  EXPECT_EQ(log.GetCachedSize(), 99);
  EXPECT_EQ(other.GetCachedSize(), 7);
}

TEST(CachedSize, DoesNotWrapAboveTwoGibibytes) {
  // One element, lent many times over, makes a huge record out of little memory.
  constexpr int kCopies = 4100;
  KwipDowngrade element;
  element.set_guid(std::string(1 << 20, 'a'));
  MetricFile file;
  auto& list = *file.add_metriclogs()->mutable_kwipdowngrade();
  // The list now holds the same stack object 4100 times and would delete it each time if it were
  // destroyed like this.
  for (int i = 0; i < kCopies; ++i) list.UnsafeArenaAddAllocated(&element);

  // 4100 strings of 1 MiB exceed the 4096 MiB that 32 bits can count. A wrapped sum would be about
  // 4 MiB and look like a valid size.
  EXPECT_GT(file.ByteSizeLong(), std::size_t{1} << 32);
  std::string bytes;
  EXPECT_FALSE(file.SerializeToString(&bytes));
  EXPECT_THAT(fatalReportOf([&] { file.ByteSize(); }), HasSubstr("CHECK failed"));
  // Takes the borrowed pointers out again without deleting them. This must happen before `file`
  // goes out of scope.
  list.UnsafeArenaExtractSubrange(0, kCopies, nullptr);
}

template <typename T>
void expectSelfMergeReports(const std::string& path, int anyMessageLine, int typedLine) {
  const auto report = [&](int line) {
    return path + ":" + std::to_string(line) + ": CHECK failed: (&from) != (this): ";
  };
  T record;
  // The static type picks the overload: through pb::Message the call goes to the general
  // MergeFrom, and through T to the typed one. Each has a check with a line of its own.
  pb::Message& message = record;
  EXPECT_EQ(fatalReportOf([&] { message.MergeFrom(message); }), report(anyMessageLine));
  EXPECT_EQ(fatalReportOf([&] { record.MergeFrom(record); }), report(typedLine));
}

TEST(FatalChecks, SelfMergeNamesItsPlace) {
  expectSelfMergeReports<MetricFile>("Source/qelProtobuf/MetricFile.pb", 790, 802);
  expectSelfMergeReports<MetricLog>("Source/qelProtobuf/MetricLog.pb", 25491, 25503);
  expectSelfMergeReports<KwipDeduplicated>("Source/qelProtobuf/Kwip/Kwip.pb", 5325, 5337);
  expectSelfMergeReports<TelvoCallFailed>("Source/qelProtobuf/TelvoApp/TelvoApp.pb", 5066, 5078);
  expectSelfMergeReports<AppUsageInfo>("Source/qelProtobuf/Power/Power.pb", 1986, 1998);
  // These have no entry, and report their lines in their schemas.
  expectSelfMergeReports<shapes::Unordered>("Shapes.proto", 10, 10);
  expectSelfMergeReports<TestOne>("Test/Test.proto", 10, 10);
}

TEST(FatalChecks, CatchABadIndexAndAMergeFromAnotherType) {
  MetricLog log;
  log.add_profileid(1);
  log.add_testingone();
  log.add_testingone();
  // RemoveLast keeps the cleared element in storage, so index 1 still has an object behind it. The
  // check must therefore go by the size, which is 1.
  log.mutable_testingone()->RemoveLast();
  const std::function<void()> misuses[] = {
      [&] { log.profileid(1); },
      [&] { log.set_profileid(-1, 0); },
      [&] { log.testingone(1); },
      [&] { log.mutable_testingone(-1); },
      [] { TelvoCallEnded().MergeFrom(TelvoCallFailed()); },
      [] { TestOne().MergeFrom(TestTwo()); },
  };
  for (const auto& misuse : misuses) EXPECT_THAT(fatalReportOf(misuse), HasSubstr("CHECK failed"));
}

}  // namespace
}  // namespace qel::testing
