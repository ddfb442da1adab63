#pragma once

#include <google/protobuf/descriptor.h>

#include <map>
#include <string>

#include "Codegen/plugin/names.h"

namespace qel::plugin {

// The paths and lines that the fatal checks report, each as a C++ initializer of a CheckSite.
// What has no entry reports its own line in its schema file.
class CheckSites {
 public:
  struct MergeSites {
    std::string fromAnyMessage;
    std::string typed;
  };

  // Reads entries from a text file. A "file SCHEMA PATH LINE" line is followed by
  // "message NAME LINE LINE" lines for that file; "#" starts a comment line. Throws
  // std::runtime_error if the file cannot be read or has any other line.
  void load(const std::string& path);

  std::string missingFile(const pb::FileDescriptor& file) const;
  MergeSites selfMerge(const pb::Descriptor& message) const;

 private:
  std::map<std::string, std::string> files_;
  std::map<std::pair<std::string, std::string>, MergeSites> messages_;  // By file and name.
};

}  // namespace qel::plugin
