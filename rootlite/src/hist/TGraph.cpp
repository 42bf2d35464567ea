// TGraph: points, the internal axis histogram, drawing and streaming.
#include "TGraph.h"

#include "TF1.h"
#include "hist/CountedArray.h"
#include "hist/FunctionRegistry.h"
#include "hist/GraphMembers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "TBuffer.h"
#include "TH1F.h"
#include "TList.h"
#include "TVirtualPad.h"

TGraph::TGraph() : TNamed(), TAttLine(), TAttFill(0, 1000), TAttMarker() { Init(0); }

TGraph::TGraph(Int_t n) : TNamed("Graph", "Graph"), TAttLine(), TAttFill(0, 1000), TAttMarker() {
  Init(n);
  for (Int_t i = 0; i < fNpoints; ++i) fX[i] = fY[i] = 0;
}

TGraph::TGraph(Int_t n, const Int_t* x, const Int_t* y)
    : TNamed("Graph", "Graph"), TAttLine(), TAttFill(0, 1000), TAttMarker() {
  Init(x && y ? n : 0);
  for (Int_t i = 0; i < fNpoints; ++i) {
    fX[i] = x[i];
    fY[i] = y[i];
  }
}

TGraph::TGraph(Int_t n, const Float_t* x, const Float_t* y)
    : TNamed("Graph", "Graph"), TAttLine(), TAttFill(0, 1000), TAttMarker() {
  Init(x && y ? n : 0);
  for (Int_t i = 0; i < fNpoints; ++i) {
    fX[i] = x[i];
    fY[i] = y[i];
  }
}

TGraph::TGraph(Int_t n, const Double_t* x, const Double_t* y)
    : TNamed("Graph", "Graph"), TAttLine(), TAttFill(0, 1000), TAttMarker() {
  Init(x && y ? n : 0);
  for (Int_t i = 0; i < fNpoints; ++i) {
    fX[i] = x[i];
    fY[i] = y[i];
  }
}

void TGraph::Init(Int_t n) {
  SetBit(kClipFrame);
  fFunctions = new TList;
  fNpoints = n > 0 ? n : 0;
  fMaxSize = fNpoints;
  if (fNpoints > 0) {
    fX = new Double_t[fNpoints];
    fY = new Double_t[fNpoints];
  }
}

TGraph::~TGraph() {
  delete[] fX;
  delete[] fY;
  if (fFunctions) {
    while (TObject* obj = fFunctions->First()) {
      while (fFunctions->Remove(obj)) {
      }
      if (obj->IsOnHeap()) delete obj;  // a function on the stack is only let go
    }
    delete fFunctions;
    fFunctions = nullptr;
  }
  // Cleared before the delete: a histogram marked for clean-up reaches this graph again.
  TH1F* h = fHistogram;
  fHistogram = nullptr;
  delete h;
}

void TGraph::Reserve(Int_t n) {
  if (n <= fMaxSize) return;
  Double_t* x = new Double_t[n];
  Double_t* y = new Double_t[n];
  std::copy(fX, fX + fNpoints, x);
  std::copy(fY, fY + fNpoints, y);
  delete[] fX;
  delete[] fY;
  fX = x;
  fY = y;
  fMaxSize = n;
}

void TGraph::SetPoint(Int_t i, Double_t x, Double_t y) {
  if (i < 0) return;
  if (fHistogram) SetBit(kResetHisto);
  // Capacity doubles past the new size, as ROOT grows a graph.
  if (i >= fMaxSize) Reserve(2 * (i + 1));
  if (i >= fNpoints) {
    std::fill(fX + fNpoints, fX + i + 1, 0.0);
    std::fill(fY + fNpoints, fY + i + 1, 0.0);
    fNpoints = i + 1;
  }
  fX[i] = x;
  fY[i] = y;
  if (gPad) gPad->Modified();
}

Int_t TGraph::GetPoint(Int_t i, Double_t& x, Double_t& y) const {
  if (i < 0 || i >= fNpoints || !fX || !fY) return -1;
  x = fX[i];
  y = fY[i];
  return i;
}

void TGraph::ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const {
  if (fNpoints <= 0) {
    xmin = xmax = ymin = ymax = 0;
    return;
  }
  xmin = xmax = fX[0];
  ymin = ymax = fY[0];
  Double_t xminl = 0;  // smallest positive values, for logarithmic axes
  Double_t yminl = 0;
  for (Int_t i = 1; i < fNpoints; ++i) {
    if (fX[i] < xmin) xmin = fX[i];
    if (fX[i] > xmax) xmax = fX[i];
    if (fY[i] < ymin) ymin = fY[i];
    if (fY[i] > ymax) ymax = fY[i];
    if (ymin > 0 && (yminl == 0 || ymin < yminl)) yminl = ymin;
    if (xmin > 0 && (xminl == 0 || xmin < xminl)) xminl = xmin;
  }
  if (gPad && gPad->GetLogy() && yminl > 0) ymin = yminl;
  if (gPad && gPad->GetLogx() && xminl > 0) xmin = xminl;
}

