// The protoc plugin that turns a schema into our message classes.
//
//   protoc --plugin=protoc-gen-qel --qel_out=DIR [--qel_opt=CHECK_LINES_FILE] FILE.proto...

#include <google/protobuf/compiler/code_generator.h>
#include <google/protobuf/compiler/plugin.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include <memory>
#include <stdexcept>

#include "Codegen/plugin/check_sites.h"
#include "Codegen/plugin/class_layout.h"
#include "Codegen/plugin/header_file.h"
#include "Codegen/plugin/source_file.h"
#include "Codegen/plugin/supported.h"

namespace qel::plugin {
namespace {

void generate(const pb::FileDescriptor& file, const std::string& checkLinesPath,
              pb::compiler::GeneratorContext& context) {
  // layOutClasses() relies on this check. The outputs are opened only after the layout is done, so
  // a schema refused before that point opens neither file.
  checkSupported(file);
  CheckSites sites;
  // The path is the plugin's parameter and may be left out.
  if (!checkLinesPath.empty()) sites.load(checkLinesPath);
  const std::vector<ClassLayout> classes = layOutClasses(file);

  const std::unique_ptr<pb::io::ZeroCopyOutputStream> header(context.Open(outputStem(file) + ".h"));
  // The writer is declared after its stream so that it is destroyed first, because Printer gives
  // unused buffer space back to the stream in its destructor.
  CodeWriter headerWriter(header.get());
  writeHeaderFile(headerWriter, file, classes);

  const std::unique_ptr<pb::io::ZeroCopyOutputStream> source(
      context.Open(outputStem(file) + ".cc"));
  CodeWriter sourceWriter(source.get());
  writeSourceFile(sourceWriter, file, classes, sites);
}

class Generator : public pb::compiler::CodeGenerator {
 public:
  // protoc puts the file's name before the error.
  bool Generate(const pb::FileDescriptor* file, const std::string& parameter,
                pb::compiler::GeneratorContext* context, std::string* error) const override {
    try {
      generate(*file, parameter, *context);
      // Only a runtime_error is turned into an error text for protoc. Other exceptions pass
      // through.
      return true;
    } catch (const std::runtime_error& refusal) {
      *error = refusal.what();
      return false;
    }
  }
};

}  // namespace
}  // namespace qel::plugin

int main(int argc, char* argv[]) {
  const qel::plugin::Generator generator;
  // PluginMain() reads the request from standard input and writes the response to standard output,
  // so nothing else may print there.
  return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
