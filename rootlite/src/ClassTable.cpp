// The classes rootlite can make from a class name found in a file (class tags, keys).
// Listing them here, by hand, also makes sure every streamer is linked into every program.
#include "ClassTable.h"
#include "meta/ClassLayouts.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "TBasket.h"
#include "TBranch.h"
#include "TBranchElement.h"
#include "TBuffer.h"
#include "TGraph.h"
#include "TMultiGraph.h"
#include "TRandom1.h"
#include "TRandom2.h"
#include "TRandom3.h"
#include "TGraph2D.h"
#include "TGraph2DErrors.h"
#include "TGraphPolar.h"
#include "THStack.h"
#include "TGraphAsymmErrors.h"
#include "TGraphBentErrors.h"
#include "TCutG.h"
#include "TStatistic.h"
#include "TGraphMultiErrors.h"
#include "TGraphErrors.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH1I.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TKey.h"
#include "TCanvas.h"
#include "TFrame.h"
#include "TAxisModLab.h"
#include "TGaxis.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TArc.h"
#include "TArrow.h"
#include "TEllipse.h"
#include "TLine.h"
#include "TPaveLabel.h"
#include "TPolyLine.h"
#include "TMarker.h"
#include "TPaveStats.h"
#include "TF1.h"
#include "TF2.h"
#include "TFormula.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TProfile3D.h"
#include "TH3.h"
#include "TLorentzVector.h"
#include "TVector3.h"
#include "TBranchClones.h"
#include "TBranchObject.h"
#include "TBranchRef.h"
#include "TBranchSTL.h"
#include "TLeafB.h"
#include "TLeafC.h"
#include "TLeafD.h"
#include "TLeafD32.h"
#include "TLeafElement.h"
#include "TLeafF.h"
#include "TLeafF16.h"
#include "TLeafG.h"
#include "TLeafI.h"
#include "TLeafL.h"
#include "TLeafO.h"
#include "TLeafObject.h"
#include "TLeafS.h"
#include "TList.h"
#include "TNamed.h"
#include "ROOT/RNTuple.hxx"
#include "TObjArray.h"
#include "TNtuple.h"
#include "TNtupleD.h"
#include "TObjString.h"
#include "TStreamerElement.h"
#include "TStreamerInfo.h"
#include "TFile.h"
#include "core/LayoutSource.h"
#include "graf/PadHooks.h"
#include "meta/GenericObject.h"

using rootlite::GenericObject;
using rootlite::LayoutSource;

