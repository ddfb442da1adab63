/*
 * Walks a schema's descriptors and throws at the first thing it refuses, so problems further on go
 * unreported. The file's syntax, optimize_for, package and imports are checked first, then each
 * message with its fields, then the other top-level declarations. For each message a set of taken
 * C++ names starts with those of every class and grows as the message and its fields claim theirs,
 * so a clash shows up as a name already in the set. Of an import only the file name is examined,
 * not the contents.
 */
#include "Codegen/plugin/supported.h"

#include <google/protobuf/descriptor.pb.h>

#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codegen/plugin/field_kinds.h"

namespace qel::plugin {
namespace {

[[noreturn]] void refuse(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what + " is not supported");
}

// The names that every class has, or that its code must be able to reach.
std::set<std::string> namesOfEveryClass() {
  // The literals join into one string, so each one after the first begins with a space. Without it
  // two names would fuse, and neither would be refused.
  std::istringstream names(
      "ByteSize ByteSizeLong Clear CopyFrom GetMetadata InitAsDefaultInstance IsInitialized"
      " MergeFrom MergePartialFromCodedStream New SerializeWithCachedSizes"
      " SerializeWithCachedSizesToArray SetCachedSize SharedCtor SharedDtor Swap _cached_size_"
      " _has_bits_ classMetadata default_instance default_instance_ descriptor forEachPresent"
      " kImports mutable_unknown_fields schemaFile unknown_fields");
  return {std::istream_iterator<std::string>(names), {}};
}

// A packed list "ids" of numbers gives ids, ids_, clear_ids, kIdsFieldNumber, ids_size, add_ids,
// set_ids, mutable_ids and _ids_cached_byte_size_. A member added to the generated classes for
// each field belongs here too, or a clash over it would surface only when the output is compiled.
std::vector<std::string> namesOf(const pb::FieldDescriptor& field) {
  const std::string& name = field.lowercase_name();
  std::vector<std::string> names = {name, name + "_", "clear_" + name, constantName(field)};
  if (field.is_repeated()) {
    names.insert(names.end(), {name + "_size", "add_" + name});
  } else {
    names.push_back("has_" + name);
  }
  if (field.message_type() == nullptr) names.push_back("set_" + name);
  if (field.is_repeated() || field.type() == pb::FieldDescriptor::TYPE_STRING) {
    names.push_back("mutable_" + name);
  }
  if (field.type() == pb::FieldDescriptor::TYPE_STRING) names.push_back("_default_" + name + "_");
  if (field.is_packed()) names.push_back("_" + name + "_cached_byte_size_");
  return names;
}

void claimName(const std::string& name, const std::string& where, std::set<std::string>& taken) {
  if (isReservedInCpp(name)) refuse(where, "the name \"" + name + "\", reserved in C++,");
  // An optional field "guid" claims has_guid, so a later field that is itself called "has_guid" is
  // refused here.
  if (!taken.insert(name).second) refuse(where, "a second use of the C++ name \"" + name + "\"");
}

// protoc fills in a JSON name for every field: camel case, but for the first letter.
bool hasOwnJsonName(const pb::FieldDescriptor& field) {
  const std::string& name = field.json_name();
  // A field "Guid" has the JSON name "Guid" but the camel-case name "guid", so only what follows
  // the first letter, "uid", is compared. The test for an empty name comes first because substr(1)
  // would throw on it.
  return name.empty() || !field.camelcase_name().ends_with(name.substr(1));
}

void checkField(const pb::FieldDescriptor& field) {
  const std::string& where = field.full_name();
  if (field.is_map()) refuse(where, "a map");
  if (kindOf(field) == nullptr) {
    const char* label = field.is_required()   ? "required"
                        : field.is_repeated() ? "repeated"
                                              : "optional";
    refuse(where, std::string(label) + " " + field.type_name());
  }
  if (field.has_default_value()) refuse(where, "a default");
  if (field.containing_oneof() != nullptr) refuse(where, "a oneof");

  // With packed cleared from a copy, any option still set gives a size above zero. A JSON name is
  // not stored among these options, so it needs a test of its own.
  pb::FieldOptions otherOptions = field.options();
  otherOptions.clear_packed();
  if (otherOptions.ByteSizeLong() != 0 || hasOwnJsonName(field)) {
    refuse(where, "an option other than packed");
  }
}

// Reflection swaps only as many words of has-bits as the singular fields alone would fill.
void checkHasBitsAreSwapped(const pb::Descriptor& message) {
  std::vector<const pb::FieldDescriptor*> singular;
  for (int i = 0; i < message.field_count(); ++i) {
    if (!message.field(i)->is_repeated()) singular.push_back(message.field(i));
  }
  // The last singular field's index gives the word that holds its bit; the count of singular
  // fields gives the last word swapped. One singular field after 32 lists has index 32, in word 1,
  // while only word 0 is swapped, so it is refused. After 31 lists its index is 31, in word 0, and
  // it passes.
  if (!singular.empty() && singular.back()->index() / 32 > (std::ssize(singular) - 1) / 32) {
    refuse(singular.back()->full_name(),
           "declaring an optional field after the lists, and not before them,");
  }
}

void checkMessage(const pb::Descriptor& message) {
  std::set<std::string> taken = namesOfEveryClass();
  claimName(message.name(), message.full_name(), taken);
  for (int i = 0; i < message.field_count(); ++i) {
    const pb::FieldDescriptor& field = *message.field(i);
    // Fields come before the nested types because a map field brings a nested entry type with it.
    // In this order it is reported as a map, not as nesting.
    checkField(field);
    for (const std::string& name : namesOf(field)) claimName(name, field.full_name(), taken);
  }
  checkHasBitsAreSwapped(message);

  if (message.nested_type_count() > 0) refuse(message.nested_type(0)->full_name(), "nesting");
  if (message.enum_type_count() > 0) refuse(message.enum_type(0)->full_name(), "an enum");
  if (message.extension_count() > 0) refuse(message.extension(0)->full_name(), "an extension");
  if (message.extension_range_count() > 0) refuse(message.full_name(), "an extension range");
  if (message.options().ByteSizeLong() != 0) refuse(message.full_name(), "a message option");
}

void checkPackage(const pb::FileDescriptor& file) {
  if (file.package().empty()) refuse("package", "leaving it out");
  std::istringstream parts(file.package());
  std::set<std::string> taken;
  for (std::string part; std::getline(parts, part, '.');) {
    claimName(part, file.package(), taken);
    // The set is replaced after each part, so the first part may be "qel" but no later one may.
    // "qel.metrics" passes, and "qel.metrics.std" is refused.
    taken = {"google", "qel", "std"};  // An inner namespace would hide these.
  }
}

}  // namespace

void checkSupported(const pb::FileDescriptor& file) {
  if (file.syntax() != pb::FileDescriptor::SYNTAX_PROTO2) refuse("syntax", "proto3");
  if (file.options().optimize_for() != pb::FileOptions::SPEED) refuse("option", "optimize_for");
  checkPackage(file);
  for (int i = 0; i < file.dependency_count(); ++i) {
    const std::string& name = file.dependency(i)->name();
    if (name.starts_with("google/protobuf/")) refuse(name, "importing the runtime's own schemas");
  }
  for (int i = 0; i < file.message_type_count(); ++i) checkMessage(*file.message_type(i));
  if (file.enum_type_count() > 0) refuse(file.enum_type(0)->full_name(), "an enum");
  if (file.extension_count() > 0) refuse(file.extension(0)->full_name(), "an extension");
  if (file.service_count() > 0) refuse(file.service(0)->full_name(), "a service");
}

}  // namespace qel::plugin
