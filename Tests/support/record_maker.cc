/*
 * Fills messages with pseudo-random content by walking their descriptors and storing values
 * through reflection. The public methods choose the fields, fillField chooses how many values a
 * field gets, and addValue draws one value or goes back to fill for a nested message. The draws
 * share one generator, so their order is part of the result: an added or moved draw changes what
 * later calls produce from the same seed.
 */
#include "Tests/support/record_maker.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

#include <vector>

namespace qel::testing {
namespace {

using Field = RecordMaker::Field;

// The sibling types are those without fields.
std::vector<const Field*> metricsOf(const RecordMaker::Message& log, bool ownTypes) {
  std::vector<const Field*> metrics;
  const google::protobuf::Descriptor& type = *log.GetDescriptor();
  for (int i = 0; i < type.field_count(); ++i) {
    const google::protobuf::Descriptor* element = type.field(i)->message_type();
    // A field that holds no messages belongs to neither group.
    if (element != nullptr && (element->field_count() > 0) == ownTypes) {
      metrics.push_back(type.field(i));
    }
  }
  return metrics;
}

}  // namespace

void RecordMaker::fill(Message& record) {
  const google::protobuf::Descriptor& type = *record.GetDescriptor();
  // Every field gets at least one value, nested messages included, so a type that contains itself
  // would never end.
  for (int i = 0; i < type.field_count(); ++i) fillField(record, *type.field(i));
  if (type.field_count() == 0) addUnknownFields(record, 1);
}

void RecordMaker::fillSome(Message& record) {
  const google::protobuf::Descriptor& type = *record.GetDescriptor();
  for (int i = 0; i < type.field_count(); ++i) {
    if (between(0, 1) == 0) fillField(record, *type.field(i));
  }
  // Adds two to six fields, numbered 1000 to 1005 at most.
  addUnknownFields(record, 1000);
}

void RecordMaker::fillSparseLog(Message& log) {
  fillAllButMessages(log);
  for (int count = between(1, 3); count > 0; --count) {
    // The group is drawn before the field, so the larger group does not crowd out the smaller.
    const std::vector<const Field*> metrics = metricsOf(log, between(0, 1) == 0);
    // The modulo needs a group that is not empty. A metric drawn twice gets further elements.
    fillField(log, *metrics[random_() % metrics.size()]);
  }
}

void RecordMaker::fillDenseLog(Message& log) {
  fillAllButMessages(log);
  for (const Field* metric : metricsOf(log, true)) fillField(log, *metric);
}

void RecordMaker::fillFile(Message& file, int logCount) {
  fillAllButMessages(file);
  // The lookup gives null for a type without this field, so only a MetricFile will do.
  const Field* logs = file.GetDescriptor()->FindFieldByName("metriclogs");
  for (int i = 0; i < logCount; ++i) fillSparseLog(*file.GetReflection()->AddMessage(&file, logs));
}

void RecordMaker::fillField(Message& record, const Field& field) {
  // A second value for a singular field would only replace the first.
  const int most = !field.is_repeated() ? 1 : field.message_type() != nullptr ? 3 : 8;
  for (int count = between(1, most); count > 0; --count) addValue(record, field);
}

void RecordMaker::addValue(Message& record, const Field& field) {
  using google::protobuf::Reflection;
  const Reflection& reflection = *record.GetReflection();
  // The setter and the adder for one value type have the same signature, so the choice can wait
  // until run time.
  const auto store = [&](auto set, auto add, auto value) {
    (reflection.*(field.is_repeated() ? add : set))(&record, &field, value);
  };
  switch (field.cpp_type()) {
    case Field::CPPTYPE_BOOL:
      return store(&Reflection::SetBool, &Reflection::AddBool, between(0, 1) == 1);
    case Field::CPPTYPE_INT32: {
      // 31 bits are never negative. One value in eight is complemented, so 0 becomes -1 and 5
      // becomes -6, down to the lowest int32.
      const auto value = static_cast<std::int32_t>(number(31));
      return store(&Reflection::SetInt32, &Reflection::AddInt32,
                   between(0, 7) == 0 ? ~value : value);
    }
    case Field::CPPTYPE_UINT32:
      return store(&Reflection::SetUInt32, &Reflection::AddUInt32, number(32));
    case Field::CPPTYPE_UINT64:
      return store(&Reflection::SetUInt64, &Reflection::AddUInt64, number(64));
    case Field::CPPTYPE_STRING:
      return store(&Reflection::SetString, &Reflection::AddString, text());
    default:
      // AddMessage accepts only lists of messages, so any other kind of field needs a case of its
      // own above.
      return fill(*reflection.AddMessage(&record, &field));
  }
}

void RecordMaker::fillAllButMessages(Message& record) {
  const google::protobuf::Descriptor& type = *record.GetDescriptor();
  for (int i = 0; i < type.field_count(); ++i) {
    if (type.field(i)->message_type() == nullptr) fillField(record, *type.field(i));
  }
}

void RecordMaker::addUnknownFields(Message& record, int firstNumber) {
  google::protobuf::UnknownFieldSet& fields =
      *record.GetReflection()->MutableUnknownFields(&record);
  fields.AddVarint(firstNumber, number(64));
  for (int i = 1, count = between(1, 5); i <= count; ++i) {
    if (between(0, 3) == 0) {
      fields.AddLengthDelimited(firstNumber + i, text());
    } else {
      fields.AddVarint(firstNumber + i, number(32));
    }
  }
}

int RecordMaker::between(int lowest, int highest) {
  // Both bounds are included: between(1, 3) adds a remainder of 0 to 2 to 1. The highest must not
  // be below the lowest.
  return lowest + static_cast<int>(random_() % static_cast<unsigned>(highest - lowest + 1));
}

std::uint64_t RecordMaker::number(int maxBits) {
  const int bits = between(1, maxBits);
  // Drawing the width first makes short numbers as common as long ones. A width of 8 shifts by 56
  // and leaves 0 to 255; widths of 1 to 64 keep the shift within 0 to 63.
  return random_() >> (64 - bits);
}

std::string RecordMaker::text() {
  std::string result(between(0, 36), ' ');
  for (char& c : result) c = static_cast<char>(between('a', 'z'));
  return result;
}

}  // namespace qel::testing
