#pragma once

#include <string>
#include <string_view>

#include "Codegen/message/runtime.h"

namespace qel::message {

// A string member. It points at a shared empty string until it is first given a value, and from
// then on keeps a string of its own.
class StringField {
 public:
  void construct(const std::string& sharedDefault) { string_.InitExternal(&sharedDefault); }

  void destroy() {
    if (!string_.IsDefault()) delete string_.UnsafeMutablePointer();
    string_.InitDefault();
  }

  const std::string& get() const { return string_.Get(); }

  // The field's own string, made now if there is none yet.
  std::string& own() {
    if (string_.IsDefault()) string_.InitAllocated(new std::string, nullptr);
    return *string_.UnsafeMutablePointer();
  }

  // Not inlined: g++ 12 would warn callers of an overlap that cannot happen.
  [[gnu::noinline]] void set(std::string_view value) { own().assign(value); }

  // Empties the string and keeps its storage.
  void clear() {
    if (!string_.IsDefault()) string_.ClearNonDefaultToEmpty();
  }

 private:
  ArenaStringPtr string_;
};

}  // namespace qel::message
