// Every name that we take from the protocol-buffers runtime's `internal` namespace. They change
// from release to release, so a move to another runtime starts here and stays in this folder.
#pragma once

#include <google/protobuf/arenastring.h>
#include <google/protobuf/generated_message_reflection.h>
#include <google/protobuf/message.h>
#include <google/protobuf/parse_context.h>
#include <google/protobuf/reflection_ops.h>
#include <google/protobuf/repeated_field.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format.h>

static_assert(GOOGLE_PROTOBUF_VERSION / 1000 == 3021, "needs the protocol-buffers runtime 3.21");

namespace qel::message {

namespace pb = google::protobuf;

// Storage that reflection understands.
using pb::internal::ArenaStringPtr;
using pb::internal::RepeatedPtrFieldBase;

// The wire format.
using pb::internal::ParseContext;
using pb::internal::ReadSize;
using pb::internal::ReadTag;
using pb::internal::UnalignedLoad;
using pb::internal::WireFormat;
using pb::internal::WireFormatLite;

// Registration and reflection.
using pb::internal::AddDescriptorsRunner;
using pb::internal::AssignDescriptors;
using pb::internal::DescriptorTable;
using pb::internal::MigrationSchema;
using pb::internal::OnShutdown;
using pb::internal::ReflectionOps;
using pb::internal::VerifyVersion;

// Fatal reports.
using pb::internal::LogFinisher;
using pb::internal::LogMessage;

}  // namespace qel::message
