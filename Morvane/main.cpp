#include "Lib.h"
#include "Morvane.h"
#include "Style.h"
#include "trelkStyle.h"

// Exit status: 0 when the work asked for was done (and for --info),
// 1 when the analysis stopped on an error, 2 for a wrong command line.
int main(int argc, char** argv)
{
  getTrelkStyle();
  PersonalStyle();

  if (argc == 2 && std::strcmp(argv[1], "--info") == 0) {
    std::cout << kBanner << std::endl;
    std::cout << "Some comments." << std::endl;
    std::cout << kBanner << std::endl;
    return 0;
  }

  if (argc == 1) return Morvane(nullptr) ? 0 : 1;
  if (argc == 2) return Morvane(argv[1]) ? 0 : 1;

  std::cout << "Error! Too many arguments given..." << std::endl;
  return 2;
}