void TGraph::SetTitle(const char* title) {
  fTitle = title;
  if (fHistogram) fHistogram->SetTitle(title);
}

void TGraph::SetName(const char* name) {
  fName = name;
  if (fHistogram) fHistogram->SetName(name);
}

void TGraph::SetNameTitle(const char* name, const char* title) {
  SetName(name);
  SetTitle(title);
}

TH1F* TGraph::GetHistogram() const {
  TH1F* previous = nullptr;
  if (fHistogram) {
    if (!TestBit(kResetHisto)) {
      // A histogram computed for linear axes may cut points on a logarithmic pad.
      if (gPad && gPad->GetLogx()) {
        Double_t x1, y1, x2, y2;
        ComputeRange(x1, y1, x2, y2);
        if (x1 <= 0 || fHistogram->GetXaxis()->GetXmin() != 0) return fHistogram;
      } else if (gPad && gPad->GetLogy()) {
        Double_t x1, y1, x2, y2;
        ComputeRange(x1, y1, x2, y2);
        if (y1 <= 0 || fHistogram->GetMinimum() != 0) return fHistogram;
      } else {
        return fHistogram;
      }
    } else {
      const_cast<TGraph*>(this)->ResetBit(kResetHisto);
    }
    previous = fHistogram;
  }

  Double_t rwxmin, rwymin, rwxmax, rwymax;
  ComputeRange(rwxmin, rwymin, rwxmax, rwymax);
  if (rwxmin == rwxmax) rwxmax += 1.;
  if (rwymin == rwymax) rwymax += 1.;
  // 10% margins, not crossing zero when the points do not.
  Double_t dx = 0.1 * (rwxmax - rwxmin);
  Double_t dy = 0.1 * (rwymax - rwymin);
  Double_t uxmin = rwxmin - dx;
  Double_t uxmax = rwxmax + dx;
  Double_t minimum = rwymin - dy;
  Double_t maximum = rwymax + dy;
  if (fMinimum != -1111) minimum = fMinimum;
  if (fMaximum != -1111) maximum = fMaximum;
  if (uxmin < 0 && rwxmin >= 0) uxmin = (gPad && gPad->GetLogx()) ? 0.9 * rwxmin : 0;
  if (uxmax > 0 && rwxmax <= 0) uxmax = (gPad && gPad->GetLogx()) ? 1.1 * rwxmax : 0;
  if (minimum < 0 && rwymin >= 0) minimum = 0.9 * rwymin;
  if (minimum <= 0 && gPad && gPad->GetLogy()) minimum = 0.001 * maximum;
  if (uxmin <= 0 && gPad && gPad->GetLogx()) uxmin = uxmax > 1000 ? 1 : 0.001 * uxmax;

  // At least as many channels as points, to allow zooming on the full range.
  Int_t npt = std::max(100, fNpoints);
  const char* gname = GetName();
  if (!gname[0]) gname = "Graph";
  // The histogram belongs to the graph, not to the current directory.
  const Bool_t addStatus = TH1::AddDirectoryStatus();
  TH1::AddDirectory(kFALSE);
  TH1F* h = new TH1F(gname, GetTitle(), npt, uxmin, uxmax);
  TH1::AddDirectory(addStatus);
  h->SetMinimum(minimum);
  h->SetBit(TH1::kNoStats);
  h->SetMaximum(maximum);
  h->GetYaxis()->SetLimits(minimum, maximum);
  if (previous) {
    h->GetXaxis()->ImportAttributes(previous->GetXaxis());
    h->GetYaxis()->ImportAttributes(previous->GetYaxis());
    delete previous;
  }
  h->Sumw2(kFALSE);
  fHistogram = h;
  return fHistogram;
}

void TGraph::RecursiveRemove(TObject* obj) {
  if (fFunctions && obj != fFunctions) fFunctions->RecursiveRemove(obj);
  if (obj == fHistogram) fHistogram = nullptr;
}

TAxis* TGraph::GetXaxis() const {
  TH1* h = GetHistogram();
  return h ? h->GetXaxis() : nullptr;
}

TAxis* TGraph::GetYaxis() const {
  TH1* h = GetHistogram();
  return h ? h->GetYaxis() : nullptr;
}

void TGraph::SetMaximum(Double_t maximum) {
  fMaximum = maximum;
  GetHistogram()->SetMaximum(maximum);
}

void TGraph::SetMinimum(Double_t minimum) {
  fMinimum = minimum;
  GetHistogram()->SetMinimum(minimum);
}

void TGraph::Print(Option_t*) const {
  for (Int_t i = 0; i < fNpoints; ++i) std::printf("x[%d]=%g, y[%d]=%g\n", i, fX[i], i, fY[i]);
}

