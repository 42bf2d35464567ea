// TGraph2D and TGraph2DErrors: the points, their Delaunay interpolation onto a histogram,
// projections, fits, and their streamers.
#include "TGraph2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "TBuffer.h"
#include "TDirectory.h"
#include "TF2.h"
#include "TGraph2DErrors.h"
#include "TH2.h"
#include "TList.h"
#include "TVirtualPad.h"
#include "core/DirectoryDetach.h"
#include "hist/CountedArray.h"
#include "hist/Delaunay.h"
#include "hist/FitSupport.h"

namespace {

// Gives the array constructors one way to store points as doubles. A null array yields n zeros and
// a negative n an empty vector; otherwise a must hold at least n values.
template <class T>
std::vector<Double_t> ToDoubles(Int_t n, const T* a) {
  std::vector<Double_t> v(size_t(std::max(0, n)), 0.0);
  if (a)
    for (Int_t i = 0; i < n; ++i) v[size_t(i)] = Double_t(a[i]);
  return v;
}

// An empty graph answers 0, because min_element on an empty range returns the end iterator, which
// must not be dereferenced. Only the first n values are searched, so v must hold at least that
// many.
double MinOf(const std::vector<Double_t>& v, Int_t n) {
  return n > 0 ? *std::min_element(v.begin(), v.begin() + n) : 0;
}
double MaxOf(const std::vector<Double_t>& v, Int_t n) {
  return n > 0 ? *std::max_element(v.begin(), v.begin() + n) : 0;
}

}  // namespace

TGraph2D::TGraph2D() : fFunctions(new TList) {}

// The default constructor runs first and makes the function list; Set then creates n points at
// zero, or none when n is negative.
TGraph2D::TGraph2D(Int_t n) : TGraph2D() { Set(n); }

TGraph2D::TGraph2D(Int_t n, const Int_t* x, const Int_t* y, const Int_t* z) : TGraph2D() {
  // The count is clamped before the vectors are built from it, so all four agree: n = -2 gives no
  // points and three empty vectors.
  fNpoints = std::max(0, n);
  fX = ToDoubles(fNpoints, x);
  fY = ToDoubles(fNpoints, y);
  fZ = ToDoubles(fNpoints, z);
}

TGraph2D::TGraph2D(Int_t n, const Float_t* x, const Float_t* y, const Float_t* z) : TGraph2D() {
  fNpoints = std::max(0, n);
  fX = ToDoubles(fNpoints, x);
  fY = ToDoubles(fNpoints, y);
  fZ = ToDoubles(fNpoints, z);
}

TGraph2D::TGraph2D(Int_t n, const Double_t* x, const Double_t* y, const Double_t* z) : TGraph2D() {
  fNpoints = std::max(0, n);
  fX = ToDoubles(fNpoints, x);
  fY = ToDoubles(fNpoints, y);
  fZ = ToDoubles(fNpoints, z);
}

TGraph2D::TGraph2D(const char* name, const char* title, Int_t n, const Double_t* x, const Double_t* y,
                   const Double_t* z)
    : TGraph2D(n, x, y, z) {
  SetName(name);
  SetTitle(title);
}

TGraph2D::~TGraph2D() {
  // The directory must forget the graph before it is gone, or it would keep a dangling pointer.
  if (fDirectory) fDirectory->Remove(this);
  // Delete destroys the functions held by the list; the list object itself is freed separately
  // afterwards.
  if (fFunctions) fFunctions->Delete();
  delete fFunctions;
  delete fHistogram;
}

namespace {
// A graph whose directory goes away without deleting it keeps no pointer to it.
bool DetachGraph2D(TObject* obj, TDirectory* dir) {
  auto* g = dynamic_cast<TGraph2D*>(obj);
  // Objects of other types and graphs that belong to a different directory are left untouched and
  // answered with false.
  if (!g || g->GetDirectory() != dir) return false;
  g->SetDirectory(nullptr);
  return true;
}
// Initialising this constant is what registers the callback, during static initialisation. Its
// value is not read here, hence the maybe_unused.
[[maybe_unused]] const bool kGraph2DDetacherAdded = rootlite::AddDirectoryDetacher(&DetachGraph2D);
}  // namespace

// Keeps fDirectory and the directory's own list in step: the graph leaves the old list before it
// joins the new one. Setting the same directory again returns early, so the graph is not appended
// twice, and null only detaches it.
void TGraph2D::SetDirectory(TDirectory* dir) {
  if (fDirectory == dir) return;
  if (fDirectory) fDirectory->Remove(this);
  fDirectory = dir;
  if (fDirectory) fDirectory->Append(this);
}

