#pragma once

#include <utility>

#include "Codegen/message/export.h"
#include "Codegen/message/runtime.h"

namespace qel::message {

struct PresentFields;

// Makes `to` a copy of `from`, which may be `to` itself.
template <typename T, typename Source>
void copyRecord(T& to, const Source& from) {
  if (&from == &to) return;
  to.Clear();
  to.MergeFrom(from);
}

// What every generated class starts with: the unknown fields and the cached size.
class QEL_EXPORT Record : public pb::Message {
 public:
  ~Record() override { _internal_metadata_.Delete<pb::UnknownFieldSet>(); }

  Record* New() const { return New(nullptr); }
  Record* New(pb::Arena* arena) const override = 0;

  // The size that the last ByteSize() found. It is stale once the record changes.
  int GetCachedSize() const final { return _cached_size_; }

  // The decoded fields that the schema does not know. They are written after the others.
  const pb::UnknownFieldSet& unknown_fields() const {
    return _internal_metadata_.unknown_fields(&pb::UnknownFieldSet::default_instance);
  }
  pb::UnknownFieldSet* mutable_unknown_fields() {
    return _internal_metadata_.mutable_unknown_fields<pb::UnknownFieldSet>();
  }
  bool hasUnknownFields() const {
    return _internal_metadata_.have_unknown_fields() && !unknown_fields().empty();
  }

 protected:
  Record() = default;

  void clearUnknownFields() {
    if (hasUnknownFields()) mutable_unknown_fields()->Clear();
  }

  void swapUnknownFieldsAndSize(Record& other) {
    _internal_metadata_.InternalSwap(&other._internal_metadata_);
    std::swap(_cached_size_, other._cached_size_);
  }

  // Message::CopyFrom is not virtual: this leads it to our Clear and MergeFrom.
  const ClassData* GetClassData() const final {
    static constexpr ClassData kClassData = {
        copyRecord<Message, Message>, [](Message& to, const Message& from) { to.MergeFrom(from); }};
    return &kClassData;
  }

  mutable int _cached_size_ = 0;
};

}  // namespace qel::message
