// TCutG: a named polygon kept in gROOT's specials, its area and centre, and its version 2
// streamer (the TGraph part, then the names of the two variables).
#include "TCutG.h"

#include "TBuffer.h"
#include "TList.h"
#include "TROOT.h"
#include "hist/GraphMembers.h"

template <>
struct rootlite::Members<TCutG> {
  static const MemberTable<TCutG>& Table() {
    static const MemberTable<TCutG> t = MemberTable<TCutG>()
                                            .Base<TGraph>("TGraph")
                                            .String("fVarX", &TCutG::fVarX)
                                            .String("fVarY", &TCutG::fVarY);
    return t;
  }
};

namespace {
// Version 2 is read here; others by the file's layout.
constexpr rootlite::VersionWindow kCutVersions{2, 2};
}  // namespace

TCutG::TCutG() : TGraph() {}

TCutG::TCutG(const char* name, Int_t n) : TGraph(n) {
  SetName(name);
  Register();
}

TCutG::TCutG(const char* name, Int_t n, const Float_t* x, const Float_t* y) : TGraph(n, x, y) {
  SetName(name);
  Register();
}

TCutG::TCutG(const char* name, Int_t n, const Double_t* x, const Double_t* y) : TGraph(n, x, y) {
  SetName(name);
  Register();
}

TCutG::~TCutG() {
  delete fObjectX;
  delete fObjectY;
  if (gROOT && gROOT->GetListOfSpecials()) gROOT->GetListOfSpecials()->Remove(this);
}

void TCutG::Register() {
  TList* specials = gROOT->GetListOfSpecials();
  if (!specials) return;
  // A cut of the same name goes, as in ROOT; its destructor takes it out of the list.
  if (TObject* old = specials->FindObject(GetName()))
    if (old != this) delete old;
  specials->Add(this);
}

// Stokes' theorem over the border, as ROOT sums it: the points are taken as a closed
// polygon whose last point repeats the first (no closing segment is added).
Double_t TCutG::Area() const {
  Double_t a = 0;
  for (Int_t i = 0; i + 1 < fNpoints; ++i) a += (fX[i] - fX[i + 1]) * (fY[i] + fY[i + 1]);
  return 0.5 * a;
}

void TCutG::Center(Double_t& cx, Double_t& cy) const {
  Double_t a = 0;
  cx = cy = 0;
  for (Int_t i = 0; i + 1 < fNpoints; ++i) {
    const Double_t t = 2 * fX[i] * fY[i] + fY[i] * fX[i + 1] + fX[i] * fY[i + 1] + 2 * fX[i + 1] * fY[i + 1];
    cx += (fX[i] - fX[i + 1]) * t;
    cy += (fY[i + 1] - fY[i]) * t;
    a += (fX[i] - fX[i + 1]) * (fY[i] + fY[i + 1]);
  }
  a *= 0.5;
  if (a == 0) return;
  cx /= 6 * a;
  cy /= 6 * a;
}

void TCutG::SetVarX(const char* varx) {
  fVarX = varx;
  delete fObjectX;
  fObjectX = nullptr;
}

void TCutG::SetVarY(const char* vary) {
  fVarY = vary;
  delete fObjectY;
  fObjectY = nullptr;
}

void TCutG::SetObjectX(TObject* obj) {
  delete fObjectX;
  fObjectX = obj;
}

void TCutG::SetObjectY(TObject* obj) {
  delete fObjectY;
  fObjectY = obj;
}

void TCutG::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kCutVersions.Contains(v)) {
      rootlite::ReadMemberWise(b, *this, "TCutG", v, s, c);
      if (TList* specials = gROOT->GetListOfSpecials())
        if (!specials->FindObject(this)) specials->Add(this);
      return;
    }
    TGraph::Streamer(b);
    b.ReadTString(fVarX);
    b.ReadTString(fVarY);
    b.CheckByteCount(s, c, "TCutG");
    // A cut read back is one histograms can name, as in ROOT.
    if (TList* specials = gROOT->GetListOfSpecials())
      if (!specials->FindObject(this)) specials->Add(this);
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TGraph::Streamer(b);
  b.WriteTString(fVarX);
  b.WriteTString(fVarY);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TCutG");
}
