#include "Codegen/message/schema_file.h"

#include <cstddef>
#include <mutex>
#include <vector>

#include "Codegen/message/record.h"

namespace qel::message {
namespace {

// Derived only to see a protected member.
struct RecordProbe : Record {
  static std::uint32_t unknownFieldsOffset() { return offsetof(RecordProbe, _internal_metadata_); }
};

}  // namespace

// A file's definition in the form that the runtime reads, and keeps pointers into.
struct SchemaFile::RuntimeTables {
  explicit RuntimeTables(const Definition& file) : defaultInstances(file.messages.size()) {
    for (const MessageLayout& message : file.messages) append(message);
    table.size = static_cast<int>(file.serializedDescriptor.size());
    table.descriptor = file.serializedDescriptor.data();
    table.filename = file.name;
    table.once = &once;
    table.num_messages = static_cast<int>(file.messages.size());
    table.schemas = schemas.data();
    table.default_instances = defaultInstances.data();
    table.offsets = offsets.data();
    table.file_level_metadata = file.metadata;
  }

  // A message takes six special offsets, then its fields' offsets, then their has-bit numbers.
  void append(const MessageLayout& message) {
    constexpr std::uint32_t kAbsent = ~0U;  // Extensions, oneofs, weak fields, inlined strings.
    MigrationSchema& schema = schemas.emplace_back();
    schema.object_size = message.size;
    schema.inlined_string_indices_index = -1;
    schema.offsets_index = static_cast<int>(offsets.size());
    offsets.insert(offsets.end(), {message.hasBitsOffset, RecordProbe::unknownFieldsOffset(),
                                   kAbsent, kAbsent, kAbsent, kAbsent});
    offsets.insert(offsets.end(), message.fieldOffsets.begin(), message.fieldOffsets.end());
    schema.has_bit_indices_index = static_cast<int>(offsets.size());
    for (std::uint32_t bit = 0; bit < message.fieldOffsets.size(); ++bit) offsets.push_back(bit);
  }

  std::vector<const pb::Message*> defaultInstances;
  std::vector<MigrationSchema> schemas;
  std::vector<std::uint32_t> offsets;
  std::once_flag once;
  DescriptorTable table = {};
};

void SchemaFile::add() {
  if (added_) return;
  added_ = true;

  VerifyVersion(GOOGLE_PROTOBUF_VERSION, GOOGLE_PROTOBUF_VERSION, definition_.missingFileSite.path);
  for (const Function addImport : definition_.imports) addImport();

  tables_ = new RuntimeTables(definition_);
  const AddDescriptorsRunner addToPoolAndFactory(&tables_->table);
  for (std::size_t i = 0; i < definition_.messages.size(); ++i) {
    tables_->defaultInstances[i] = definition_.messages[i].makeDefaultInstance();
  }
  OnShutdown(definition_.shutDownFunction);
}

void SchemaFile::assignDescriptors() {
  add();
  if (pb::DescriptorPool::generated_pool()->FindFileByName(definition_.name) == nullptr) {
    failCheck(definition_.missingFileSite, "file != NULL");
  }
  AssignDescriptors(&tables_->table);
}

void SchemaFile::shutDown() {
  if (tables_ == nullptr) return;
  for (const pb::Message* instance : tables_->defaultInstances) delete instance;
  delete tables_;
  tables_ = nullptr;
}

pb::Metadata SchemaFile::metadata(int messageIndex) {
  pthread_once(&protobuf_AssignDescriptors_once_, definition_.assignFunction);
  return definition_.metadata[messageIndex];
}

}  // namespace qel::message
