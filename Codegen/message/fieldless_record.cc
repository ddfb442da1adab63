#include "Codegen/message/fieldless_record.h"

#include "Codegen/message/decoder.h"
#include "Codegen/message/encoder.h"
#include "Codegen/message/size.h"

namespace qel::message {

FieldlessRecord::~FieldlessRecord() = default;

void FieldlessRecord::Clear() { clearUnknownFields(); }

bool FieldlessRecord::IsInitialized() const { return true; }

int FieldlessRecord::ByteSize() const { return checkedSize(ByteSizeLong()); }

std::size_t FieldlessRecord::ByteSizeLong() const {
  return cacheSize(unknownFieldsSize(*this), _cached_size_);
}

void FieldlessRecord::SetCachedSize(int size) const { _cached_size_ = size; }

const char* FieldlessRecord::_InternalParse(const char* ptr, ParseContext* context) {
  Decoder in(ptr, context);
  while (in.nextField() && in.readOther(*this)) {
  }
  return in.result();
}

std::uint8_t* FieldlessRecord::_InternalSerialize(std::uint8_t* ptr,
                                                  pb::io::EpsCopyOutputStream* stream) const {
  Encoder out(ptr, stream);
  out.writeUnknownFields(*this);
  return out.result();
}

}  // namespace qel::message
