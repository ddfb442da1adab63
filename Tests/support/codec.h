// The ways into and out of a record, and an independent codec to judge them.
#pragma once

#include <google/protobuf/message.h>

#include <memory>
#include <string>

namespace qel::testing {

namespace pb = google::protobuf;

using MessagePtr = std::unique_ptr<pb::Message>;

// A new record of our own class for a type such as "qel.metrics.MetricLog".
MessagePtr newRecord(const std::string& fullName);

// A new DynamicMessage on the same descriptor.
MessagePtr newDynamic(const pb::Descriptor* type);

// Parses from a stream that hands out `bufferSize` bytes at a time.
bool parseFromStream(pb::Message& record, const std::string& bytes, int bufferSize);

// These size the record and write it. They throw if the writer emits any other number of bytes.
std::string writeToArray(const pb::Message& record);
std::string writeToStream(const pb::Message& record, int bufferSize);

}  // namespace qel::testing
