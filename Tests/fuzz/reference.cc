/*
 * Gives a second opinion on decoding by letting DynamicMessage read and rewrite the same bytes.
 * The schema is first copied into a private pool with its bools widened to uint32, then a record
 * of the copied type is parsed, its former bools are brought back to 0 or 1, and the result is
 * serialized. The original descriptor stays at hand throughout, as only it still knows which
 * fields were bools.
 */
#include "Tests/fuzz/reference.h"

#include <google/protobuf/descriptor.pb.h>

#include <vector>

#include "Tests/support/codec.h"

namespace qel::testing {
namespace {

// Copies a file and its imports into `pool`, with uint32 in place of bool.
void copyWithoutBools(const pb::FileDescriptor& file, pb::DescriptorPool& pool) {
  // The pool outlives a call and several files may share an import, so a file can turn up here
  // again.
  if (pool.FindFileByName(file.name()) != nullptr) return;
  // Imports go first, since BuildFile refuses a file whose dependencies the pool lacks.
  for (int i = 0; i < file.dependency_count(); ++i) copyWithoutBools(*file.dependency(i), pool);
  pb::FileDescriptorProto proto;
  file.CopyTo(&proto);
  for (pb::DescriptorProto& message : *proto.mutable_message_type()) {
    for (pb::FieldDescriptorProto& field : *message.mutable_field()) {
      if (field.type() == field.TYPE_BOOL) field.set_type(field.TYPE_UINT32);
    }
  }
  pool.BuildFile(proto);
}

// Turns each number that stands for a bool of `type` into 0 or 1.
void normalizeBools(pb::Message& record, const pb::Descriptor& type) {
  const pb::Reflection& reflection = *record.GetReflection();
  std::vector<const pb::FieldDescriptor*> fields;
  reflection.ListFields(record, &fields);
  for (const pb::FieldDescriptor* field : fields) {
    // The copy keeps the order of fields, so one index finds the same field in both descriptors.
    const pb::FieldDescriptor& declared = *type.field(field->index());
    if (declared.type() == pb::FieldDescriptor::TYPE_BOOL) {
      // A varint of 2 becomes 1, while 2^32 has already been cut to 0 by the uint32 read.
      reflection.SetUInt32(&record, field, reflection.GetUInt32(record, field) != 0 ? 1 : 0);
    } else if (declared.message_type() != nullptr) {
      // These calls need a repeated field, which holds because the plugin refuses optional
      // messages.
      for (int i = 0; i < reflection.FieldSize(record, field); ++i) {
        normalizeBools(*reflection.MutableRepeatedMessage(&record, field, i),
                       *declared.message_type());
      }
    }
  }
}

}  // namespace

std::optional<std::string> referenceRoundTrip(const pb::Descriptor& type,
                                              const std::string& bytes) {
  static pb::DescriptorPool pool;
  copyWithoutBools(*type.file(), pool);
  const MessagePtr record = newDynamic(pool.FindMessageTypeByName(type.full_name()));
  if (!record->ParseFromString(bytes)) return std::nullopt;
  normalizeBools(*record, type);
  return record->SerializeAsString();
}

}  // namespace qel::testing
