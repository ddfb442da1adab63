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

}  // namespace qel::message
