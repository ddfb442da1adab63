/*
 * Creates messages by type name or by descriptor, and passes them through the runtime's stream
 * parser and its array and stream writers. Both writers first ask for the size, then write, then
 * compare the two, so a mismatch surfaces as an exception instead of as wrong bytes.
 */
#include "Tests/support/codec.h"

#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <stdexcept>
#include <vector>

namespace qel::testing {

MessagePtr newRecord(const std::string& fullName) {
  const pb::Descriptor* type =
      pb::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
  if (type == nullptr) throw std::invalid_argument("no such type: " + fullName);
  return MessagePtr(pb::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

MessagePtr newDynamic(const pb::Descriptor* type) {
  // Messages from this factory use data that it owns, so it must outlive them; a static does.
  static pb::DynamicMessageFactory factory;
  return MessagePtr(factory.GetPrototype(type)->New());
}

bool parseFromStream(pb::Message& record, const std::string& bytes, int bufferSize) {
  pb::io::ArrayInputStream stream(bytes.data(), static_cast<int>(bytes.size()), bufferSize);
  return record.ParseFromZeroCopyStream(&stream);
}

std::string writeToArray(const pb::Message& record) {
  // Not a string, whose spare room would hide an overrun from the sanitizer.
  std::vector<std::uint8_t> array(record.ByteSizeLong());
  if (record.SerializeWithCachedSizesToArray(array.data()) != array.data() + array.size()) {
    throw std::logic_error("the array writer disagrees with the size");
  }
  return {array.begin(), array.end()};
}

std::string writeToStream(const pb::Message& record, int bufferSize) {
  // Sizing also caches the sizes of nested messages, which SerializeWithCachedSizes relies on.
  const auto size = static_cast<int>(record.ByteSizeLong());
  std::string bytes(size, '\0');
  pb::io::ArrayOutputStream stream(bytes.data(), size, bufferSize);
  pb::io::CodedOutputStream output(&stream, /*do_eager_refresh=*/false);
  record.SerializeWithCachedSizes(&output);
  // Hands back the unused part of the last block; otherwise ByteCount would include it.
  output.Trim();
  // An empty record has no space to write to, so its error state is not counted.
  if (stream.ByteCount() != size || (size > 0 && output.HadError())) {
    throw std::logic_error("the stream writer disagrees with the size");
  }
  return bytes;
}

}  // namespace qel::testing
