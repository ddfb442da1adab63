#include "support/record_text.h"

#include <google/protobuf/text_format.h>

#include <vector>

#include "Codegen/message/element_stream.h"
#include "MetricFile.pb.h"
#include "MetricLog.pb.h"

namespace qel::support {
namespace {

namespace pb = google::protobuf;
using metrics::MetricFile;
using metrics::MetricLog;

constexpr int kLogsNumber = MetricFile::kMetriclogsFieldNumber;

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
  const std::string opening =
      MetricFile::descriptor()->FindFieldByNumber(kLogsNumber)->name() + " {\n";
  pb::TextFormat::Printer printer;
  printer.SetInitialIndentLevel(1);

  MetricFile file;
  MetricLog log;
  std::string text;
  const auto appendLog = [&] {
    // Not reused: the printer fills a string's whole capacity, however little it prints.
    std::string logText;
    printer.PrintToString(log, &logText);
    text.append(opening).append(logText).append("}\n");
  };
  if (!message::decodeElementByElement(input, file, kLogsNumber, log, appendLog)) return {};

  text += takeTextAfterLogs(file);
  text.insert(0, file.DebugString());
  return text;
}

}  // namespace qel::support
