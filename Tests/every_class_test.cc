// Compares the classes with DynamicMessage, an independent implementation of the same schemas.

#include <google/protobuf/arena.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Codegen/message/present_fields.h"
#include "MetricFile.pb.h"
#include "Shapes.pb.h"
#include "Tests/support/codec.h"
#include "Tests/support/record_maker.h"

namespace qel::testing {
namespace {

using metrics::MetricLog;

// A file can be reached through several imports, and the set keeps its types from being listed
// twice. The recursion ends because imports cannot form a cycle.
void collectTypes(const pb::FileDescriptor& file, std::set<const pb::Descriptor*>& types) {
  for (int i = 0; i < file.message_type_count(); ++i) types.insert(file.message_type(i));
  for (int i = 0; i < file.dependency_count(); ++i) collectTypes(*file.dependency(i), types);
}

std::set<const pb::Descriptor*> everyType() {
  std::set<const pb::Descriptor*> types;
  collectTypes(*metrics::MetricFile::descriptor()->file(), types);
  collectTypes(*shapes::Leaf::descriptor()->file(), types);
  // A floor of 520 types, so that the loops over them cannot pass by visiting too few.
  EXPECT_GE(types.size(), 34U + 486U);
  return types;
}

// Our record and the reference, filled alike.
struct Pair {
  // Each record gets a new maker with the same seed, so filling the first cannot affect what the
  // second receives.
  Pair(const pb::Descriptor* type, void (RecordMaker::*fill)(pb::Message&), int seed)
      : ours(newRecord(type->full_name())), reference(newDynamic(type)) {
    (RecordMaker(seed).*fill)(*ours);
    (RecordMaker(seed).*fill)(*reference);
  }

