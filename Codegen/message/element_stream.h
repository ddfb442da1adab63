#pragma once

#include <functional>
#include <istream>

#include "Codegen/message/record.h"

namespace qel::message {

// Does what `envelope.ParseFromIstream(&input)` does, with the same verdict, but never holds more
// than one element of the message list `listNumber`: each is decoded into `element`, which is
// cleared first, and then `visit` is called. That list of `envelope` stays empty.
bool decodeElementByElement(std::istream& input, Record& envelope, int listNumber, Record& element,
                            const std::function<void()>& visit);

}  // namespace qel::message
