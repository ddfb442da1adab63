/*
 * Feeds small schemas to protoc with the plugin and expects each to be refused with a message that
 * names the offending element. Every case gets a scratch directory holding the schema as a.proto
 * and a file called lines, which is passed to the plugin as its option. The output of the command
 * is then searched for the error, so a case needs to give only the start of its message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Tests/support/command.h"
#include "Tests/support/scratch_directory.h"

namespace qel::testing {
namespace {

using ::testing::HasSubstr;

// Package p is why the expected errors begin with "p.".
constexpr const char* kPreamble = "syntax = 'proto2'; package p; ";

void expectRefusal(const std::string& schema, const std::string& error,
                   const std::string& checkLines = "") {
  SCOPED_TRACE(schema);
  const ScratchDirectory directory;
  directory.write("a.proto", schema);
  // Written even when empty, because the command always names this file.
  directory.write("lines", checkLines);
  // Changing directory lets the schema be named plainly as a.proto, which is how the message must
  // begin. protoc reports errors on stderr, hence the redirection into the captured output.
  const CommandResult result =
      runCommand("cd " + shellQuoted(directory.path()) +
                 " && " PROTOC_WITH_PLUGIN " --qel_out=. --qel_opt=lines a.proto 2>&1");
  EXPECT_FALSE(result.succeeded);
  EXPECT_THAT(result.output, HasSubstr("a.proto: " + error));
}

TEST(Plugin, RefusesWhatOurSchemasDoNotUseAndSaysWhere) {
  // The last cases clash only in the generated C++. Names are lowercased there, so aB and ab both
  // become ab, and Class becomes a keyword. A repeated f already brings an f_size accessor, and
  // every record has a descriptor function.
  const std::pair<const char*, const char*> cases[] = {
      {"message M { required int32 f = 1; }", "p.M.f: required int32"},
      {"message M { optional double f = 1; }", "p.M.f: optional double"},
      {"message M { repeated string f = 1; }", "p.M.f: repeated string"},
      {"message M { optional M f = 1; }", "p.M.f: optional message"},
      {"message M { optional E f = 1; } enum E { A = 0; }", "p.M.f: optional enum"},
      {"message M { map<int32, int32> f = 1; }", "p.M.f: a map"},
      {"message M { optional int32 f = 1 [default = 2]; }", "p.M.f: a default"},
      {"message M { optional string f = 1 [ctype = CORD]; }", "p.M.f: an option"},
      {"message M { optional string f = 1 [json_name = 'other']; }", "p.M.f: an option"},
      {"message M { oneof o { int32 f = 1; } }", "p.M.f: a oneof"},
      {"message M { message N {} }", "p.M.N: nesting"},
      {"message M { extensions 5 to 9; }", "p.M: an extension range"},
      {"import 'google/protobuf/any.proto';", "google/protobuf/any.proto: importing"},
      {"enum E { A = 0; }", "p.E: an enum"},
      {"message M { optional int32 Class = 1; }", "p.M.Class: the name \"class\""},
      {"message union {}", "p.union: the name \"union\""},
      {"message M { optional int32 descriptor = 1; }", "p.M.descriptor: a second use"},
      {"message M { optional int32 aB = 1; optional int32 ab = 2; }", "p.M.ab: a second use"},
      {"message M { repeated int32 f = 1; optional int32 f_size = 2; }",
       "p.M.f_size: a second use"},
  };
  for (const auto& [schema, error] : cases) expectRefusal(std::string(kPreamble) + schema, error);
  // These two bring their own first statements, as the refused part is the syntax or the package
  // itself. In the third the schema is acceptable and the lines file is at fault.
  expectRefusal("syntax = 'proto3'; package p;", "syntax: proto3");
  expectRefusal("syntax = 'proto2'; package p.qel;", "p.qel: a second use");
  expectRefusal(kPreamble, "lines: malformed line", "file a.proto a.pb");
}

// The 32 repeated fields push `late` to index 32, one past what a single 32-bit word of presence
// bits can cover. They are of a kind the plugin accepts, so the refusal must come from `late`.
TEST(Plugin, RefusesAFieldWhosePresenceReflectionWouldNotSwap) {
  std::string schema = std::string(kPreamble) + "message M {";
  for (int i = 1; i <= 32; ++i) {
    const std::string number = std::to_string(i);
    schema.append(" repeated M f").append(number).append(" = ").append(number).append(";");
  }
  expectRefusal(schema + " optional int32 late = 33; }", "p.M.late: declaring an optional field");
}

}  // namespace
}  // namespace qel::testing
