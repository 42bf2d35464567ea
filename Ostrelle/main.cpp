#include "Lib.h"
#include "Ostrelle.h"
#include "Style.h"
#include "trelkStyle.h"

namespace {

void PrintUsage()
{
  std::cout << kBanner << std::endl;
  std::cout << "Error! Input file missing..." << std::endl;
  std::cout << "Please use the following format:" << std::endl;
  std::cout << "./Ostrelle [1] [2]" << std::endl;
  std::cout << "with:" << std::endl;
  std::cout << "[1] = Input text file, complete path;" << std::endl;
  std::cout << "[2] = Additional folder, optional." << std::endl;
  std::cout << "Type ./Ostrelle --info for more information." << std::endl;
  std::cout << kBanner << std::endl;
}

} // namespace

// Exit status: 0 when the work asked for was done (and for --info),
// 2 for a wrong command line.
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

  if (argc < 2) {
    PrintUsage();
    return 2;
  }

  std::cout << "File to process: " << argv[1] << std::endl;
  if (argc == 2) {
    Ostrelle(argv[1], nullptr);
  } else if (argc == 3) {
    Ostrelle(argv[1], argv[2]);
  } else {
    std::cout << "Error! Too many arguments given..." << std::endl;
    return 2;
  }
  return 0;
}
