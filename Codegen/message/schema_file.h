// How a schema file makes itself known to the runtime.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "Codegen/message/checks.h"
#include "Codegen/message/runtime.h"

namespace qel::message {

// What reflection needs to know about one class.
struct MessageLayout {
  static constexpr std::uint32_t kNoHasBits = ~0U;

  const pb::Message* (*makeDefaultInstance)();
  int size;
  std::uint32_t hasBitsOffset = kNoHasBits;
  std::span<const std::uint32_t> fieldOffsets = {};
};

template <typename T>
const pb::Message* makeDefaultInstance() {
  return T::default_instance_ = new T;
}

// One schema file's registration. It is a constant-initialized static, so it works from the
// start, whichever initializer reaches it first.
class SchemaFile {
 public:
  using Function = void (*)();

  struct Definition {
    const char* name;
    std::string_view serializedDescriptor;
    // Its path also names the file in the version check.
    CheckSite missingFileSite;
    // The add-descriptor functions of the imported files.
    std::span<const Function> imports;
    std::span<const MessageLayout> messages;
    // Static room for one entry a message. The runtime may read it after shutDown().
    pb::Metadata* metadata;
    // The file's exported functions, which lead to assignDescriptors() and shutDown().
    Function assignFunction;
    Function shutDownFunction;
  };

  explicit constexpr SchemaFile(const Definition& definition) : definition_(definition) {}

  // Adds the imports and then the file to the generated pool and factory, and makes the default
  // instances. Later calls do nothing. It runs while the library loads, so it takes no lock.
  void add();

  // Has the runtime build the descriptors and the reflection objects.
  void assignDescriptors();

  // Deletes the default instances. No record of the file may be used afterwards.
  void shutDown();

  // Assigns the descriptors on first use, from any thread.
  pb::Metadata metadata(int messageIndex);

  template <typename T>
  const T& defaultInstance() {
    if (T::default_instance_ == nullptr) add();
    return *T::default_instance_;
  }

 private:
  struct RuntimeTables;

  Definition definition_;
  bool added_ = false;
  pthread_once_t protobuf_AssignDescriptors_once_ = PTHREAD_ONCE_INIT;
  RuntimeTables* tables_ = nullptr;
};

}  // namespace qel::message
