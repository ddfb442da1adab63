#pragma once

#include <google/protobuf/descriptor.h>

#include <optional>
#include <string>

namespace qel::testing {

// What DynamicMessage writes back after reading `bytes` as `type`; nullopt if it rejects them.
// It is made to read a bool as we do, from the low 32 bits of the varint.
std::optional<std::string> referenceRoundTrip(const google::protobuf::Descriptor& type,
                                              const std::string& bytes);

}  // namespace qel::testing
