// Adds to an unknown-field set in ways that leave it sound if an allocation fails. The runtime's
// own can lose a string or a group then, and its merge can leave two sets owning the same one.
#pragma once

#include <string>

#include "Codegen/message/runtime.h"

namespace qel::message {

// These append an empty field, and return its content.
std::string& addUnknownBytes(pb::UnknownFieldSet& fields, int number);
pb::UnknownFieldSet& addUnknownGroup(pb::UnknownFieldSet& fields, int number);

// Appends copies of the fields of `from`.
void appendUnknownFields(pb::UnknownFieldSet& to, const pb::UnknownFieldSet& from);

}  // namespace qel::message
