#include "Codegen/message/encoder.h"

#include <algorithm>

#include "Codegen/message/utf8.h"

namespace qel::message {

void Encoder::sortByNumber(int* first, int* last, const int* numbers) {
  const auto byNumber = [numbers](int a, int b) { return numbers[a] < numbers[b]; };
  if (!std::is_sorted(first, last, byNumber)) std::sort(first, last, byNumber);
}

std::uint8_t* Encoder::writeText(Encoder out, const std::string& text, const char* fieldName) {
  verifyUtf8(text, WireFormatLite::SERIALIZE, fieldName);
  return out.stream_->WriteRaw(text.data(), static_cast<int>(text.size()), out.ptr_);
}

}  // namespace qel::message
