#include "Codegen/plugin/class_layout.h"

#include <algorithm>
#include <span>
#include <sstream>

namespace qel::plugin {
namespace {

// Fewer lists than this are cheaper to walk one by one, with direct calls on their elements.
constexpr std::size_t kShortestRun = 8;

// A large number is a component and a metric, which only hexadecimal shows.
std::string numberLiteral(int number) {
  std::ostringstream literal;
  if (number > 0xFFFF) literal << std::showbase << std::hex;
  literal << number;
  return literal.str();
}

std::string cppType(const pb::FieldDescriptor& field) {
  if (const pb::Descriptor* element = field.message_type()) {
    return qualifiedName(element->name(), *element->file());
  }
  const std::string name = field.cpp_type_name();
  if (name == "bool") return "bool";
  return "std::" + (name == "string" ? name : name + "_t");
}

std::string declaration(const pb::FieldDescriptor& field) {
  return std::string(field.is_repeated() ? "repeated " : "optional ") +
         (field.message_type() != nullptr ? field.message_type()->name() : field.type_name()) +
         " " + field.name() + " = " + numberLiteral(field.number()) +
         (field.is_packed() ? " [packed = true];" : ";");
}

std::string offsetOf(const pb::FieldDescriptor& field, const std::string& member) {
  return "offsetof(" + field.containing_type()->name() + ", " + member + ")";
}

Item fieldItem(const pb::FieldDescriptor& field, Variables variables) {
  const std::string member = field.lowercase_name() + "_";
  variables.insert({
      {"name", field.lowercase_name()},
      {"fullName", field.full_name()},
      {"declaration", declaration(field)},
      {"constant", constantName(field)},
      {"number", numberLiteral(field.number())},
      {"index", std::to_string(field.index())},
      {"Type", cppType(field)},
      {"member", member},
      {"offset", offsetOf(field, member)},
  });
  return {&field, kindOf(field), std::move(variables)};
}

// A run is written in one go, so no other field's number may lie among those of its lists.
bool canBeRun(std::span<const Item> lists, const std::vector<Item>& allFields) {
  if (lists.size() < kShortestRun) return false;
  const auto number = [](const Item& item) { return item.field->number(); };
  const int lowest = number(*std::ranges::min_element(lists, {}, number));
  const int highest = number(*std::ranges::max_element(lists, {}, number));
  return std::ssize(lists) == std::ranges::count_if(allFields, [&](const Item& item) {
           return lowest <= number(item) && number(item) <= highest;
         });
}

// Moves `lists` into one member, and returns it.
Item joinIntoRun(std::span<Item> lists, Variables variables) {
  const pb::FieldDescriptor& first = *lists.front().field;
  const std::string member = "_lists" + std::to_string(first.index()) + "_";
  std::string numbers;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    Variables& list = lists[i].variables;
    list["member"] = member + "[" + std::to_string(i) + "]";
    list["offset"] =
        offsetOf(first, member) + " + " + std::to_string(i) + " * sizeof(qm::MessageList)";
    if (i > 0) numbers += i % 8 == 0 ? ",\n    " : ", ";
    numbers += list["number"];
  }
  variables.insert({
      {"member", member},
      {"index", std::to_string(first.index())},
      {"count", std::to_string(lists.size())},
      {"numbers", numbers},
  });
  return {&first, &listRunKind(), std::move(variables)};
}

ClassLayout layOutClass(const pb::Descriptor& message) {
  ClassLayout layout = {&message, fileVariables(*message.file()), {}, {}};
  layout.variables.insert({
      {"Class", message.name()},
      {"classIndex", std::to_string(message.index())},
      {"fieldCount", std::to_string(message.field_count())},
  });
  for (int i = 0; i < message.field_count(); ++i) {
    layout.fields.push_back(fieldItem(*message.field(i), layout.variables));
  }

  const auto isMessageList = [](const Item& item) { return item.field->message_type() != nullptr; };
  for (auto next = layout.fields.begin(); next != layout.fields.end();) {
    const auto end = std::max(next + 1, std::find_if_not(next, layout.fields.end(), isMessageList));
    if (canBeRun({next, end}, layout.fields)) {
      layout.members.push_back(joinIntoRun({next, end}, layout.variables));
    } else {
      layout.members.insert(layout.members.end(), next, end);
    }
    next = end;
  }
  return layout;
}

}  // namespace

Variables fileVariables(const pb::FileDescriptor& file) {
  return {
      {"schema", file.name()},
      {"stem", outputStem(file)},
      {"file", fileIdentifier(file)},
      {"namespace", namespaceName(file)},
  };
}

std::vector<ClassLayout> layOutClasses(const pb::FileDescriptor& file) {
  std::vector<ClassLayout> classes;
  classes.reserve(file.message_type_count());
  for (int i = 0; i < file.message_type_count(); ++i) {
    classes.push_back(layOutClass(*file.message_type(i)));
  }
  return classes;
}

std::vector<Item> byNumber(std::vector<Item> items) {
  std::ranges::sort(items, {}, [](const Item& item) { return item.field->number(); });
  return items;
}

void writeEach(CodeWriter& out, const std::vector<Item>& items,
               std::string_view FieldKind::*piece) {
  for (const Item& item : items) out.write(item.variables, item.kind->*piece);
}

}  // namespace qel::plugin
