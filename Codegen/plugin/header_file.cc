#include "Codegen/plugin/header_file.h"

namespace qel::plugin {
namespace {

// What no two classes can share, even if they have no fields.
void writeOwnMembers(CodeWriter& out, const ClassLayout& layout) {
  out.write(layout.variables, R"(
    static const google::protobuf::Descriptor* descriptor();
    google::protobuf::Metadata GetMetadata() const override;
    static const $Class$& default_instance();
    static $Class$* default_instance_;

    // The arena deletes the record, which does not know of it. Any call that takes ownership,
    // such as AddAllocated() or Reflection::SetAllocatedMessage(), would free it twice.
    $Class$* New(google::protobuf::Arena* arena) const override;

    // Merging a record into itself is fatal.
    void MergeFrom(const google::protobuf::Message& from) override;
  )");
}

void writeAccessors(CodeWriter& out, const Item& field) {
  out.write(field.variables, R"(

    // $declaration$
    static const int $constant$ = $number$;
    $accessors$
  )",
            {{"accessors", [&] { out.write(field.variables, field.kind->accessors); }}});
}

void writeClass(CodeWriter& out, const ClassLayout& layout) {
  const Sections sections = {
      {"ownMembers", [&] { writeOwnMembers(out, layout); }},
      {"accessors",
       [&] {
         for (const Item& field : layout.fields) writeAccessors(out, field);
       }},
      {"visits", [&] { writeEach(out, layout.members, &FieldKind::visitPresent); }},
      {"members", [&] { writeEach(out, layout.members, &FieldKind::member); }},
  };
  out.write(layout.variables, R"(

    class QEL_EXPORT $Class$ final : public qel::message::Record {
     public:
      $Class$();
      $Class$(const $Class$& from);
      $Class$& operator=(const $Class$& from) { CopyFrom(from); return *this; }
      ~$Class$() override;
      $Class$* New() const;

      $ownMembers$
      void MergeFrom(const $Class$& from);
      void CopyFrom(const $Class$& from);
      void CopyFrom(const google::protobuf::Message& from);
      void Swap($Class$* other);
      void Clear() override;
      bool IsInitialized() const override;

      // False on malformed input. What was decoded until then stays.
      bool MergePartialFromCodedStream(google::protobuf::io::CodedInputStream* input);

      // The writers need a ByteSize() since the last change. It is fatal above 2^31 - 1 bytes.
      int ByteSize() const;
      std::size_t ByteSizeLong() const override;
      void SetCachedSize(int size) const override;
      void SerializeWithCachedSizes(google::protobuf::io::CodedOutputStream* output) const;
      std::uint8_t* SerializeWithCachedSizesToArray(std::uint8_t* target) const;
      $accessors$

      // Steps of construction and destruction, and the runtime's ways in.
      void SharedCtor();
      void SharedDtor();
      void InitAsDefaultInstance();
      const char* _InternalParse(const char* ptr, qel::message::ParseContext* context) override;
      std::uint8_t* _InternalSerialize(
          std::uint8_t* ptr, google::protobuf::io::EpsCopyOutputStream* stream) const override;

     private:
      friend struct Layouts_$file$;
      friend struct qel::message::PresentFields;

      // Calls `visit` with the declaration index of each field that holds something.
      template <typename Visit>
      void forEachPresent(Visit visit) const {
        $visits$
      }

      $members$
      qel::message::HasBits<$fieldCount$> _has_bits_;
    };
  )",
            sections);
}

void writeFieldlessClass(CodeWriter& out, const ClassLayout& layout) {
  out.write(layout.variables, R"(

    class QEL_EXPORT $Class$ final : public qel::message::FieldlessRecord {
     public:
      $Class$() = default;
      $Class$(const $Class$& from) : $Class$() { MergeFrom(from); }
      $Class$& operator=(const $Class$& from) { CopyFrom(from); return *this; }
      $Class$* New() const { return New(nullptr); }

      $ownMembers$
      void MergeFrom(const $Class$& from) {
        MergeFrom(static_cast<const google::protobuf::Message&>(from));
      }
      void Swap($Class$* other) { swapUnknownFieldsAndSize(*other); }
    };
  )",
            {{"ownMembers", [&] { writeOwnMembers(out, layout); }}});
}

}  // namespace

void writeHeaderFile(CodeWriter& out, const pb::FileDescriptor& file,
                     const std::vector<ClassLayout>& classes) {
  const Sections sections = {
      {"imports",
       [&] {
         for (int i = 0; i < file.dependency_count(); ++i) {
           out.write(fileVariables(*file.dependency(i)), R"(#include "$stem$.h")");
         }
       }},
      {"declarations",
       [&] {
         for (const ClassLayout& layout : classes) out.write(layout.variables, "class $Class$;");
       }},
      {"classes",
       [&] {
         for (const ClassLayout& layout : classes) {
           (layout.fields.empty() ? writeFieldlessClass : writeClass)(out, layout);
         }
       }},
  };
  out.write(fileVariables(file), R"(
    // Generated from $schema$. Do not edit.
    #pragma once

    #include <cstddef>
    #include <cstdint>
    #include <string>

    #include "Codegen/message/fieldless_record.h"
    #include "Codegen/message/has_bits.h"
    #include "Codegen/message/list_run.h"
    #include "Codegen/message/message_list.h"
    #include "Codegen/message/record.h"
    #include "Codegen/message/string_field.h"
    $imports$

    namespace $namespace$ {

    // The file's registration. Loading the library and the runtime call these as needed.
    QEL_EXPORT void protobuf_AddDesc_$file$();
    QEL_EXPORT void protobuf_AssignDesc_$file$();
    QEL_EXPORT void protobuf_ShutdownFile_$file$();

    $declarations$
    $classes$

    }  // namespace $namespace$
  )",
            sections);
}

}  // namespace qel::plugin
