// A shared library that is not linked to ours, so the loader is free to initialize it first.

#include "Tests/early_caller.h"

#include "MetricFile.pb.h"

namespace qel::testing {
namespace {

using namespace qel::metrics;

template <typename T>
void readUnset(const std::string& (T::*field)() const, EarlyUse& use) {
  use.unsetStrings.push_back((T().*field)().c_str());
  use.unsetStrings.push_back((T::default_instance().*field)().c_str());
}

EarlyUse useRecords() {
  EarlyUse use;
  use.ranFirst = MetricLog::default_instance_ == nullptr;

  MetricFile file;
  file.set_model("a");
  file.add_metriclogs()->add_kwipsentmessage()->set_guid("b");
  use.written = file.SerializeAsString();
  MetricFile copy;
  const bool decoded = copy.ParseFromString(use.written);

  // One from each schema file, because each file has an initializer of its own.
  readUnset(&MetricLog::deviceid, use);
  readUnset(&MetricFile::model, use);
  readUnset(&KwipSentMessage::guid, use);
  readUnset(&TelvoCallStarted::guid, use);
  readUnset(&AppUsageInfo::appbundleid, use);

  if (decoded) use.decodedText = copy.ShortDebugString();
  return use;
}

}  // namespace

const EarlyUse earlyUse = useRecords();

}  // namespace qel::testing