  // A const Pair fixes which records it holds, not their content; the tests change them freely.
  MessagePtr ours;
  MessagePtr reference;
};

// Looks through reflection and through both writers.
void expectSame(const pb::Message& ours, const pb::Message& reference) {
  EXPECT_TRUE(pb::util::MessageDifferencer::Equals(ours, reference));
  const std::string expected = reference.SerializeAsString();
  EXPECT_TRUE(writeToArray(ours) == expected);
  // A buffer of 1 byte puts a boundary after every byte, so any value longer than that must be
  // written across one.
  for (const int bufferSize : {1, 23}) EXPECT_TRUE(writeToStream(ours, bufferSize) == expected);
}

// An absent field must also hold its initial value.
void expectCleared(const pb::Message& record) {
  // A size of zero also rules out unknown fields and filled lists, which is why the loop below can
  // skip repeated fields.
  EXPECT_EQ(record.ByteSizeLong(), 0U);
  const pb::Reflection& reflection = *record.GetReflection();
  const pb::Descriptor& type = *record.GetDescriptor();
  const MessagePtr fresh = newDynamic(&type);
  for (int i = 0; i < type.field_count(); ++i) {
    if (type.field(i)->is_repeated()) continue;
    std::string value;
    std::string initial;
    // Printing reads the field even when it is absent, so a value left behind under a cleared
    // has-bit would show. The index -1 stands for a field that is not repeated.
    pb::TextFormat::PrintFieldValueToString(record, type.field(i), -1, &value);
    pb::TextFormat::PrintFieldValueToString(*fresh, type.field(i), -1, &initial);
    EXPECT_EQ(value, initial) << type.field(i)->name();
    EXPECT_FALSE(reflection.HasField(record, type.field(i)));
  }
}

TEST(EveryClass, DecodesMergesCopiesAndClearsLikeTheReference) {
  for (const pb::Descriptor* type : everyType()) {
    SCOPED_TRACE(type->full_name());
    const Pair full(type, &RecordMaker::fill, 1);
    const Pair some(type, &RecordMaker::fillSome, 2);
    const Pair target(type, &RecordMaker::fillSome, 3);
    expectSame(*full.ours, *full.reference);

    const std::string bytes = some.reference->SerializeAsString();
    // Unlike a parse, this keeps what the target holds: values from seed 2 replace those from seed
    // 3, and lists grow.
    EXPECT_TRUE(target.ours->MergeFromString(bytes));
    EXPECT_TRUE(target.reference->MergeFromString(bytes));
    expectSame(*target.ours, *target.reference);

    // The last source is a DynamicMessage with the same descriptor but another C++ class, so a
    // merge cannot rely on the source being of the target's class.
    for (const pb::Message* source : {full.ours.get(), some.ours.get(), some.reference.get()}) {
      target.ours->MergeFrom(*source);
      target.reference->MergeFrom(*source);
    }
    expectSame(*target.ours, *target.reference);

    // The target is full of merged data by now, so comparing it with the source alone shows that a
    // copy replaces and does not add.
    target.ours->CopyFrom(*some.ours);
    expectSame(*target.ours, *some.reference);

    // The target still holds the copied content, which the parse must drop first.
    EXPECT_TRUE(parseFromStream(*target.ours, full.reference->SerializeAsString(), 19));
    expectSame(*target.ours, *full.reference);

    target.ours->Clear();
    expectCleared(*target.ours);
  }
}

TEST(EveryClass, WorksWithGenericCode) {
  for (const pb::Descriptor* type : everyType()) {
    SCOPED_TRACE(type->full_name());
    const Pair full(type, &RecordMaker::fill, 1);
    const Pair some(type, &RecordMaker::fillSome, 2);
    const pb::Reflection& reflection = *full.ours->GetReflection();
    EXPECT_TRUE(full.ours->DebugString() == full.reference->DebugString());

    // From here on full.ours holds the content of seed 2 and some.ours that of seed 1. The merge
    // at the end of the loop relies on this.
    reflection.Swap(full.ours.get(), some.ours.get());
    expectSame(*full.ours, *some.reference);
    expectSame(*some.ours, *full.reference);

    pb::Arena arena;
    // The arena owns this record, so nothing deletes it; it goes when the arena does, at the end
    // of each turn.
    pb::Message& parsed = *full.ours->New(&arena);
    // Text format prints unknown fields by number, and its parser does not accept those by
    // default. This has to follow the comparison above, which still needs them.
    full.reference->DiscardUnknownFields();
    EXPECT_TRUE(pb::TextFormat::ParseFromString(full.reference->DebugString(), &parsed));
    expectSame(parsed, *full.reference);

    for (int i = 0; i < type->field_count(); ++i) reflection.ClearField(&parsed, type->field(i));
    expectCleared(parsed);
    // After the swap this source has the content of seed 2, hence the comparison with
    // some.reference.
    parsed.MergeFrom(*full.ours);
    expectSame(parsed, *some.reference);
  }
}

template <typename T>
class TypedOperations : public ::testing::Test {};

// One class of each shape.
using Shapes = ::testing::Types<metrics::MetricFile, MetricLog, metrics::TelvoCallEnded,
                                metrics::BasebandPowerToolKPIs, metrics::PowerMetricSystemStats,
                                metrics::TestOne, shapes::TwoRuns>;
// The empty last argument fills the macro's variadic part, which some warning settings insist on.
TYPED_TEST_SUITE(TypedOperations, Shapes, );

TYPED_TEST(TypedOperations, CopyAssignAndSwapTheWholeContent) {
  const Pair full(TypeParam::descriptor(), &RecordMaker::fill, 1);
  const Pair some(TypeParam::descriptor(), &RecordMaker::fillSome, 2);

  TypeParam first(static_cast<const TypeParam&>(*full.ours));
  TypeParam second(first);
  // The copy made from full must be replaced entirely, or its remains would show in the comparison
  // after the swap.
  second = static_cast<const TypeParam&>(*some.ours);
  first.Swap(&second);
  expectSame(first, *some.reference);
  expectSame(second, *full.reference);

  // Source and target are the same object in these three calls. A copy that cleared its target
  // before reading would lose everything; the cast selects the overload for the base class.
  first.Swap(&first);
  first.CopyFrom(first);
  first.CopyFrom(static_cast<const pb::Message&>(first));
  expectSame(first, *some.reference);
}

template <typename T>
void expectPresentFieldsAsListed() {
  T record;  // Reused, so that its lists keep cleared elements.
  for (int seed = 0; seed < 8; ++seed) {
    record.Clear();
    RecordMaker(seed).fillSome(record);
    std::vector<const pb::FieldDescriptor*> listed;
    record.GetReflection()->ListFields(record, &listed);
    // The vectors hold pointers to descriptors and are compared in order, so the walk must also
    // follow the field-number order of ListFields.
    EXPECT_EQ(message::PresentFields::of(record), listed) << record.GetTypeName() << " " << seed;
  }
}

TEST(PresentFields, AreThoseThatReflectionLists) {
  expectPresentFieldsAsListed<MetricLog>();
  expectPresentFieldsAsListed<shapes::Unordered>();
  expectPresentFieldsAsListed<shapes::TwoRuns>();
}

// With every list filled, a walk that passes over a lone list would go unnoticed.
TEST(MetricLogLists, EachIsFoundWhenItIsTheOnlyOneFilled) {
  const pb::Descriptor* type = MetricLog::descriptor();
  ASSERT_GE(type->field_count(), 617);
  for (int i = 0; i < type->field_count(); ++i) {
    // Scalars are skipped. AddMessage below accepts only repeated fields, so this relies on every
    // message field of the log being a list.
    if (type->field(i)->message_type() == nullptr) continue;
    SCOPED_TRACE(type->field(i)->name());
    const MessagePtr reference = newDynamic(type);
    RecordMaker(i).fill(*reference->GetReflection()->AddMessage(reference.get(), type->field(i)));

    MetricLog log;
    ASSERT_TRUE(log.ParseFromString(reference->SerializeAsString()));
    // The lone list has to be found by the parser, by the copy constructor, by both writers, and
    // then by Clear.
    expectSame(MetricLog(log), *reference);
    log.Clear();
    EXPECT_EQ(log.GetReflection()->FieldSize(log, type->field(i)), 0);
  }
}

}  // namespace
}  // namespace qel::testing
