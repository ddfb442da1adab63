#pragma once

#include <cstddef>
#include <cstdint>

#include "Codegen/message/export.h"
#include "Codegen/message/record.h"

namespace qel::message {

// The base of a message that declares no field. All of its content is unknown fields, so all such
// classes can share their code.
class QEL_EXPORT FieldlessRecord : public Record {
 public:
  ~FieldlessRecord() override;

  void Clear() final;
  bool IsInitialized() const final;

  int ByteSize() const;
  std::size_t ByteSizeLong() const final;
  void SetCachedSize(int size) const final;

  const char* _InternalParse(const char* ptr, ParseContext* context) final;
  std::uint8_t* _InternalSerialize(std::uint8_t* ptr,
                                   pb::io::EpsCopyOutputStream* stream) const final;

  void SharedCtor() { _cached_size_ = 0; }
  void SharedDtor() {}
  void InitAsDefaultInstance() {}

 protected:
  FieldlessRecord() = default;
};

}  // namespace qel::message
