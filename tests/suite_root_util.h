// Helpers of the suite tests that read back what the programs and the toolkit
// wrote: the keys of a ROOT file in order, the drawn primitives of a stored
// canvas and the lines of a pave.
#ifndef SUITE_TESTS_SUITE_ROOT_UTIL_H
#define SUITE_TESTS_SUITE_ROOT_UTIL_H

#include <string>
#include <utility>
#include <vector>

#include "TCanvas.h"
#include "TFile.h"
#include "TFrame.h"
#include "TKey.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TPaveText.h"
#include "TText.h"

namespace suite_test {

// The names of the top-level keys of a ROOT file, in the order of its keys
// list; empty when the file does not open.
inline std::vector<std::string> KeyNames(const std::string& path)
{
  std::vector<std::string> names;
  TFile* f = TFile::Open(path.c_str());
  if (!f) return names;
  TIter next(f->GetListOfKeys());
  while (TObject* key = next()) names.emplace_back(key->GetName());
  f->Close();
  delete f;
  return names;
}

// (class name, object name, draw option) of each primitive of a pad, leaving
// out what painting adds (the frame and the pad title).
inline std::vector<std::vector<std::string>> Primitives(const TPad* pad)
{
  std::vector<std::vector<std::string>> out;
  TIter next(pad->GetListOfPrimitives());
  while (TObject* obj = next()) {
    if (dynamic_cast<TFrame*>(obj)) continue;
    if (std::string(obj->GetName()) == "title" && dynamic_cast<TPaveText*>(obj)) continue;
    out.push_back({obj->ClassName(), obj->GetName(), next.GetOption()});
  }
  return out;
}

// Deletes a canvas read from a file. Objects that only its legends' entries point at (a
// shared legend names histograms of another canvas) were read in full inside those entries,
// which own and delete them.
inline void DeleteReadCanvas(TCanvas* canvas)
{
  delete canvas;
}

inline std::vector<std::string> PaveLines(const TPaveText* pave)
{
  std::vector<std::string> lines;
  TIter next(pave->GetListOfLines());
  while (TObject* line = next()) lines.emplace_back(line->GetTitle());
  return lines;
}

} // namespace suite_test

#endif
