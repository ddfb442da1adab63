#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <random>
#include <string>

namespace qel::testing {

// Fills records of any class through reflection, the same way on every run. Numbers take every
// width, and strings are up to 36 bytes of ASCII.
class RecordMaker {
 public:
  using Message = google::protobuf::Message;
  using Field = google::protobuf::FieldDescriptor;

  explicit RecordMaker(std::uint64_t seed) : random_(seed) {}

  // Gives every field a value. A record without fields gets unknown ones.
  void fill(Message& record);

  // The same for about half of the fields, with unknown fields as well.
  void fillSome(Message& record);

  // A MetricLog's header and one to three metrics, as many of our own types as of sibling types.
  void fillSparseLog(Message& log);

  // A MetricLog's header and every metric of our own types.
  void fillDenseLog(Message& log);

  // A MetricFile's identity and `logCount` sparse logs.
  void fillFile(Message& file, int logCount);

 private:
  // A list of messages gets one to three filled elements, a list of numbers one to eight values.
  void fillField(Message& record, const Field& field);
  void addValue(Message& record, const Field& field);
  void fillAllButMessages(Message& record);
  void addUnknownFields(Message& record, int firstNumber);

  int between(int lowest, int highest);
  std::uint64_t number(int maxBits);
  std::string text();

  std::mt19937_64 random_;
};

}  // namespace qel::testing
