// The C++ names of the things in a schema.
#pragma once

#include <google/protobuf/descriptor.h>

#include <string>
#include <string_view>

namespace qel::plugin {

namespace pb = google::protobuf;

// "Kwip/Kwip.proto" gives "Kwip/Kwip.pb".
std::string outputStem(const pb::FileDescriptor& file);

// "Kwip/Kwip.proto" gives "Kwip_2fKwip_2eproto".
std::string fileIdentifier(const pb::FileDescriptor& file);

// The package "qel.metrics" gives "qel::metrics".
std::string namespaceName(const pb::FileDescriptor& file);

// `name`, declared in `home`, in a form that no member of a class can hide.
std::string qualifiedName(const std::string& name, const pb::FileDescriptor& home);

// "cdma1xLink_state" gives "kCdma1XLinkStateFieldNumber".
std::string constantName(const pb::FieldDescriptor& field);

// Whether `name` is a keyword, a common macro, or reserved for the compiler.
bool isReservedInCpp(std::string_view name);

}  // namespace qel::plugin
