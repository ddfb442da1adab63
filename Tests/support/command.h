/*
 * Runs shell commands for tests and quotes words so that the shell takes them literally.
 */
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

namespace qel::testing {

struct CommandResult {
  bool succeeded;
  std::string output;
};

inline std::string shellQuoted(const std::string& word) {
  std::string quoted = "'";
  // A single quote cannot stand between single quotes, so it closes them, follows escaped and
  // reopens them: a'b becomes 'a'\''b'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command, and collects its standard output.
inline CommandResult runCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string output;
  for (int c = 0; (c = std::getc(pipe)) != EOF;) output += static_cast<char>(c);
  // pclose waits for the command; its status is 0 only after exit code 0.
  return {pclose(pipe) == 0, output};
}

}  // namespace qel::testing
