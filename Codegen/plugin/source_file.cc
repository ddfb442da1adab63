#include "Codegen/plugin/source_file.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/stubs/strutil.h>

#include "Codegen/plugin/class_operations.h"

namespace qel::plugin {
namespace {

void writeSerializedDescriptor(CodeWriter& out, const pb::FileDescriptor& file) {
  pb::FileDescriptorProto proto;
  file.CopyTo(&proto);
  // protoc adds these for its plugins; they are not in the schema.
  for (pb::DescriptorProto& message : *proto.mutable_message_type()) {
    for (pb::FieldDescriptorProto& field : *message.mutable_field()) field.clear_json_name();
  }

  constexpr std::size_t kBytesPerLine = 40;
  const std::string bytes = proto.SerializeAsString();
  for (std::size_t start = 0; start < bytes.size(); start += kBytesPerLine) {
    out.write({{"bytes", pb::CEscape(bytes.substr(start, kBytesPerLine))}}, R"("$bytes$")");
  }
}

void writeFieldOffsets(CodeWriter& out, const ClassLayout& layout) {
  if (layout.fields.empty()) return;
  const auto offsets = [&] {
    for (const Item& field : layout.fields) out.write(field.variables, "$offset$,");
  };
  out.write(layout.variables, R"(
    static constexpr std::uint32_t $Class$_offsets_[] = {
        $offsets$
    };
  )",
            {{"offsets", offsets}});
}

void writeMessageLayout(CodeWriter& out, const ClassLayout& layout) {
  if (layout.fields.empty()) {
    out.write(layout.variables, "{qm::makeDefaultInstance<$Class$>, sizeof($Class$)},");
  } else {
    out.write(layout.variables, R"(
      {qm::makeDefaultInstance<$Class$>, sizeof($Class$),
       offsetof($Class$, _has_bits_), $Class$_offsets_},
    )");
  }
}

void writeImports(CodeWriter& out, const pb::FileDescriptor& file) {
  for (int i = 0; i < file.dependency_count(); ++i) {
    const pb::FileDescriptor& imported = *file.dependency(i);
    const std::string function = "protobuf_AddDesc_" + fileIdentifier(imported);
    out.write({{"function", qualifiedName(function, imported)}}, "$function$,");
  }
}

}  // namespace

void writeSourceFile(CodeWriter& out, const pb::FileDescriptor& file,
                     const std::vector<ClassLayout>& classes, const CheckSites& sites) {
  Variables variables = fileVariables(file);
  variables.insert({
      {"importCount", std::to_string(file.dependency_count())},
      {"classCount", std::to_string(classes.size())},
      {"missingFileSite", sites.missingFile(file)},
  });
  const auto eachClass = [&](auto write) {
    return [&, write] {
      for (const ClassLayout& layout : classes) write(out, layout);
    };
  };
  const Sections sections = {
      {"fieldOffsets", eachClass(writeFieldOffsets)},
      {"messageLayouts", eachClass(writeMessageLayout)},
      {"imports", [&] { writeImports(out, file); }},
      {"serializedDescriptor", [&] { writeSerializedDescriptor(out, file); }},
      {"classes", eachClass([&](CodeWriter& to, const ClassLayout& layout) {
         writeClassOperations(to, layout, sites);
       })},
  };
  out.write(variables, R"(
    // Generated from $schema$. Do not edit.
    #include "$stem$.h"

    #include <array>
    #include <string_view>
    #include <utility>

    #include "Codegen/message/arena.h"
    #include "Codegen/message/decoder.h"
    #include "Codegen/message/default_string.h"
    #include "Codegen/message/encoder.h"
    #include "Codegen/message/merge.h"
    #include "Codegen/message/schema_file.h"
    #include "Codegen/message/size.h"

    namespace $namespace$ {

    namespace pb = ::google::protobuf;
    namespace qm = ::qel::message;

    struct Layouts_$file$ {
      $fieldOffsets$
      static constexpr std::array<qm::MessageLayout, $classCount$> kMessages = {{
          $messageLayouts$
      }};
    };

    namespace {

    using std::string_view_literals::operator""sv;

    constexpr std::array<qm::SchemaFile::Function, $importCount$> kImports = {
        $imports$
    };

    std::array<pb::Metadata, $classCount$> classMetadata;

    constinit qm::SchemaFile schemaFile({
        .name = "$schema$",
        .serializedDescriptor =
            $serializedDescriptor$
            ""sv,
        .missingFileSite = $missingFileSite$,
        .imports = kImports,
        .messages = Layouts_$file$::kMessages,
        .metadata = classMetadata.data(),
        .assignFunction = protobuf_AssignDesc_$file$,
        .shutDownFunction = protobuf_ShutdownFile_$file$,
    });

    }  // namespace

    void protobuf_AddDesc_$file$() { schemaFile.add(); }
    void protobuf_AssignDesc_$file$() { schemaFile.assignDescriptors(); }
    void protobuf_ShutdownFile_$file$() { schemaFile.shutDown(); }

    struct QEL_EXPORT StaticDescriptorInitializer_$file$ {
      StaticDescriptorInitializer_$file$() { protobuf_AddDesc_$file$(); }
    };
    QEL_EXPORT StaticDescriptorInitializer_$file$ static_descriptor_initializer_$file$_;
    $classes$

    }  // namespace $namespace$
  )",
            sections);
}

}  // namespace qel::plugin
