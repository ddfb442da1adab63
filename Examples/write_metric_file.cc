// Fills a metric file through the typed classes, and writes it.

#include <fstream>
#include <iostream>

#include "Kwip/Kwip.pb.h"
#include "MetricFile.pb.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: write_metric_file FILE\n";
    return 2;
  }

  qel::metrics::MetricFile file;
  file.set_serialnumber("SN-0042");
  file.set_model("Handset 3");

  qel::metrics::MetricLog* log = file.add_metriclogs();
  log->set_triggertime(1700000000000);

  qel::metrics::KwipSentMessage* sent = log->add_kwipsentmessage();
  sent->set_guid("7f3a");
  sent->set_sendduration(180);

  // A type whose fields this library does not know carries them by number.
  log->add_wifipowerstate()->mutable_unknown_fields()->AddVarint(2, 1);

  std::ofstream output(argv[1], std::ios::binary);
  if (!file.SerializeToOstream(&output) || !output.flush()) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
}
