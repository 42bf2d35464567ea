#include "Lib.h"
#include "Style.h"
#include "Tessily.h"
#include "trelkStyle.h"

namespace {

void PrintUsage()
{
  std::cout << kBanner << std::endl;
  std::cout << "Error! Type of sensor or filename missing..." << std::endl;
  std::cout << "Please use the following format:" << std::endl;
  std::cout << "./Tessily [1] [2] [3]" << std::endl;
  std::cout << "with:" << std::endl;
  std::cout << "[1] = Type of sensor (Tavo410, ...);" << std::endl;
  std::cout << "[2] = Filename, excluding the bias voltage value and the run type;" << std::endl;
  std::cout << "[3] = Additional folder, optional." << std::endl;
  std::cout << "Type ./Tessily --info for more information." << std::endl;
  std::cout << kBanner << std::endl;
}

} // namespace

// Exit status: 0 when the work asked for was done (and for --info),
// 1 when the analysis stopped or left runs out on an error, 2 for a wrong
// command line.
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

  if (argc < 3) {
    PrintUsage();
    return 2;
  }

  std::cout << "Type of sensor: " << argv[1] << std::endl;
  std::cout << "Filename: " << argv[2] << std::endl;
  if (argc == 3) return Tessily(argv[1], argv[2], nullptr) ? 0 : 1;
  if (argc == 4) return Tessily(argv[1], argv[2], argv[3]) ? 0 : 1;
  std::cout << "Error! Too many arguments given..." << std::endl;
  return 2;
}
