#include "Codegen/message/element_stream.h"

#include <google/protobuf/io/zero_copy_stream_impl.h>

#include <string>

#include "Codegen/message/decoder.h"

namespace qel::message {

bool decodeElementByElement(std::istream& input, Record& envelope, int listNumber, Record& element,
                            const std::function<void()>& visit) {
  pb::io::IstreamInputStream stream(&input);
  const char* start = nullptr;
  ParseContext context(pb::io::CodedInputStream::GetDefaultRecursionLimit(), /*aliasing=*/false,
                       &start, &stream);

  // The envelope's other fields wait here, uninterpreted, for its own decoder.
  pb::UnknownFieldSet others;
  Decoder in(start, &context);
  while (in.nextField()) {
    if (in.tag() == delimitedTag(listNumber)) {
      element.Clear();
      if (!in.readNested(element)) return false;
      visit();
    } else if (!in.readOther(others)) {
      return false;
    }
  }
  if (in.result() == nullptr || !context.EndedAtEndOfStream() || !input.eof()) return false;

  std::string bytes;
  return others.SerializeToString(&bytes) && envelope.ParseFromString(bytes);
}

}  // namespace qel::message
