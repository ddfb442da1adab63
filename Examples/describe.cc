// Prints the description of a stored metric file or metric log.

#include <iostream>
#include <string>

#include "support/description.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: describe FILE\n";
    return 2;
  }

  const std::string description = _QELgetDescriptionForFilename(argv[1]);
  if (description.empty()) {
    std::cerr << argv[1] << ": no description: the file is missing, empty or malformed\n";
    return 1;
  }
  return (std::cout << description).flush() ? 0 : 1;
}
