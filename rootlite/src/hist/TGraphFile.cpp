// The graph constructors that read points (and errors) from a text file, and those from
// float arrays.
#include "TGraph.h"
#include "TGraphAsymmErrors.h"
#include "TGraphBentErrors.h"
#include "TGraphErrors.h"
#include "hist/GraphText.h"

namespace {
// The kept fields of a row, by the positions `use` lists (-1: the value 0).
Double_t Field(const std::vector<Double_t>& row, Int_t index) {
  // An index past the end of the row gives 0 just as -1 does, so the callers may list positions
  // that a shorter row lacks.
  return index >= 0 && index < Int_t(row.size()) ? row[size_t(index)] : 0.0;
}
}  // namespace

TGraph::TGraph(const char* filename, const char* format, Option_t* option)
    : TNamed("Graph", filename ? filename : ""), TAttLine(), TAttFill(0, 1000), TAttMarker() {
  Init(0);
  // The whole text is read before a point is stored, so a failed read leaves a zombie without
  // points. Below, row[0] and row[1] are taken unchecked, which relies on an ok result having at
  // least two values in each row.
  const rootlite::GraphTextRows text = rootlite::ReadGraphText("TGraph::TGraph", filename, format, option, 2, 2);
  if (!text.ok) {
    MakeZombie();
    return;
  }
  Reserve(Int_t(text.rows.size()));
  // Passing fNpoints as the index appends: each call stores one past the last point and so moves
  // the next index on.
  for (const std::vector<Double_t>& row : text.rows) SetPoint(fNpoints, row[0], row[1]);
}

TGraphErrors::TGraphErrors(const char* filename, const char* format, Option_t* option) : TGraph() {
  SetName("Graph");
  SetTitle(filename ? filename : "");
  const rootlite::GraphTextRows text =
      rootlite::ReadGraphText("TGraphErrors::TGraphErrors", filename, format, option, 2, 4);
  if (!text.ok) {
    MakeZombie();
    return;
  }
  // Three kept fields are x, y and the error of y.
  const Int_t ex = text.fields == 4 ? 2 : -1;
  // A row 1 2 0.5 becomes x 1, y 2, ex 0 and ey 0.5; with two fields both positions are -1 and
  // both errors 0.
  const Int_t ey = text.fields == 4 ? 3 : text.fields == 3 ? 2 : -1;
  for (const std::vector<Double_t>& row : text.rows) {
    // The index is taken before SetPoint, which raises fNpoints; SetPointError then needs the same
    // i, and the point must exist by then.
    const Int_t i = fNpoints;
    SetPoint(i, row[0], row[1]);
    SetPointError(i, Field(row, ex), Field(row, ey));
  }
}

TGraphAsymmErrors::TGraphAsymmErrors(const char* filename, const char* format, Option_t* option) : TGraph() {
  SetName("Graph");
  SetTitle(filename ? filename : "");
  const rootlite::GraphTextRows text =
      rootlite::ReadGraphText("TGraphAsymmErrors::TGraphAsymmErrors", filename, format, option, 2, 6);
  if (!text.ok) {
    MakeZombie();
    return;
  }
  // Up to four kept fields: x, y and the y errors; five or six: the x errors come first.
  const Bool_t withX = text.fields > 4;
  const Int_t exl = withX ? 2 : -1, exh = withX ? 3 : -1;
  // With three or five fields eyh lies one past the row, so Field makes the upper y error 0: the
  // row 1 2 3 4 5 gives exl 3, exh 4, eyl 5 and eyh 0.
  const Int_t eyl = withX ? 4 : 2, eyh = withX ? 5 : 3;
  for (const std::vector<Double_t>& row : text.rows) {
    const Int_t i = fNpoints;
    SetPoint(i, row[0], row[1]);
    SetPointError(i, Field(row, exl), Field(row, exh), Field(row, eyl), Field(row, eyh));
  }
}

namespace {
// A null array or a count of zero or less gives an empty vector, which DataOrNull turns back into
// null, so the Double_t constructor still sees an absent array as absent.
std::vector<Double_t> Widen(Int_t n, const Float_t* v) {
  std::vector<Double_t> out;
  if (v && n > 0) out.assign(v, v + n);
  return out;
}
const Double_t* DataOrNull(const std::vector<Double_t>& v) { return v.empty() ? nullptr : v.data(); }
}  // namespace

// The widened vectors are temporaries that live until the delegated constructor returns; it must
// therefore copy the values and not keep the pointers. The same holds for the two constructors
// below.
TGraphErrors::TGraphErrors(Int_t n, const Float_t* x, const Float_t* y, const Float_t* ex, const Float_t* ey)
    : TGraphErrors(n, DataOrNull(Widen(n, x)), DataOrNull(Widen(n, y)), DataOrNull(Widen(n, ex)),
                   DataOrNull(Widen(n, ey))) {}

TGraphAsymmErrors::TGraphAsymmErrors(Int_t n, const Float_t* x, const Float_t* y, const Float_t* exl,
                                     const Float_t* exh, const Float_t* eyl, const Float_t* eyh)
    : TGraphAsymmErrors(n, DataOrNull(Widen(n, x)), DataOrNull(Widen(n, y)), DataOrNull(Widen(n, exl)),
                        DataOrNull(Widen(n, exh)), DataOrNull(Widen(n, eyl)), DataOrNull(Widen(n, eyh))) {}

TGraphBentErrors::TGraphBentErrors(Int_t n, const Float_t* x, const Float_t* y, const Float_t* exl,
                                   const Float_t* exh, const Float_t* eyl, const Float_t* eyh, const Float_t* exld,
                                   const Float_t* exhd, const Float_t* eyld, const Float_t* eyhd)
    : TGraphBentErrors(n, DataOrNull(Widen(n, x)), DataOrNull(Widen(n, y)), DataOrNull(Widen(n, exl)),
                       DataOrNull(Widen(n, exh)), DataOrNull(Widen(n, eyl)), DataOrNull(Widen(n, eyh)),
                       DataOrNull(Widen(n, exld)), DataOrNull(Widen(n, exhd)), DataOrNull(Widen(n, eyld)),
                       DataOrNull(Widen(n, eyhd))) {}