// Drops what was computed from the points, so that the next Interpolate or GetHistogram builds it
// afresh. A histogram marked by fUserHisto stays. Otherwise, pointers obtained earlier from
// GetHistogram or the axis getters are no longer valid after this call.
void TGraph2D::Modified() {
  fDelaunay.reset();
  if (!fUserHisto) {
    delete fHistogram;
    fHistogram = nullptr;
  }
}

// Resizes either way: leading points keep their values, added ones are zero, and surplus ones are
// dropped. It does not touch fNpoints, and n must not be negative, since the cast to size_t would
// turn it into a huge size. Set takes care of both.
void TGraph2D::Grow(Int_t n) {
  fX.resize(size_t(n), 0.0);
  fY.resize(size_t(n), 0.0);
  fZ.resize(size_t(n), 0.0);
}

void TGraph2D::Set(Int_t n) {
  if (n < 0) n = 0;
  // The arrays are resized before the count changes, so if an allocation throws while growing,
  // fNpoints still describes points that exist.
  Grow(n);
  fNpoints = n;
  Modified();
}

void TGraph2D::SetPoint(Int_t i, Double_t x, Double_t y, Double_t z) {
  if (i < 0) return;
  // Writing past the end extends the graph, and the gap is filled with zero points: index 5 in a
  // graph of 3 calls Set(6), leaving points 3 and 4 at (0, 0, 0).
  if (i >= fNpoints) Set(i + 1);
  fX[size_t(i)] = x;
  fY[size_t(i)] = y;
  fZ[size_t(i)] = z;
  Modified();
}

Int_t TGraph2D::GetPoint(Int_t i, Double_t& x, Double_t& y, Double_t& z) const {
  // On a bad index x, y and z keep the caller's values, so the -1 has to be checked before they
  // are used.
  if (i < 0 || i >= fNpoints) return -1;
  x = fX[size_t(i)];
  y = fY[size_t(i)];
  z = fZ[size_t(i)];
  return i;
}

Double_t TGraph2D::GetXmin() const { return MinOf(fX, fNpoints); }
Double_t TGraph2D::GetXmax() const { return MaxOf(fX, fNpoints); }
Double_t TGraph2D::GetYmin() const { return MinOf(fY, fNpoints); }
Double_t TGraph2D::GetYmax() const { return MaxOf(fY, fNpoints); }
Double_t TGraph2D::GetZmin() const { return MinOf(fZ, fNpoints); }
Double_t TGraph2D::GetZmax() const { return MaxOf(fZ, fNpoints); }

// Clamps to the nearest limit, both limits being accepted: 3 becomes 4, 501 becomes 500, and 4 and
// 500 pass unchanged. The binning belongs to the cached histogram, so Modified has to discard it.
void TGraph2D::SetNpx(Int_t npx) {
  if (npx < 4) {
    Warning("SetNpx", "Number of points must be >4 && < 500, fNpx set to 4");
    npx = 4;
  } else if (npx > 500) {
    Warning("SetNpx", "Number of points must be >4 && < 500, fNpx set to 500");
    npx = 500;
  }
  fNpx = npx;
  Modified();
}

void TGraph2D::SetNpy(Int_t npy) {
  if (npy < 4) {
    Warning("SetNpy", "Number of points must be >4 && < 500, fNpy set to 4");
    npy = 4;
  } else if (npy > 500) {
    Warning("SetNpy", "Number of points must be >4 && < 500, fNpy set to 500");
    npy = 500;
  }
  fNpy = npy;
  Modified();
}

// Unlike the bin counts, a value outside the range is not moved to the nearest limit: 1.5 becomes
// 0.1, not 1.
void TGraph2D::SetMargin(Double_t m) {
  if (m < 0 || m > 1) {
    Warning("SetMargin", "The margin must be >= 0 && <= 1, fMargin set to 0.1");
    m = 0.1;
  }
  fMargin = m;
  Modified();
}

// The limit is stored for histograms built later and also passed to the present one. No rebuild is
// needed, because the bin contents do not depend on it.
void TGraph2D::SetMaximum(Double_t maximum) {
  fMaximum = maximum;
  if (fHistogram) fHistogram->SetMaximum(maximum);
}

