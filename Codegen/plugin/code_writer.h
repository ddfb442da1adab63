#pragma once

#include <google/protobuf/io/printer.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qel::plugin {

using Variables = std::map<std::string, std::string>;
using Sections = std::map<std::string, std::function<void()>>;

// Writes code from templates that look like their output.
class CodeWriter {
 public:
  explicit CodeWriter(google::protobuf::io::ZeroCopyOutputStream* output) : printer_(output, '$') {}

  // Writes the lines of `text` without their common indentation, and with each `$name$` replaced
  // from `variables`. A line that holds only the `$name$` of a section is replaced by what that
  // section writes, at that line's indentation.
  void write(const Variables& variables, std::string_view text, const Sections& sections = {});

 private:
  google::protobuf::io::Printer printer_;
};

}  // namespace qel::plugin
