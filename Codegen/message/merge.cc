#include "Codegen/message/merge.h"

namespace qel::message {

void mergeFieldless(Record& to, const pb::Message& from, CheckSite selfMergeSite) {
  checkNotSelf(to, from, selfMergeSite);
  if (typeid(from) == typeid(to)) {
    mergeUnknownFields(to, static_cast<const Record&>(from));
  } else {
    ReflectionOps::Merge(from, &to);
  }
}

// The runtime appends the source's pointer to a string or group, and only then replaces it by a
// copy. If that copy fails, both sets delete the same object.
void appendUnknownFields(pb::UnknownFieldSet& to, const pb::UnknownFieldSet& from) {
  for (int i = 0, count = from.field_count(); i < count; ++i) {
    const pb::UnknownField& field = from.field(i);
    switch (field.type()) {
      case pb::UnknownField::TYPE_LENGTH_DELIMITED:
        to.AddLengthDelimited(field.number(), field.length_delimited());
        break;
      case pb::UnknownField::TYPE_GROUP:
        appendUnknownFields(*to.AddGroup(field.number()), field.group());
        break;
      default:
        to.AddField(field);
    }
  }
}

}  // namespace qel::message
