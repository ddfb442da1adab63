#include "Codegen/plugin/check_sites.h"

#include <google/protobuf/descriptor.pb.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qel::plugin {
namespace {

std::string site(const std::string& path, int line) {
  return "{\"" + path + "\", " + std::to_string(line) + "}";
}

}  // namespace

void CheckSites::load(const std::string& path) {
  std::ifstream input(path);
  if (!input) throw std::runtime_error("cannot read " + path);

  std::string schema;
  std::string sourcePath;
  for (std::string line; std::getline(input, line);) {
    std::istringstream words(line);
    std::string kind;
    std::string name;
    int first = 0;
    int second = 0;
    if (!(words >> kind) || kind.starts_with('#')) continue;
    if (kind == "file" && words >> schema >> sourcePath >> first) {
      files_[schema] = site(sourcePath, first);
    } else if (kind == "message" && !schema.empty() && words >> name >> first >> second) {
      messages_[{schema, name}] = {site(sourcePath, first), site(sourcePath, second)};
    } else {
      throw std::runtime_error(std::string(path).append(": malformed line: ").append(line));
    }
  }
}

std::string CheckSites::missingFile(const pb::FileDescriptor& file) const {
  if (const auto entry = files_.find(file.name()); entry != files_.end()) return entry->second;
  pb::SourceLocation package{};
  file.GetSourceLocation({pb::FileDescriptorProto::kPackageFieldNumber}, &package);
  return site(file.name(), package.start_line + 1);
}

CheckSites::MergeSites CheckSites::selfMerge(const pb::Descriptor& message) const {
  const std::string& schema = message.file()->name();
  if (const auto entry = messages_.find({schema, message.name()}); entry != messages_.end()) {
    return entry->second;
  }
  pb::SourceLocation declaration{};
  message.GetSourceLocation(&declaration);
  const std::string ownSite = site(schema, declaration.start_line + 1);
  return {ownSite, ownSite};
}

}  // namespace qel::plugin