void TGraph2D::SetMinimum(Double_t minimum) {
  fMinimum = minimum;
  if (fHistogram) fHistogram->SetMinimum(minimum);
}

void TGraph2D::SetTitle(const char* title) {
  TNamed::SetTitle(title);
  if (fHistogram) fHistogram->SetTitle(title);
}

Double_t TGraph2D::Interpolate(Double_t x, Double_t y) {
  // A triangle needs three points; with fewer there is nothing to interpolate and the outside
  // value is returned.
  if (fNpoints < 3) return fZout;
  if (!fDelaunay) {
    // The triangulation depends on x and y alone and is kept until Modified resets it, so filling
    // a whole histogram triangulates once. The z values are handed over at each lookup instead.
    const std::vector<double> xs(fX.begin(), fX.begin() + fNpoints), ys(fY.begin(), fY.begin() + fNpoints);
    fDelaunay = std::make_unique<rootlite::Delaunay>(xs, ys);
  }
  double z = fZout;
  if (!fDelaunay->Interpolate(fZ, x, y, &z)) return fZout;
  return z;
}

// Builds the histogram on first use and returns the cached one afterwards, whatever the option.
// The graph keeps ownership, so callers must not delete the result.
TH2D* TGraph2D::GetHistogram(Option_t* option) {
  if (fHistogram) return fHistogram;
  TString opt = option ? option : "";
  opt.ToLower();
  const Bool_t add = TH1::AddDirectoryStatus();
  // Automatic registration is switched off while the histogram is made, so that no directory also
  // claims an object the graph deletes itself. The previous setting is restored right after.
  TH1::AddDirectory(kFALSE);
  double xmin = GetXmin(), xmax = GetXmax(), ymin = GetYmin(), ymax = GetYmax();
  // An axis needs a positive width. When all points share one coordinate, or there are none, the
  // range is opened by 1 on each side: a single x of 5 gives 4 to 6.
  if (!(xmax > xmin)) xmin -= 1, xmax += 1;
  if (!(ymax > ymin)) ymin -= 1, ymax += 1;
  // The margin is a fraction of the range added at both ends: with 0.1, points from 0 to 10 give
  // an axis from -1 to 11.
  const double dx = fMargin * (xmax - xmin), dy = fMargin * (ymax - ymin);
  fHistogram = new TH2D(fNpoints ? "Graph2D" : "Graph2D_empty", GetTitle(), fNpx, xmin - dx, xmax + dx, fNpy,
                        ymin - dy, ymax + dy);
  TH1::AddDirectory(add);
  fHistogram->SetStats(kFALSE);
  // With "empty" only the axes are set up, which spares the triangulation and one interpolation
  // per bin. Bins are numbered from 1, as bin 0 is the underflow.
  if (!opt.Contains("empty")) {
    for (Int_t iy = 1; iy <= fNpy; ++iy)
      for (Int_t ix = 1; ix <= fNpx; ++ix)
        fHistogram->SetBinContent(ix, iy,
                                  Interpolate(fHistogram->GetXaxis()->GetBinCenter(ix),
                                              fHistogram->GetYaxis()->GetBinCenter(iy)));
    // The entry count reports the points of the graph, not the number of bins filled above.
    fHistogram->SetEntries(fNpoints);
  }
  // The value -1111 marks a limit that was not set; the histogram then keeps its automatic range.
  if (fMinimum != -1111) fHistogram->SetMinimum(fMinimum);
  if (fMaximum != -1111) fHistogram->SetMaximum(fMaximum);
  return fHistogram;
}

// The axes belong to the histogram, so even these const getters may have to create it, which is
// why the const is cast away.
TAxis* TGraph2D::GetXaxis() const { return const_cast<TGraph2D*>(this)->GetHistogram()->GetXaxis(); }
TAxis* TGraph2D::GetYaxis() const { return const_cast<TGraph2D*>(this)->GetHistogram()->GetYaxis(); }
TAxis* TGraph2D::GetZaxis() const { return const_cast<TGraph2D*>(this)->GetHistogram()->GetZaxis(); }

