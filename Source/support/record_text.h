// The text format of the one record that a stream holds; empty if any of it fails to decode.
#pragma once

#include <istream>
#include <string>

namespace qel::support {

std::string metricLogText(std::istream& input);

// Holds one log at a time: an empty log is 2 bytes in the file, but about 15 KB as an object.
std::string metricFileText(std::istream& input);

}  // namespace qel::support
