#include "Codegen/message/unknown_fields.h"

#include <memory>

namespace qel::message {
namespace {

// Appends a field that owns nothing yet. The caller gives it its content at once.
pb::UnknownField& addBareField(pb::UnknownFieldSet& fields, int number,
                               pb::UnknownField::Type type) {
  fields.AddVarint(number, 0);
  pb::UnknownField& field = *fields.mutable_field(fields.field_count() - 1);
  field.SetType(type);
  return field;
}

}  // namespace

std::string& addUnknownBytes(pb::UnknownFieldSet& fields, int number) {
  auto bytes = std::make_unique<std::string>();
  pb::UnknownField& field = addBareField(fields, number, pb::UnknownField::TYPE_LENGTH_DELIMITED);
  field.data_.length_delimited_.string_value = bytes.release();
  return *field.mutable_length_delimited();
}

pb::UnknownFieldSet& addUnknownGroup(pb::UnknownFieldSet& fields, int number) {
  auto group = std::make_unique<pb::UnknownFieldSet>();
  pb::UnknownField& field = addBareField(fields, number, pb::UnknownField::TYPE_GROUP);
  field.data_.group_ = group.release();
  return *field.mutable_group();
}

void appendUnknownFields(pb::UnknownFieldSet& to, const pb::UnknownFieldSet& from) {
  for (int i = 0, count = from.field_count(); i < count; ++i) {
    const pb::UnknownField& field = from.field(i);
    switch (field.type()) {
      case pb::UnknownField::TYPE_LENGTH_DELIMITED:
        addUnknownBytes(to, field.number()) = field.length_delimited();
        break;
      case pb::UnknownField::TYPE_GROUP:
        appendUnknownFields(addUnknownGroup(to, field.number()), field.group());
        break;
      default:
        to.AddField(field);
    }
  }
}

}  // namespace qel::message