// Histograms the points themselves, each weighted by its z, rather than the interpolated surface.
// The result is a new histogram that no directory owns, so the caller must delete it; an option
// without x or y gives null.
TH1* TGraph2D::Project(Option_t* option) const {
  TString opt = option ? option : "x";
  opt.ToLower();
  const bool x = opt.Contains("x"), y = opt.Contains("y");
  if (!x && !y) {
    Error("Project", "Option \"%s\" is not one of x, y, xy or yx", option ? option : "");
    return nullptr;
  }
  TH2D* h = const_cast<TGraph2D*>(this)->GetHistogram("empty");
  const TAxis* xa = h->GetXaxis();
  const TAxis* ya = h->GetYaxis();
  const Bool_t add = TH1::AddDirectoryStatus();
  TH1::AddDirectory(kFALSE);
  // The order of the letters matters: for a graph named g, "xy" makes g_xy with x on the
  // horizontal axis, while "yx" makes g_yx with the axes swapped.
  const std::string name = std::string(GetName()) + "_" + (x && y ? (opt.Index("y") < opt.Index("x") ? "yx" : "xy") : x ? "x" : "y");
  TH1* out;
  if (x && y) {
    const bool yx = opt.Index("y") < opt.Index("x");
    const TAxis* a = yx ? ya : xa;
    const TAxis* b = yx ? xa : ya;
    out = new TH2D(name.c_str(), GetTitle(), a->GetNbins(), a->GetXmin(), a->GetXmax(), b->GetNbins(), b->GetXmin(),
                   b->GetXmax());
    for (Int_t i = 0; i < fNpoints; ++i)
      static_cast<TH2D*>(out)->Fill(yx ? fY[size_t(i)] : fX[size_t(i)], yx ? fX[size_t(i)] : fY[size_t(i)], fZ[size_t(i)]);
  } else {
    const TAxis* a = x ? xa : ya;
    out = new TH1D(name.c_str(), GetTitle(), a->GetNbins(), a->GetXmin(), a->GetXmax());
    for (Int_t i = 0; i < fNpoints; ++i) out->Fill(x ? fX[size_t(i)] : fY[size_t(i)], fZ[size_t(i)]);
  }
  TH1::AddDirectory(add);
  // Replaces the count kept by Fill with the number of points.
  out->SetEntries(fNpoints);
  return out;
}

TFitResultPtr TGraph2D::Fit(TF2* f2, Option_t* option, Option_t*) {
  const char* where = "TGraph2D::Fit";
  if (!f2) {
    ::Error(where, "function may not be null pointer");
    return TFitResultPtr(-1);
  }
  const rootlite::fitting::FitOption opt = rootlite::fitting::ParseFitOption(option);
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  f2->GetRange(xmin, ymin, xmax, ymax);
  rootlite::fit::Data data;
  data.ndim = 2;
  const Double_t* ez = GetEZ();
  // As ROOT's fit data: with z errors, x and y errors enter through the effective variance
  // (unless "EX0" or "W"), when any point has one.
  const Double_t* ex = GetEX();
  const Double_t* ey = GetEY();
  bool coordErrors = false;
  // One positive x or y error is enough to switch the whole fit to coordinate errors, and the loop
  // stops at the first one found. If all are zero, data.ex stays empty.
  if (ez && ex && ey && !opt.errors1 && !opt.noXErrors)
    for (Int_t i = 0; i < fNpoints && !coordErrors; ++i) coordErrors = ex[i] > 0 || ey[i] > 0;
  for (Int_t i = 0; i < fNpoints; ++i) {
    const double x = fX[size_t(i)], y = fY[size_t(i)], z = fZ[size_t(i)];
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
      ::Error(where, "point %d has a coordinate that is not finite: nothing is fitted", i);
      return TFitResultPtr(-1);
    }
    // The function's range restricts the points only when the option asks for it; points on the
    // border are kept.
    if (opt.range && (x < xmin || x > xmax || y < ymin || y > ymax)) continue;
    double e = ez && !opt.errors1 ? ez[i] : 1;
    // A point without an error weighs nothing in ROOT's chi-square: it is left out.
    if (ez && !opt.errors1 && !(e > 0)) continue;
    // Coordinates are stored interleaved, two per point, to match ndim = 2: the point (1, 2) with
    // z = 5 appends 1 and 2 to data.x and 5 to data.y. The errors in data.ex follow the same
    // layout, with negative ones raised to zero.
    data.x.push_back(x);
    data.x.push_back(y);
    data.y.push_back(z);
    data.ey.push_back(e);
    if (coordErrors) {
      data.ex.push_back(std::max(ex[i], 0.0));
      data.ex.push_back(std::max(ey[i], 0.0));
    }
  }
  return rootlite::fitting::RunFit(where, f2, data, opt, fFunctions, xmin, xmax);
}