namespace {

struct Entry {
  const char* name;
  TObject* (*make)();
};

template <class T>
TObject* Make() {
  return new T();
}

// A canvas made for reading is neither listed nor made current.
TObject* MakeCanvasForReading() { return new TCanvas(kFALSE); }

const Entry kClasses[] = {
    {"TObject", &Make<TObject>},
    {"TNamed", &Make<TNamed>},
    {"TList", &Make<TList>},
    {"THashList", &Make<THashList>},
    {"TObjArray", &Make<TObjArray>},
    {"TObjString", &Make<TObjString>},
    {"TAxis", &Make<TAxis>},
    {"TH1F", &Make<TH1F>},
    {"TH1D", &Make<TH1D>},
    {"TH1I", &Make<TH1I>},
    {"TH2F", &Make<TH2F>},
    {"TH2D", &Make<TH2D>},
    {"TGraph", &Make<TGraph>},
    {"TGraphErrors", &Make<TGraphErrors>},
    {"TMultiGraph", &Make<TMultiGraph>},
    {"TGraph2D", &Make<TGraph2D>},
    {"TGraph2DErrors", &Make<TGraph2DErrors>},
    {"TGraphPolar", &Make<TGraphPolar>},
    {"TRandom", &Make<TRandom>},
    {"TRandom1", &Make<TRandom1>},
    {"TRandom2", &Make<TRandom2>},
    {"TRandom3", &Make<TRandom3>},
    {"THStack", &Make<THStack>},
    {"TGraphAsymmErrors", &Make<TGraphAsymmErrors>},
    {"TGraphBentErrors", &Make<TGraphBentErrors>},
    {"TCutG", &Make<TCutG>},
    {"TStatistic", &Make<TStatistic>},
    {"TGraphMultiErrors", &Make<TGraphMultiErrors>},
    {"TF1", &Make<TF1>},
    {"TF2", &Make<TF2>},
    {"TFormula", &Make<TFormula>},
    {"TProfile", &Make<TProfile>},
    {"TProfile2D", &Make<TProfile2D>},
    {"TProfile3D", &Make<TProfile3D>},
    {"TH3F", &Make<TH3F>},
    {"TH3D", &Make<TH3D>},
    {"TH3I", &Make<TH3I>},
    {"TVector3", &Make<TVector3>},
    {"TLorentzVector", &Make<TLorentzVector>},
    {"TCanvas", &MakeCanvasForReading},
    {"TPad", &Make<TPad>},
    {"TFrame", &Make<TFrame>},
    {"TWbox", &Make<TWbox>},
    {"TBox", &Make<TBox>},
    {"TLine", &Make<TLine>},
    {"TMarker", &Make<TMarker>},
    {"TArrow", &Make<TArrow>},
    {"TEllipse", &Make<TEllipse>},
    {"TArc", &Make<TArc>},
    {"TPolyLine", &Make<TPolyLine>},
    {"TPaveLabel", &Make<TPaveLabel>},
    {"TGaxis", &Make<TGaxis>},
    {"TAxisModLab", &Make<TAxisModLab>},
    {"TPave", &Make<TPave>},
    {"TPaveText", &Make<TPaveText>},
    {"TPaveStats", &Make<TPaveStats>},
    {"TLegend", &Make<TLegend>},
    {"TLegendEntry", &Make<TLegendEntry>},
    {"TText", &Make<TText>},
    {"TLatex", &Make<TLatex>},
    {"TTree", &Make<TTree>},
    {"TNtuple", &Make<TNtuple>},
    {"TNtupleD", &Make<TNtupleD>},
    {"TBranch", &Make<TBranch>},
    {"TBranchElement", &Make<TBranchElement>},
    {"TBranchObject", &Make<TBranchObject>},
    {"TBranchClones", &Make<TBranchClones>},
    {"TBranchSTL", &Make<TBranchSTL>},
    {"TBranchRef", &Make<TBranchRef>},
    {"TLeafO", &Make<TLeafO>},
    {"TLeafB", &Make<TLeafB>},
    {"TLeafS", &Make<TLeafS>},
    {"TLeafI", &Make<TLeafI>},
    {"TLeafL", &Make<TLeafL>},
    {"TLeafG", &Make<TLeafG>},
    {"TLeafF", &Make<TLeafF>},
    {"TLeafD", &Make<TLeafD>},
    {"TLeafF16", &Make<TLeafF16>},
    {"TLeafD32", &Make<TLeafD32>},
    {"TLeafC", &Make<TLeafC>},
    {"TLeafObject", &Make<TLeafObject>},
    {"TLeafElement", &Make<TLeafElement>},
    {"TBasket", &Make<TBasket>},
    {"TStreamerInfo", &Make<TStreamerInfo>},
    {"TStreamerBase", &Make<TStreamerBase>},
    {"TStreamerBasicType", &Make<TStreamerBasicType>},
    {"TStreamerBasicPointer", &Make<TStreamerBasicPointer>},
    {"TStreamerLoop", &Make<TStreamerLoop>},
    {"TStreamerObject", &Make<TStreamerObject>},
    {"TStreamerObjectPointer", &Make<TStreamerObjectPointer>},
    {"TStreamerObjectAny", &Make<TStreamerObjectAny>},
    {"TStreamerObjectAnyPointer", &Make<TStreamerObjectAnyPointer>},
    {"TStreamerString", &Make<TStreamerString>},
    {"TStreamerSTL", &Make<TStreamerSTL>},
    {"TStreamerSTLstring", &Make<TStreamerSTLstring>},
    {"ROOT::RNTuple", &Make<ROOT::RNTuple>},
};

}  // namespace

TObject* rootlite::NewObjectOfClass(const char* className, const LayoutSource* layouts,
                                   Bool_t* generic) {
  if (generic) *generic = kFALSE;
  if (!className) return nullptr;
  for (const Entry& e : kClasses)
    if (std::strcmp(e.name, className) == 0) return e.make();
  // Classes ROOT streams by hand that generic objects read by those rules, declared or not.
  if (rootlite::IsReadByHandAsGeneric(className)) {
    if (generic) *generic = kTRUE;
    return new GenericObject(className);
  }
  // A record of rootlite's own with no C++ class reads by its entry when the buffer
  // declares no layout (a copy streamed in memory).
  const bool ownRecord = rootlite::OwnRecordLayout(className, -1) != nullptr;
  if (!ownRecord && (!layouts || !layouts->DeclaresClass(className))) return nullptr;
  if (generic) *generic = kTRUE;
  return new GenericObject(className);
}

