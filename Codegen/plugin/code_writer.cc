/*
 * Expands templates line by line into a protobuf Printer. The common margin is removed first, then
 * each line is either printed with its variables or handed to a section. Sections call write() on
 * the same writer, so nested templates inherit the indentation set around them.
 */
#include "Codegen/plugin/code_writer.h"

#include <algorithm>
#include <vector>

namespace qel::plugin {
namespace {

constexpr std::size_t kNoText = std::string_view::npos;

std::size_t indentationOf(std::string_view line) { return line.find_first_not_of(' '); }

// A raw string's opening and closing lines are no part of the template.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.starts_with('\n')) text.remove_prefix(1);
  // The loop stops once only spaces are left, which drops the closing line of a raw string. Blank
  // lines inside the text survive.
  while (indentationOf(text) != kNoText) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

const std::function<void()>* findSection(const Sections& sections, std::string_view line) {
  line.remove_prefix(std::min(indentationOf(line), line.size()));
  for (const auto& [name, section] : sections) {
    if (line == "$" + name + "$") return &section;
  }
  return nullptr;
}

}  // namespace

void CodeWriter::write(const Variables& variables, std::string_view text,
                       const Sections& sections) {
  const std::vector<std::string_view> lines = splitLines(text);
  std::size_t margin = kNoText;
  // A blank line yields npos, the largest value, so it never lowers the margin.
  for (const std::string_view line : lines) margin = std::min(margin, indentationOf(line));

  for (std::string_view line : lines) {
    line.remove_prefix(std::min(margin, line.size()));
    if (const auto* section = findSection(sections, line)) {
      // Printer indents by two spaces per level, so section lines need an even indentation.
      const std::size_t levels = indentationOf(line) / 2;
      for (std::size_t i = 0; i < levels; ++i) printer_.Indent();
      (*section)();
      for (std::size_t i = 0; i < levels; ++i) printer_.Outdent();
    } else {
      printer_.Print(variables, (std::string(line) + '\n').c_str());
    }
  }
}

}  // namespace qel::plugin
