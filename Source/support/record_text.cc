#include "support/record_text.h"

#include <google/protobuf/text_format.h>

#include <vector>

#include "Codegen/message/element_stream.h"
#include "Codegen/message/present_fields.h"
#include "MetricFile.pb.h"
#include "MetricLog.pb.h"

namespace qel::support {
namespace {

namespace pb = google::protobuf;
using metrics::MetricFile;
using metrics::MetricLog;

constexpr int kLogsNumber = MetricFile::kMetriclogsFieldNumber;

// Appends logs to a file's text as the runtime would print them. The runtime formats every value,
// but is not left to search a log's hundreds of empty lists for them.
//
// No string is printed into twice: the runtime fills its whole capacity, however little it prints.
class LogAppender {
 public:
  explicit LogAppender(std::string& text) : text_(text) {
    unknownPrinter_.SetInitialIndentLevel(1);
    elementPrinter_.SetInitialIndentLevel(2);
  }

  void append(const MetricLog& log) {
    text_.append(logsName_).append(" {\n");
    for (const pb::FieldDescriptor* field : message::PresentFields::of(log)) {
      const int count = field->is_repeated() ? log.GetReflection()->FieldSize(log, field) : 1;
      for (int i = 0; i < count; ++i) appendValue(log, *field, field->is_repeated() ? i : -1);
    }
    std::string unknown;
    unknownPrinter_.PrintUnknownFieldsToString(log.unknown_fields(), &unknown);
    text_.append(unknown).append("}\n");
  }

 private:
  void appendValue(const MetricLog& log, const pb::FieldDescriptor& field, int index) {
    std::string value;
    text_.append("  ").append(field.name());
    if (field.message_type() != nullptr) {
      elementPrinter_.PrintFieldValueToString(log, &field, index, &value);
      text_.append(" {\n").append(value).append("  }\n");
    } else {
      scalarPrinter_.PrintFieldValueToString(log, &field, index, &value);
      text_.append(": ").append(value).append("\n");
    }
  }

  std::string& text_;
  const std::string& logsName_ = MetricFile::descriptor()->FindFieldByNumber(kLogsNumber)->name();
  pb::TextFormat::Printer scalarPrinter_;
  pb::TextFormat::Printer unknownPrinter_;
  pb::TextFormat::Printer elementPrinter_;
};

// Takes out of `file` what the text format puts after the logs: the fields with higher numbers,
// should the schema gain any, and the unknown fields.
std::string takeTextAfterLogs(MetricFile& file) {
  std::vector<const pb::FieldDescriptor*> fields;
  file.GetReflection()->ListFields(file, &fields);
  std::erase_if(fields, [](const auto* field) { return field->number() < kLogsNumber; });

  MetricFile rest;
  file.GetReflection()->SwapFields(&file, &rest, fields);
  rest.mutable_unknown_fields()->Swap(file.mutable_unknown_fields());
  return rest.DebugString();
}

}  // namespace

std::string metricLogText(std::istream& input) {
  MetricLog log;
  return log.ParseFromIstream(&input) ? log.DebugString() : std::string();
}

std::string metricFileText(std::istream& input) {
  MetricFile file;
  MetricLog log;
  std::string text;
  LogAppender appender(text);
  const auto appendLog = [&] { appender.append(log); };
  if (!message::decodeElementByElement(input, file, kLogsNumber, log, appendLog)) return {};

  text += takeTextAfterLogs(file);
  text.insert(0, file.DebugString());
  return text;
}

}  // namespace qel::support