std::vector<std::string> rootlite::ClassesMadeByName() {
  std::vector<std::string> names;
  for (const Entry& e : kClasses) names.emplace_back(e.name);
  return names;
}

// Classes that ROOT attaches to the directory they are read into (histograms, trees) belong
// here, each calling its own SetDirectory.
Bool_t rootlite::AttachToDirectory(TObject* obj, TDirectory* dir) {
  if (auto* tree = dynamic_cast<TTree*>(obj)) {
    tree->SetDirectory(dir);
    return kTRUE;
  }
  if (auto* h = dynamic_cast<TH1*>(obj)) {
    h->DirectoryAutoAdd(dir);
    return h->GetDirectory() == dir && dir != nullptr;
  }
  return kFALSE;
}

// ---------------------------------------------------------------- what pads ask of hist and io

namespace {

TH1F* DrawFrameHistogram(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax,
                         const char* title, Bool_t logx) {
  constexpr Int_t kBins = 1000;
  TH1F* frame = nullptr;
  if (logx) {
    // Bins of equal width in log x keep their precision when the axis is zoomed.
    std::vector<Double_t> edges(kBins + 1);
    const Double_t lmin = std::log(xmin), step = (std::log(xmax) - lmin) / kBins;
    edges[0] = xmin;
    for (Int_t i = 1; i <= kBins; ++i) edges[i] = std::exp(lmin + i * step);
    frame = new TH1F("hframe", title, kBins, edges.data());
  } else {
    frame = new TH1F("hframe", title, kBins, xmin, xmax);
  }
  frame->SetBit(TH1::kNoStats);
  frame->SetBit(TObject::kCanDelete);
  frame->SetMinimum(ymin);
  frame->SetMaximum(ymax);
  frame->GetYaxis()->SetLimits(ymin, ymax);
  frame->SetDirectory(nullptr);
  frame->Draw(" ");
  return frame;
}

TObject* AxisHistogram(TObject* obj) {
  if (auto* h = dynamic_cast<TH1*>(obj)) return h;
  if (auto* mg = dynamic_cast<TMultiGraph*>(obj)) return mg->GetHistogram();
  if (auto* g = dynamic_cast<TGraph*>(obj)) return g->GetHistogram();
  return nullptr;
}

bool IsHistogram(const TObject* obj) { return dynamic_cast<const TH1*>(obj) != nullptr; }

bool MembersOf(TObject* obj, std::vector<TObject*>& members) {
  auto* mg = dynamic_cast<TMultiGraph*>(obj);
  if (!mg) return false;
  if (TList* graphs = mg->GetListOfGraphs())
    for (TObject* g : *graphs) members.push_back(g);
  return true;
}

void FunctionsOf(TObject* obj, std::vector<TObject*>& functions) {
  TList* list = nullptr;
  if (auto* h = dynamic_cast<TH1*>(obj)) list = h->GetListOfFunctions();
  else if (auto* g = dynamic_cast<TGraph*>(obj)) list = g->GetListOfFunctions();
  else if (auto* mg = dynamic_cast<TMultiGraph*>(obj)) list = mg->GetListOfFunctions();
  if (list)
    for (TObject* f : *list) functions.push_back(f);
}

bool SaveToRootFile(const TObject& obj, const char* path) {
  TDirectory* save = gDirectory;
  bool ok = false;
  {
    TFile f(path, "RECREATE");
    if (!f.IsZombie()) {
      ok = obj.Write() > 0;
      f.Close();
      ok = ok && !f.TestBit(TFile::kWriteError);
    }
  }
  if (save) save->cd();
  return ok;
}

bool InstallPadHooks() {
  rootlite::PadHooks& hooks = rootlite::GetPadHooks();
  hooks.drawFrame = &DrawFrameHistogram;
  hooks.axisHistogram = &AxisHistogram;
  hooks.isHistogram = &IsHistogram;
  hooks.membersOf = &MembersOf;
  hooks.functionsOf = &FunctionsOf;
  hooks.saveToRootFile = &SaveToRootFile;
  return true;
}

// The table is linked into every program that streams (TBuffer makes objects through it), so
// the hooks are in place wherever pads are.
[[maybe_unused]] const bool kPadHooksInstalled = InstallPadHooks();

}  // namespace
