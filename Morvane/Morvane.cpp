#include "Morvane.h"

#include <vector>

namespace {

const char* const kBanner = "**************************************************";

// Reads one row as the scan pattern "%*d%*c%f%*c%*f%*c" does: skip an
// integer, one character, a float (stored), one character, a skipped float and
// the character ending the row. Number conversions pass over leading white
// space; each character skip takes whatever stands there. The row counts as
// read only when every field up to the skipped float matched; the final
// character may be missing at the end of the file.
bool ReadPedestalRow(FILE* table, Float_t& value)
{
  Float_t pedestal = 0;
  int consumed = -1;
  if (std::fscanf(table, "%*d%*c%f%*c%*f%n", &pedestal, &consumed) != 1 || consumed < 0)
    return false;
  std::fgetc(table);
  value = pedestal;
  return true;
}

void CloseTables(const std::vector<FILE*>& tables)
{
  for (FILE* table : tables)
    if (table) std::fclose(table);
}

} // namespace

bool ReadPedestalTables(int nTables, const TString* paths, Float_t* const* values)
{
  std::vector<FILE*> tables(nTables > 0 ? nTables : 0, nullptr);
  for (int t = 0; t < nTables; ++t) {
    tables[t] = std::fopen(paths[t].Data(), "r");
    if (!tables[t]) {
      std::cout << "Error! Cannot open pedestal table " << paths[t] << std::endl;
      CloseTables(tables);
      return false;
    }
  }

  for (int iChannel = 0; iChannel < N; ++iChannel) {
    for (int t = 0; t < nTables; ++t) {
      if (!ReadPedestalRow(tables[t], values[t][iChannel])) {
        std::cout << "Error! Pedestal table " << paths[t] << ": row " << iChannel + 1
                  << " of " << N << " could not be read" << std::endl;
        CloseTables(tables);
        return false;
      }
    }
  }

  CloseTables(tables);
  return true;
}

bool Morvane(char* externalPath)
{
  std::cout << kBanner << std::endl;
  std::cout << "Checking baseline shift between pedestal run mode and laser run mode..." << std::endl;
  std::cout << kBanner << std::endl;

  const TString baseDirectory =
      TString(gSystem->HomeDirectory()) + "/TestStand/AnalysisResults/Tavo410/Morvane";

  TString analysis = baseDirectory;
  if (externalPath) analysis = analysis + "/" + externalPath;
  const TString figures = analysis + "/Figures";

  // Created by system call with the path whole, so no character of the folder
  // argument means anything beyond the path. A failure shows later, when the
  // output file cannot be created.
  gSystem->mkdir(analysis.Data(), kTRUE);
  std::cout << "Setting output to: mkdir -p " << analysis << std::endl;
  gSystem->mkdir(figures.Data());
  std::cout << "Setting figures to: mkdir " << figures << std::endl;

  TString path_to_figures = figures;
  std::cout << path_to_figures << std::endl;

  // The tables always come from the base directory; the extra folder moves the output only.
  const TString inputPed1Filename = baseDirectory + "/Valdry-20141113-ped.dat";
  const TString inputPed2Filename = baseDirectory + "/Valdry-20141113-2-ped.dat";
  const TString inputLas1Filename = baseDirectory + "/Valdry-20141113-laserOffSensor-las.dat";
  const TString inputLas2Filename = baseDirectory + "/Valdry-20141113-2-laserOffSensor-las.dat";
  std::cout << "First pedestal run: " << inputPed1Filename << std::endl;
  std::cout << "Second pedestal run: " << inputPed2Filename << std::endl;
  std::cout << "First laser run: " << inputLas1Filename << std::endl;
  std::cout << "Second laser run: " << inputLas2Filename << std::endl;

  Float_t ped1[N] = {};
  Float_t ped2[N] = {};
  Float_t las1[N] = {};
  Float_t las2[N] = {};
  const TString tablePaths[4] = {inputPed1Filename, inputPed2Filename, inputLas1Filename,
                                 inputLas2Filename};
  Float_t* const tableValues[4] = {ped1, ped2, las1, las2};
  if (!ReadPedestalTables(4, tablePaths, tableValues)) return false;

  return true;
}