void TGraph::Draw(Option_t* option) {
  TString opt = option;
  opt.ToLower();
  if (opt.Contains("same")) opt.ReplaceAll("same", "");
  // "*" draws a star at each point: marker 3 and option "p".
  Ssiz_t pos = opt.Index("*");
  if (pos != TString::kNPOS) {
    SetMarkerStyle(3);
    opt.Replace(pos, 1, "p");
  }
  // Without an option: axes, line and points when the pad has no frame yet.
  if (!option || !option[0]) {
    if (!gPad || !gPad->GetListOfPrimitives()->FindObject("TFrame")) opt = "alp";
  }
  if (gPad && opt.Contains("a")) gPad->Clear();
  AppendPad(opt.Data());
  if (gPad) gPad->IncrementPaletteColor(1, opt);
}


namespace {
// Version 4 is read here; others (ROOT 6.32 writes 5) by the file's layout.
constexpr rootlite::VersionWindow kTGraphVersions{4, 4};

// A counted array read by a layout: fNpoints values, those the record lacks zero.
void SetPoints(Double_t*& to, Int_t n, const rootlite::GenericMember& m) {
  delete[] to;
  to = n > 0 ? new Double_t[n]() : nullptr;
  for (Int_t i = 0; i < n && size_t(i) < m.Count(); ++i) to[i] = m.Number(size_t(i));
}
}  // namespace

const rootlite::MemberTable<TGraph>& rootlite::Members<TGraph>::Table() {
  static const MemberTable<TGraph> t =
      MemberTable<TGraph>()
          .Base<TNamed>("TNamed")
          .Base<TAttLine>("TAttLine")
          .Base<TAttFill>("TAttFill")
          .Base<TAttMarker>("TAttMarker")
          .Setter("fNpoints",
                  [](TGraph& g, GenericMember& m) {
                    const Double_t n = m.Number(0);
                    g.fNpoints = n > 0 && n < 2147483647.0 ? Int_t(n) : 0;
                    g.fMaxSize = g.fNpoints;
                  })
          .Setter("fX", [](TGraph& g, GenericMember& m) { SetPoints(g.fX, g.fNpoints, m); })
          .Setter("fY", [](TGraph& g, GenericMember& m) { SetPoints(g.fY, g.fNpoints, m); })
          .Setter("fFunctions",
                  [](TGraph& g, GenericMember& m) {
                    if (m.objects.size() != 1 || !m.owned[0]) return;
                    auto* list = dynamic_cast<TList*>(m.objects[0]);
                    if (!list) return;
                    if (g.fFunctions) g.fFunctions->Delete();
                    delete g.fFunctions;
                    g.fFunctions = list;
                    m.owned[0] = false;
                    // They belong to the graph, not to the functions found by name.
                    for (TObject* o : *list)
                      if (auto* f = dynamic_cast<TF1*>(o)) rootlite::UnregisterFunction(f);
                  })
          .Number("fMinimum", &TGraph::fMinimum)
          .Number("fMaximum", &TGraph::fMaximum);
  return t;
}

void TGraph::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    if (!kTGraphVersions.Contains(v)) {
      rootlite::ReadMemberWise(b, *this, "TGraph", v, s, c);
      // Points the layout did not give are there, at zero.
      if (fNpoints > 0 && !fX) fX = new Double_t[fNpoints]();
      if (fNpoints > 0 && !fY) fY = new Double_t[fNpoints]();
      if (!fFunctions) fFunctions = new TList;
      return;
    }
    TNamed::Streamer(b);
    TAttLine::Streamer(b);
    TAttFill::Streamer(b);
    TAttMarker::Streamer(b);
    b >> fNpoints;
    delete[] fX;
    delete[] fY;
    fX = rootlite::ReadCountedArray(b, fNpoints);
    fY = rootlite::ReadCountedArray(b, fNpoints);
    if (fNpoints < 0 || (fNpoints > 0 && (!fX || !fY))) {
      b.SetError("TGraph: inconsistent points");
      delete[] fX;
      delete[] fY;
      fX = fY = nullptr;
      fNpoints = 0;
    }
    fMaxSize = fNpoints;
    // The graph owns its functions and its histogram: each must be an object of its own.
    if (TList* list = b.ReadOwnedObject<TList>("TGraph: functions are not a list of its own")) {
      b.AdoptElements(list, "TGraph: a function belongs to another object");
      while (TObject* obj = fFunctions->First()) {
        while (fFunctions->Remove(obj)) {
        }
        delete obj;
      }
      delete fFunctions;
      fFunctions = list;
    }
    delete fHistogram;
    fHistogram = b.ReadOwnedObject<TH1F>("TGraph: histogram is not a TH1F of its own");
    if (fHistogram) fHistogram->SetDirectory(nullptr);
    b >> fMinimum;
    b >> fMaximum;
    b.CheckByteCount(s, c, "TGraph");
    return;
  }
  UInt_t c = b.WriteVersion(TGraph::Class_Version(), kTRUE);
  TNamed::Streamer(b);
  TAttLine::Streamer(b);
  TAttFill::Streamer(b);
  TAttMarker::Streamer(b);
  b << fNpoints;
  rootlite::WriteCountedArray(b, fX, fNpoints);
  rootlite::WriteCountedArray(b, fY, fNpoints);
  b.WriteObjectAny(fFunctions);
  b.WriteObjectAny(fHistogram);
  b << fMinimum;
  b << fMaximum;
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TGraph");
}