TFitResultPtr TGraph2D::Fit(const char* name, Option_t* option, Option_t* goption) {
  bool owned = false;
  // FindFitFunction reports through owned whether this call must free the function, which both the
  // failing and the normal exit below do.
  TF1* f = rootlite::fitting::FindFitFunction(name, GetXmin(), GetXmax(), &owned);
  TF2* f2 = dynamic_cast<TF2*>(f);
  if (!f2) {
    Error("Fit", "Unknown function: %s", name ? name : "");
    if (owned) delete f;
    return TFitResultPtr(-1);
  }
  TFitResultPtr r = Fit(f2, option, goption);
  if (owned) delete f2;
  return r;
}

void TGraph2D::Draw(Option_t* option) {
  TString opt = option ? option : "";
  opt.ToLower();
  if (!gPad && TVirtualPad::fgMakeDefCanvas) TVirtualPad::fgMakeDefCanvas();
  // Clearing has to come before AppendPad, otherwise the graph just added would be removed again.
  // With "same" the pad keeps its contents.
  if (gPad && !opt.Contains("same")) gPad->Clear();
  AppendPad(opt.Data());
}

void TGraph2D::Print(Option_t*) const {
  for (Int_t i = 0; i < fNpoints; ++i)
    std::printf("x[%d]=%g, y[%d]=%g, z[%d]=%g\n", i, fX[size_t(i)], i, fY[size_t(i)], i, fZ[size_t(i)]);
}

namespace {

// ReadCountedArray hands over a new[] array, which is copied and freed here. A null result gives
// an empty vector, which the callers recognise by comparing its size with fNpoints.
std::vector<Double_t> ReadPoints(TBuffer& b, Int_t n) {
  Double_t* a = rootlite::ReadCountedArray(b, n);
  std::vector<Double_t> v;
  if (a) v.assign(a, a + n);
  delete[] a;
  return v;
}

}  // namespace

// Reading and writing must go through the same fields in the same order, since the record carries
// no field names. A failed read reports through SetError and returns early.
void TGraph2D::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (v != 1) {
      b.SetError("TGraph2D: only version 1 is read");
      return;
    }
    TNamed::Streamer(b);
    TAttLine::Streamer(b);
    TAttFill::Streamer(b);
    TAttMarker::Streamer(b);
    b >> fNpoints >> fNpx >> fNpy >> fMaxIter;
    // A negative count must be stopped before it is used as an array length.
    if (fNpoints < 0) {
      b.SetError("TGraph2D: negative number of points");
      fNpoints = 0;
      return;
    }
    fX = ReadPoints(b, fNpoints);
    fY = ReadPoints(b, fNpoints);
    fZ = ReadPoints(b, fNpoints);
    // All three arrays must match the count, because other methods index them up to fNpoints
    // without checking. On a mismatch the graph is left empty.
    if (fNpoints > 0 && (Int_t(fX.size()) != fNpoints || Int_t(fY.size()) != fNpoints || Int_t(fZ.size()) != fNpoints)) {
      b.SetError("TGraph2D: inconsistent points");
      fNpoints = 0;
      fX.clear(), fY.clear(), fZ.clear();
      return;
    }
    b >> fMinimum >> fMaximum >> fMargin >> fZout;
    // The list read replaces the present one, whose functions are deleted first. If no list comes
    // back, the present one stays.
    if (TList* list = b.ReadOwnedObject<TList>("TGraph2D: functions are not a list of its own")) {
      b.AdoptElements(list, "TGraph2D: a function belongs to another object");
      if (fFunctions) fFunctions->Delete();
      delete fFunctions;
      fFunctions = list;
    }
    // The flag is read only to move past it in the buffer.
    b >> fUserHisto;
    fUserHisto = kFALSE;  // the histogram is not stored: it is made again
    // Any triangulation or histogram built before the read belongs to the old points.
    Modified();
    b.CheckByteCount(s, c, "TGraph2D");
    return;
  }
  const UInt_t c = b.WriteVersion(TGraph2D::Class_Version(), kTRUE);
  TNamed::Streamer(b);
  TAttLine::Streamer(b);
  TAttFill::Streamer(b);
  TAttMarker::Streamer(b);
  b << fNpoints << fNpx << fNpy << fMaxIter;
  rootlite::WriteCountedArray(b, GetX(), fNpoints);
  rootlite::WriteCountedArray(b, GetY(), fNpoints);
  rootlite::WriteCountedArray(b, GetZ(), fNpoints);
  b << fMinimum << fMaximum << fMargin << fZout;
  b.WriteObjectAny(fFunctions);
  b << fUserHisto;
  // Fills in the length reserved by WriteVersion, now that the end of the record is known.
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TGraph2D");
}

