/*
 * Derives the names used in generated code from the names in a schema. Each function builds its
 * result from its arguments alone and keeps no state, so the same input gives the same name in the
 * header and in the source.
 */
#include "Codegen/plugin/names.h"

#include <google/protobuf/compiler/code_generator.h>

#include <cctype>

namespace qel::plugin {

std::string outputStem(const pb::FileDescriptor& file) {
  // For example, dir/foo.proto becomes dir/foo.pb, and generate() adds .h or .cc.
  return pb::compiler::StripProto(file.name()) + ".pb";
}

std::string fileIdentifier(const pb::FileDescriptor& file) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string identifier;
  for (const unsigned char c : file.name()) {
    if (std::isalnum(c) != 0) {
      identifier += static_cast<char>(c);
    } else {
      // The underscore is escaped too, as _5f, so that different paths cannot share an identifier.
      // The path a/b.proto becomes a_2fb_2eproto.
      identifier += {'_', kHexDigits[c / 16], kHexDigits[c % 16]};
    }
  }
  return identifier;
}

std::string namespaceName(const pb::FileDescriptor& file) {
  std::string name;
  for (const char c : file.package()) name += c == '.' ? "::" : std::string(1, c);
  return name;
}

std::string qualifiedName(const std::string& name, const pb::FileDescriptor& home) {
  // The leading colons start the lookup at the global namespace, so a nested namespace of the same
  // name cannot capture it.
  return "::" + namespaceName(home) + "::" + name;
}

std::string constantName(const pb::FieldDescriptor& field) {
  std::string name = "k";
  bool startsWord = true;
  for (const unsigned char c : field.name()) {
    if (c != '_') name += static_cast<char>(startsWord ? std::toupper(c) : c);
    // Any character but a letter starts a new word, digits included: foo_bar2baz gives
    // kFooBar2BazFieldNumber.
    startsWord = std::isalpha(c) == 0;
  }
  return name + "FieldNumber";
}

bool isReservedInCpp(std::string_view name) {
  constexpr std::string_view kReserved =
      " alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t"
      " char16_t char32_t class co_await co_return co_yield compl concept const const_cast"
      " consteval constexpr constinit continue decltype default delete do double dynamic_cast else"
      " enum explicit export extern false float for friend goto if inline int long mutable"
      " namespace new noexcept not not_eq nullptr operator or or_eq private protected public"
      " register reinterpret_cast requires return short signed sizeof static static_assert"
      " static_cast struct switch template this thread_local throw true try typedef typeid typename"
      " typeof union unsigned using virtual void volatile wchar_t while xor xor_eq"
      " assert errno linux offsetof unix EOF NULL ";
  // The spaces around the name make only whole words match, so "in" is not mistaken for "int".
  return name.starts_with("__") ||
         kReserved.find(" " + std::string(name) + " ") != std::string_view::npos;
}

}  // namespace qel::plugin
