// How a user of the stock classes would describe a metric file: parse it whole, then print it.

#include <fstream>

#include "MetricFile.pb.h"
#include "support/description.h"

std::string _QELgetDescriptionForFilename(const char* path) {
  std::ifstream input(path, std::ios::binary);
  qel::metrics::MetricFile file;
  return file.ParseFromIstream(&input) ? file.DebugString() : std::string();
}
