/*
 * Checks what the library hands to the protobuf runtime when it is loaded, and which symbols it
 * exports. The first tests look at default instances, at the descriptors in the generated pool and
 * at the reflection that is built on first use. Others take protoc's own reading of the schemas as
 * the measure, or search the symbol table that nm prints.
 */
#include <gmock/gmock.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "Codegen/message/schema_file.h"
#include "MetricFile.pb.h"
#include "Tests/support/codec.h"
#include "Tests/support/command.h"
#include "Tests/support/hex.h"

namespace qel::testing {
namespace {

using namespace qel::metrics;
using ::testing::Each;

// CTest runs each test in a process of its own, so these see the library as it was loaded.

TEST(Registration, IsDoneByLoadingAndOnlyOnce) {
  // Reads the static member directly, since going through default_instance() could itself set off
  // the registration that loading should have done.
  const MetricLog* instance = MetricLog::default_instance_;
  ASSERT_NE(instance, nullptr);
  ASSERT_NE(SetmoCompleted::default_instance_, nullptr);

  // Calling these again must change nothing: the instance stays the same object, here and in the
  // message factory.
  protobuf_AddDesc_MetricFile_2eproto();
  protobuf_AddDesc_MetricLog_2eproto();
  protobuf_AddDesc_Wexo_2fstatsProtobuf_2eproto();
  protobuf_AssignDesc_MetricLog_2eproto();
  EXPECT_EQ(&MetricLog::default_instance(), instance);
  EXPECT_EQ(pb::MessageFactory::generated_factory()->GetPrototype(MetricLog::descriptor()),
            instance);
  EXPECT_EQ(&instance->build(), &MetricLog::_default_build_);
  EXPECT_EQ(instance->DebugString(), "");
}

TEST(Registration, PutsEverySchemaInThePoolAsItIsWritten) {
  // Including the imports makes one command yield every schema that MetricFile.proto reaches, and
  // the serialized set arrives as the command's output.
  const CommandResult compiled =
      runCommand(PROTOC_ON_SCHEMAS " --include_imports -o /dev/stdout MetricFile.proto");
  pb::FileDescriptorSet schemas;
  ASSERT_TRUE(compiled.succeeded && schemas.ParseFromString(compiled.output));
  // Keeps the loop below from passing on a set that is nearly empty.
  EXPECT_GE(schemas.file_size(), 38);

  for (pb::FileDescriptorProto& expected : *schemas.mutable_file()) {
    for (pb::DescriptorProto& message : *expected.mutable_message_type()) {
      // protoc fills in json_name, but CopyTo leaves it out, so it has to go before the two can be
      // equal.
      for (pb::FieldDescriptorProto& field : *message.mutable_field()) field.clear_json_name();
    }
    const pb::FileDescriptor* file =
        pb::DescriptorPool::generated_pool()->FindFileByName(expected.name());
    ASSERT_NE(file, nullptr) << expected.name();
    pb::FileDescriptorProto registered;
    file->CopyTo(&registered);
    EXPECT_TRUE(pb::util::MessageDifferencer::Equals(registered, expected)) << expected.name();
  }
}

// The latch holds all 16 threads until the last arrives, so that their first uses collide. Even
// ones start from the class and odd ones from the type's name, and both ways must lead to the same
// reflection.
TEST(Registration, FirstUseFromManyThreadsBuildsOneReflection) {
  constexpr int kThreads = 16;
  std::vector<const pb::Reflection*> seen(kThreads);
  std::latch start(kThreads);
  std::vector<std::jthread> threads(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    threads[i] = std::jthread([&, i] {
      start.arrive_and_wait();
      // Each thread writes only its own element, so no lock is needed.
      seen[i] = i % 2 == 0 ? MetricLog().GetReflection()
                           : newRecord("qel.metrics.MetricLog")->GetReflection();
    });
  }
  // Destroying a jthread joins it, so all results are in before they are read.
  threads.clear();
  EXPECT_NE(seen[0], nullptr);
  EXPECT_THAT(seen, Each(seen[0]));
}

TEST(Registration, AFileMissingFromThePoolIsFatal) {
  // The descriptor names the file "a", so the pool never learns of "b".
  static const std::string descriptor = fromHex("0A 01 61");
  // Static, like the bytes it refers to, because the pool goes on reading a registered descriptor
  // from the memory it was given.
  static message::SchemaFile file({"b", descriptor, {"b.pb", 30}, {}, {}, nullptr, [] {}, [] {}});
  try {
    file.assignDescriptors();
    // Reached only if no exception came, which would mean that the missing file went unnoticed.
    ADD_FAILURE();
  } catch (const pb::FatalException& report) {
    EXPECT_EQ(report.message(), "CHECK failed: file != NULL: ");
    // The report carries the place given to the SchemaFile above, not the source position of the
    // check itself.
    EXPECT_STREQ(report.filename(), "b.pb");
    EXPECT_EQ(report.line(), 30);
  }
}

TEST(Exports, AreTheInterfaceAndNothingElse) {
  const std::string symbols =
      runCommand("nm --dynamic --defined-only --demangle " + shellQuoted(SUPPORT_LIBRARY)).output;
  // nm ends each line with the name, so a leading space and a trailing newline pin down a whole
  // unqualified name. Entries without them match any symbol that contains the text.
  for (const char* name : {
           " setupQELConnection\n",
           " teardownQELConnection\n",
           " createDescriptionForMetriclogFile\n",
           " _QELgetDescriptionForFilename[abi:cxx11](char const*)",
           "::protobuf_AddDesc_Kwip_2fKwip_2eproto()",
           "::protobuf_AssignDesc_TelvoApp_2fTelvoApp_2eproto()",
           "::protobuf_ShutdownFile_MetricLog_2eproto()",
           "::static_descriptor_initializer_Power_2fPower_2eproto_",
           "vtable for qel::metrics::MetricLog\n",
           "typeinfo for qel::metrics::MetricLog\n",
           "::MetricLog::_default_deviceid_",
           "::MetricLog::default_instance_",
           "::MetricLog::kCellularCdma1XReverseLinkFieldNumber",
           "::BasebandPowerToolKPIs::kCauseCodeOOSARMUtilityFieldNumber",
           "::MetricLog::SharedCtor()",
           "::MetricLog::SharedDtor()",
           "::MetricLog::InitAsDefaultInstance()",
           "::MetricLog::New() const",
           "::MetricLog::ByteSize() const",
           "::MetricLog::MergePartialFromCodedStream(",
           "::MetricLog::SerializeWithCachedSizes(",
           "::MetricLog::SerializeWithCachedSizesToArray(",
       }) {
    EXPECT_TRUE(symbols.find(name) != std::string::npos) << name;
  }
  // W is nm's letter for a weak symbol, the kind that instantiated templates and inline functions
  // leave behind. An empty symbol table would pass this loop, but not the one before it.
  for (const char* name : {"GetCachedSize", "::set_", "qel::support", "Layouts_", "W std::",
                           "W google::", "qel::message::decode", "qel::message::SchemaFile"}) {
    EXPECT_TRUE(symbols.find(name) == std::string::npos) << name;
  }
}

}  // namespace
}  // namespace qel::testing