// ---- TGraph2DErrors ----

TGraph2DErrors::TGraph2DErrors() = default;

// Set is called in this body, not by the base constructor, because the error arrays exist only
// once the base part is complete.
TGraph2DErrors::TGraph2DErrors(Int_t n) : TGraph2DErrors() { Set(n); }

TGraph2DErrors::TGraph2DErrors(Int_t n, const Double_t* x, const Double_t* y, const Double_t* z,
                               const Double_t* ex, const Double_t* ey, const Double_t* ez, Option_t*)
    : TGraph2DErrors() {
  // Sizes all six arrays through Grow before the loop indexes them. A null input array leaves
  // zeros for that quantity.
  Set(n);
  for (Int_t i = 0; i < fNpoints; ++i) {
    fX[size_t(i)] = x ? x[i] : 0;
    fY[size_t(i)] = y ? y[i] : 0;
    fZ[size_t(i)] = z ? z[i] : 0;
    fEX[size_t(i)] = ex ? ex[i] : 0;
    fEY[size_t(i)] = ey ? ey[i] : 0;
    fEZ[size_t(i)] = ez ? ez[i] : 0;
  }
}

// Base Set calls Grow, so this override keeps the errors as long as the points whenever the count
// changes through it, including when SetPoint extends the graph.
void TGraph2DErrors::Grow(Int_t n) {
  TGraph2D::Grow(n);
  fEX.resize(size_t(n), 0.0);
  fEY.resize(size_t(n), 0.0);
  fEZ.resize(size_t(n), 0.0);
}

void TGraph2DErrors::Set(Int_t n) { TGraph2D::Set(n); }

// An index past the end first adds points at zero. Modified is not needed for the errors
// themselves, as neither the triangulation nor the histogram uses them.
void TGraph2DErrors::SetPointError(Int_t i, Double_t ex, Double_t ey, Double_t ez) {
  if (i < 0) return;
  if (i >= fNpoints) Set(i + 1);
  fEX[size_t(i)] = ex;
  fEY[size_t(i)] = ey;
  fEZ[size_t(i)] = ez;
}

// An error of -1 means there is no such point, which differs from a stored error of 0.
Double_t TGraph2DErrors::GetErrorX(Int_t i) const { return i >= 0 && i < fNpoints ? fEX[size_t(i)] : -1; }
Double_t TGraph2DErrors::GetErrorY(Int_t i) const { return i >= 0 && i < fNpoints ? fEY[size_t(i)] : -1; }
Double_t TGraph2DErrors::GetErrorZ(Int_t i) const { return i >= 0 && i < fNpoints ? fEZ[size_t(i)] : -1; }

void TGraph2DErrors::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (v != 1) {
      b.SetError("TGraph2DErrors: only version 1 is read");
      return;
    }
    // The base part is a complete record nested inside this one, with its own version and byte
    // count. It also sets fNpoints, which gives the length of the three arrays that follow.
    TGraph2D::Streamer(b);
    fEX = ReadPoints(b, fNpoints);
    fEY = ReadPoints(b, fNpoints);
    fEZ = ReadPoints(b, fNpoints);
    if (fNpoints > 0 && (Int_t(fEX.size()) != fNpoints || Int_t(fEY.size()) != fNpoints || Int_t(fEZ.size()) != fNpoints)) {
      b.SetError("TGraph2DErrors: inconsistent errors");
      return;
    }
    b.CheckByteCount(s, c, "TGraph2DErrors");
    return;
  }
  const UInt_t c = b.WriteVersion(TGraph2DErrors::Class_Version(), kTRUE);
  TGraph2D::Streamer(b);
  rootlite::WriteCountedArray(b, GetEX(), fNpoints);
  rootlite::WriteCountedArray(b, GetEY(), fNpoints);
  rootlite::WriteCountedArray(b, GetEZ(), fNpoints);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TGraph2DErrors");
}

// Searches only the functions attached to the graph; a null argument finds nothing.
TObject* TGraph2D::FindObject(const char* name) const {
  return fFunctions && name ? fFunctions->FindObject(name) : nullptr;
}

TObject* TGraph2D::FindObject(const TObject* obj) const {
  return fFunctions && obj ? fFunctions->FindObject(obj) : nullptr;
}
