#include "tree/TreePlayer.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "TAxis.h"
#include "TCanvas.h"
#include "TDirectory.h"
#include "TError.h"
#include "TEntryList.h"
#include "TEventList.h"
#include "TGraph.h"
#include "TH1.h"
#include "TH2.h"
#include "TH3.h"
#include "TList.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TROOT.h"
#include "TTree.h"
#include "TTreeFormula.h"
#include "TVirtualPad.h"

namespace rootlite {

namespace {

const char kDefaultName[] = "htemp";

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The expressions of "e1:e2:e3", split at single colons outside "::" and outside a
// ternary's "?:", as ROOT's TSelectorDraw::SplitNames.
std::vector<std::string> SplitNames(const std::string& varexp) {
  std::vector<std::string> names;
  bool ternary = false;
  size_t prev = 0;
  int depth = 0;
  for (size_t i = 0; i < varexp.size(); ++i) {
    const char c = varexp[i];
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (c == '?') ternary = true;
    if (c != ':' || depth > 0) continue;
    if ((i > 0 && varexp[i - 1] == ':') || (i + 1 < varexp.size() && varexp[i + 1] == ':'))
      continue;
    if (ternary) {
      ternary = false;
      continue;
    }
    names.push_back(varexp.substr(prev, i - prev));
    prev = i + 1;
  }
  names.push_back(varexp.substr(prev));
  return names;
}

// The target of "varexp>>name(nb, lo, hi, ...)".
struct Target {
  std::string name = kDefaultName;
  bool keep = false;    // a name was given: the histogram stays in the directory
  bool add = false;     // ">>+name": added to what the object holds
  bool limits = false;  // binning given in parentheses
  std::vector<double> params;
};

bool ParseTarget(const std::string& text, Target* t) {
  std::string s = Trim(text);
  if (!s.empty() && s[0] == '+') {
    t->add = true;
    s = Trim(s.substr(1));
  }
  const size_t open = s.find('(');
  if (open != std::string::npos) {
    const size_t close = s.rfind(')');
    if (close == std::string::npos || close < open) {
      ::Error("TSelectorDraw::Begin", "Two open or close brackets found, hname=%s", s.c_str());
      return false;
    }
    std::string inside = s.substr(open + 1, close - open - 1);
    const char* p = inside.c_str();
    while (*p) {
      char* end = nullptr;
      const double v = std::strtod(p, &end);
      if (end == p) break;
      t->params.push_back(v);
      p = end;
      while (*p == ' ' || *p == ',') ++p;
    }
    t->limits = !t->params.empty();
    s = Trim(s.substr(0, open));
  }
  if (s.empty()) return false;
  t->name = s;
  t->keep = true;
  return true;
}

struct Options {
  std::string text;
  bool goff = false, same = false, prof = false, entrylist = false;
  explicit Options(const char* option) : text(option ? option : "") {
    std::string low = text;
    for (char& c : low) c = char(std::tolower(static_cast<unsigned char>(c)));
    goff = low.find("goff") != std::string::npos;
    same = low.find("same") != std::string::npos;
    prof = low.find("prof") != std::string::npos;
    entrylist = low.find("entrylist") != std::string::npos;
  }
};

// The formulas of one draw, looped together: the number of instances of an entry is the
// shortest of the arrays they loop over.
struct FormulaSet {
  std::unique_ptr<TTreeFormula> select;
  std::vector<std::unique_ptr<TTreeFormula>> vars;

  bool Compile(TTree& tree, const std::vector<std::string>& exprs, const std::string& sel) {
    if (!sel.empty()) {
      select.reset(new TTreeFormula("Selection", sel.c_str(), &tree));
      if (!select->GetNdim()) return false;
    }
    for (size_t i = 0; i < exprs.size(); ++i) {
      const std::string name = "Var" + std::to_string(i + 1);
      vars.emplace_back(new TTreeFormula(name.c_str(), exprs[i].c_str(), &tree));
      if (!vars.back()->GetNdim()) return false;
    }
    return true;
  }
  void Update() {
    if (select) select->UpdateFormulaLeaves();
    for (auto& v : vars) v->UpdateFormulaLeaves();
  }
  // Instances of the current entry; -1 when a branch could not be read.
  Int_t Ndata() {
    Int_t n = 1;
    bool looped = false, empty = false;
    auto take = [&](TTreeFormula& f) {
      const Int_t k = f.GetNdata();
      if (f.HasReadError()) return false;
      if (f.GetMultiplicity()) {
        n = looped ? std::min(n, k) : k;
        looped = true;
      } else if (k == 0) {
        empty = true;  // a constant index outside its array
      }
      return true;
    };
    if (select && !take(*select)) return -1;
    for (auto& v : vars)
      if (!take(*v)) return -1;
    return empty ? 0 : n;
  }
};

// Makes `entry` current: through the tree's entry interface, then in the current tree of
// a chain, so that both know the entry. False past the end.
bool LoadEntry(TTree& tree, Long64_t entry) {
  const Long64_t local = tree.LoadTree(entry);
  if (local < 0) return false;
  TTree* current = tree.GetTree();
  if (current && current != &tree && current->GetReadEntry() != local) current->LoadTree(local);
  return true;
}

// The entry range [first, last) of a draw.
void EntryRange(TTree& tree, Long64_t nentries, Long64_t firstentry, Long64_t* first,
                Long64_t* last) {
  const Long64_t total = tree.GetEntries();
  *first = std::max<Long64_t>(firstentry, 0);
  *last = nentries <= 0 || nentries > total - *first ? total : *first + nentries;
}

// Loops over the entries, calling fill(entry, instance, weight) for each selected instance.
// False when a branch could not be read.
template <class Fill>
bool Loop(TTree& tree, FormulaSet& fs, Long64_t first, Long64_t last, Fill fill) {
  Int_t treeNumber = tree.GetTreeNumber();
  const Bool_t selectLoops = fs.select && fs.select->GetMultiplicity();
  const Double_t treeWeight = tree.GetWeight();
  for (Long64_t entry = first; entry < last; ++entry) {
    if (!LoadEntry(tree, entry)) break;
    if (tree.GetTreeNumber() != treeNumber) {
      treeNumber = tree.GetTreeNumber();
      fs.Update();
    }
    const Int_t ndata = fs.Ndata();
    if (ndata < 0) {
      ::Error("TTree::Draw", "drawing stopped at entry %lld", entry);
      return false;
    }
    Double_t w0 = treeWeight;
    if (fs.select && ndata > 0) w0 = treeWeight * fs.select->EvalInstance(0);
    for (Int_t i = 0; i < ndata; ++i) {
      const Double_t w = selectLoops && i > 0 ? treeWeight * fs.select->EvalInstance(i) : w0;
      if (w == 0) continue;
      fill(entry, i, w);
    }
  }
  return true;
}

// The labels of a string expression met before its histogram exists, each valued at the
// centre of its future unit bin (0.5, 1.5, ...), as the histogram's axis will give them.
struct StringLabels {
  bool used = false;
  std::vector<std::string> order;
  std::map<std::string, Int_t> index;
  Double_t Value(const char* label) {
    auto it = index.find(label);
    if (it == index.end()) {
      it = index.emplace(label, Int_t(order.size())).first;
      order.push_back(label);
    }
    return it->second + 0.5;
  }
};

// The axis that shows expression d of dim (axis a shows expression dim-1-a).
TAxis* AxisOfExpression(TH1* h, int dim, int d) {
  const int a = dim - 1 - d;
  return a == 0 ? h->GetXaxis() : a == 1 ? h->GetYaxis() : h->GetZaxis();
}

// Binds the string expressions to their axes of h: the labels already met are the first
// bins, in order; later strings are found or added by TAxis::FindBin.
void BindStringAxes(TH1* h, int dim, FormulaSet& fs, const std::vector<StringLabels>& labels) {
  for (int d = 0; d < dim; ++d) {
    if (!labels[size_t(d)].used) continue;
    TAxis* axis = AxisOfExpression(h, dim, d);
    for (const std::string& l : labels[size_t(d)].order) axis->FindBin(l.c_str());
    fs.vars[size_t(d)]->SetAxis(axis);
  }
}

// How the histogram of a draw is binned.
struct Binning {
  Int_t nbins[3] = {100, 1, 1};
  Double_t lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool given[3] = {false, false, false};  // limits given: kept by the automatic rule
  bool automatic = true;
};

// The binning of a new histogram: ROOT's defaults (gEnv's Hist.Binning.1D.x = 100,
// Hist.Binning.2D.x/y = 40, Hist.Binning.2D.Prof = 100, Hist.Binning.3D.x/y/z = 20), the
// ones given with the name, or those of the histogram already on the pad for "same".
// Axis 0 is x: the last expression.
// Axes of string expressions (bit a for axis a) get one unit bin per label (FindGoodLimits).
Binning ChooseBinning(int dim, const Target& t, const Options& o, unsigned stringAxes) {
  Binning b;
  if (dim == 1) b.nbins[0] = 100;
  if (dim == 2) {
    b.nbins[0] = o.prof ? 100 : 40;
    b.nbins[1] = 40;
  }
  if (dim == 3) b.nbins[0] = b.nbins[1] = b.nbins[2] = 20;  // Hist.Binning.3D.x/y/z, .Profx/y
  const std::vector<double>& p = t.params;
  bool all = true;
  for (int a = 0; a < dim; ++a) {
    if (p.size() > size_t(3 * a) && p[3 * a] >= 1) b.nbins[a] = Int_t(p[3 * a]);
    if (p.size() > size_t(3 * a + 2)) {
      b.lo[a] = p[3 * a + 1];
      b.hi[a] = p[3 * a + 2];
    }
    if (stringAxes & (1u << a)) {
      b.lo[a] = b.hi[a] = 0;
      continue;
    }
    // A profile bins all axes but the one of its first expression.
    const bool needed = !(o.prof && dim > 1 && a == dim - 1);
    if (needed && !(b.lo[a] < b.hi[a])) all = false;
    // Beside strings, limits given for a numeric axis are kept.
    b.given[a] = stringAxes != 0 && b.lo[a] < b.hi[a];
  }
  // The labels of strings are gathered before the histogram is made: a profile's axis
  // cannot grow by them.
  b.automatic = !all || stringAxes != 0;
  if (o.same && gPad) {
    TIter next(gPad->GetListOfPrimitives());
    while (TObject* obj = next()) {
      auto* h = dynamic_cast<TH1*>(obj);
      if (!h) continue;
      const TAxis* axes[3] = {h->GetXaxis(), h->GetYaxis(), h->GetZaxis()};
      for (int a = 0; a < dim; ++a) {
        b.nbins[a] = axes[a]->GetNbins();
        b.lo[a] = axes[a]->GetXmin();
        b.hi[a] = axes[a]->GetXmax();
      }
      b.automatic = false;
      break;
    }
  }
  return b;
}

void CopyAttributes(TTree& tree, TH1* h) {
  h->SetLineColor(tree.GetLineColor());
  h->SetLineWidth(tree.GetLineWidth());
  h->SetLineStyle(tree.GetLineStyle());
  h->SetFillColor(tree.GetFillColor());
  h->SetFillStyle(tree.GetFillStyle());
  h->SetMarkerStyle(tree.GetMarkerStyle());
  h->SetMarkerColor(tree.GetMarkerColor());
  h->SetMarkerSize(tree.GetMarkerSize());
}

TH1* MakeHistogram(TTree& tree, int dim, const Options& o, const Target& t,
                   const std::string& title, const Binning& b,
                   const std::vector<std::string>& exprs) {
  TH1* h = nullptr;
  // Axis a shows expression dim-1-a: "y:x" draws y against x.
  if (dim == 1) {
    h = new TH1F(t.name.c_str(), title.c_str(), b.nbins[0], b.lo[0], b.hi[0]);
  } else if (dim == 2 && o.prof) {
    h = new TProfile(t.name.c_str(), title.c_str(), b.nbins[0], b.lo[0], b.hi[0]);
  } else if (dim == 3 && o.prof) {
    h = new TProfile2D(t.name.c_str(), title.c_str(), b.nbins[0], b.lo[0], b.hi[0], b.nbins[1],
                       b.lo[1], b.hi[1]);
  } else if (dim == 2) {
    h = new TH2F(t.name.c_str(), title.c_str(), b.nbins[0], b.lo[0], b.hi[0], b.nbins[1],
                 b.lo[1], b.hi[1]);
  } else {
    h = new TH3F(t.name.c_str(), title.c_str(), b.nbins[0], b.lo[0], b.hi[0], b.nbins[1],
                 b.lo[1], b.hi[1], b.nbins[2], b.lo[2], b.hi[2]);
  }
  CopyAttributes(tree, h);
  if (!t.keep) {
    TAxis* axes[3] = {h->GetXaxis(), h->GetYaxis(), h->GetZaxis()};
    for (int a = 0; a < dim && !(o.prof && a == dim - 1); ++a)
      axes[a]->SetTitle(Trim(exprs[size_t(dim - 1 - a)]).c_str());
    if (dim > 1 && !o.prof) h->SetBit(TH1::kNoStats);
    h->SetBit(TObject::kCanDelete);
    // A drawn htemp belongs to its pad; with "goff" it stays in the directory.
    if (!o.goff) h->SetDirectory(nullptr);
  }
  std::string low = o.text;
  for (char& c : low) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (low.find('e') != std::string::npos) h->Sumw2();
  return h;
}

// Fills the histogram with the buffered values (v[0] the first expression).
void FillHistogram(TH1* h, int dim, bool prof, const DrawResult& r) {
  // prof: a TProfile (two expressions) or a TProfile2D (three).
  const size_t n = r.weights.size();
  const std::vector<Double_t>* v = r.values;
  for (size_t i = 0; i < n; ++i) {
    const Double_t w = r.weights[i];
    if (dim == 1) h->Fill(v[0][i], w);
    else if (dim == 2 && prof) static_cast<TProfile*>(h)->Fill(v[1][i], v[0][i], w);
    else if (dim == 2) static_cast<TH2*>(h)->Fill(v[1][i], v[0][i], w);
    else if (prof) static_cast<TProfile2D*>(h)->Fill(v[2][i], v[1][i], v[0][i], w);
    else static_cast<TH3*>(h)->Fill(v[2][i], v[1][i], v[0][i], w);
  }
}

// ROOT's range rule on the buffered values: per axis, the values' extent widened and
// rounded (integer formulas on whole-number bins).
void FindGoodLimits(int dim, bool prof, const DrawResult& r, FormulaSet& fs,
                    const std::vector<StringLabels>& labels, Binning* b) {
  for (int a = 0; a < dim; ++a) {
    if (prof && a == dim - 1) break;
    const StringLabels& sl = labels[size_t(dim - 1 - a)];
    if (sl.used) {
      // One unit bin per label seen, in order of first appearance.
      b->nbins[a] = std::max<Int_t>(1, Int_t(sl.order.size()));
      b->lo[a] = 0;
      b->hi[a] = b->nbins[a];
      continue;
    }
    if (b->given[a]) continue;
    const std::vector<Double_t>& v = r.values[dim - 1 - a];
    Double_t lo = FLT_MAX, hi = -FLT_MAX;
    for (Double_t x : v) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    if (v.empty()) lo = hi = 0;
    Int_t nb = b->nbins[a];
    OptimizeAxisLimits(b->nbins[a], &nb, &lo, &hi, fs.vars[size_t(dim - 1 - a)]->IsInteger());
    b->nbins[a] = nb;
    b->lo[a] = lo;
    b->hi[a] = hi;
  }
}

// An existing object of the target's name: the histogram to fill again, or null (an old
// one of another shape is deleted). False when the name belongs to something else.
bool TakeOldHistogram(const Target& t, int dim, const Options& o, TH1** old) {
  *old = nullptr;
  if (!gDirectory) return true;
  TObject* obj = gDirectory->Get(t.name.c_str());
  if (!obj) return true;
  auto* h = dynamic_cast<TH1*>(obj);
  if (!t.keep) {
    // A previous htemp left in the directory ("goff") is replaced.
    delete h;
    return true;
  }
  if (!h) {
    ::Error("TSelectorDraw::Begin", "An object of type '%s' has the same name as the requested histo (%s)",
            obj->ClassName(), t.name.c_str());
    return false;
  }
  const bool isProf = dynamic_cast<TProfile*>(h) != nullptr;
  const bool isProf2 = dynamic_cast<TProfile2D*>(h) != nullptr;
  const int olddim = isProf ? 2 : isProf2 ? 3 : h->GetDimension();
  if (t.limits || olddim != dim || (o.prof && dim > 1 && !isProf && !isProf2)) {
    if (!t.limits) ::Warning("TSelectorDraw::Begin", "Deleting old histogram with different dimensions");
    delete h;
    return true;
  }
  if (!t.add) h->Reset();
  *old = h;
  return true;
}

// The list ">>name" fills: a TEventList, or with "entrylist" a TEntryList; the one of that
// name in the directory when there is one. Null (message printed) when the name belongs to
// something else.
template <class List>
List* TargetList(const Target& t, const std::string& sel) {
  List* list = nullptr;
  if (TObject* obj = gDirectory ? gDirectory->Get(t.name.c_str()) : nullptr) {
    list = dynamic_cast<List*>(obj);
    if (!list) {
      ::Error("TSelectorDraw::Begin", "An object of type '%s' has the same name as the requested event list (%s)",
              obj->ClassName(), t.name.c_str());
      return nullptr;
    }
  }
  if (!list) list = new List(t.name.c_str(), sel.c_str());
  if (!t.add) {
    list->Reset();
    list->SetTitle(sel.c_str());
  } else if (!sel.empty()) {
    const std::string old = list->GetTitle();
    list->SetTitle(old.empty() ? sel.c_str() : ("(" + old + ")||(" + sel + ")").c_str());
  }
  return list;
}

// Fills a list with the entries that pass the selection.
template <class List>
Long64_t SelectEntries(TTree& tree, FormulaSet& fs, const Target& t, const std::string& sel,
                       Long64_t first, Long64_t last) {
  List* list = TargetList<List>(t, sel);
  if (!list) return -1;
  Long64_t rows = 0;
  Long64_t lastEntered = -1;
  const bool ok = Loop(tree, fs, first, last, [&](Long64_t entry, Int_t, Double_t) {
    if (entry == lastEntered) return;
    lastEntered = entry;
    list->Enter(entry);
    ++rows;
  });
  return ok ? rows : -1;
}

// Puts the result on the pad: the histogram, or for a two-variable scatter plot the
// histogram's frame and a graph of the points, as ROOT.
void Paint(TH1* h, const Options& o, const DrawResult& r, bool scatter, TTree& tree) {
  if (o.goff) return;
  if (!scatter) {
    h->Draw(o.text.c_str());
    return;
  }
  // htemp (empty) gives the frame; a named histogram is filled, so the graph draws its own
  // frame instead of showing the binned contents.
  const bool ownFrame = !o.same && !h->TestBit(TObject::kCanDelete);
  if (!o.same && !ownFrame) h->Draw();
  const size_t n = r.weights.size();
  auto* g = new TGraph(Int_t(n), r.values[1].data(), r.values[0].data());
  g->SetBit(TObject::kCanDelete);
  g->SetMarkerStyle(tree.GetMarkerStyle());
  g->SetMarkerColor(tree.GetMarkerColor());
  g->SetMarkerSize(tree.GetMarkerSize());
  g->SetLineColor(tree.GetLineColor());
  g->SetLineStyle(tree.GetLineStyle());
  g->SetFillColor(tree.GetFillColor());
  g->SetFillStyle(tree.GetFillStyle());
  g->Draw(ownFrame ? "ap" : o.text.empty() || o.same ? "p" : o.text.c_str());
}

}  // namespace

Long64_t DrawSelect(TTree& tree, const char* varexp0, const char* selection0,
                    const char* option, Long64_t nentries, Long64_t firstentry,
                    DrawResult& r) {
  r = DrawResult();
  const Options o(option);
  std::string varexp = varexp0 ? varexp0 : "";
  const std::string sel = Trim(selection0 ? selection0 : "");
  Target t;
  const size_t redirect = varexp.find(">>");
  if (redirect != std::string::npos) {
    if (!ParseTarget(varexp.substr(redirect + 2), &t)) {
      ::Error("TTree::Draw", "no name after \">>\" in \"%s\"", varexp.c_str());
      return -1;
    }
    varexp = varexp.substr(0, redirect);
  }
  varexp = Trim(varexp);
  std::vector<std::string> exprs;
  if (!varexp.empty()) exprs = SplitNames(varexp);
  const int dim = int(exprs.size());
  if (dim > 4 || dim == 4) {
    ::Error("TSelectorDraw::Begin", "Too many variables. Use the option \"para\", \"gl5d\" or \"candle\" to display more than 4 variables.");
    return -1;
  }
  Long64_t first = 0, last = 0;
  EntryRange(tree, nentries, firstentry, &first, &last);
  // A chain opens its first tree before the names are looked up, as ROOT's TChain::Draw.
  if (!tree.GetTree() && !LoadEntry(tree, first)) return 0;
  FormulaSet fs;
  if (!fs.Compile(tree, exprs, sel)) return -1;
  if (dim == 0) {
    if (t.keep && o.entrylist) return SelectEntries<TEntryList>(tree, fs, t, sel, first, last);
    if (t.keep) return SelectEntries<TEventList>(tree, fs, t, sel, first, last);
    Long64_t rows = 0;
    Long64_t lastEntry = -1;
    const bool ok = Loop(tree, fs, first, last, [&](Long64_t entry, Int_t, Double_t) {
      if (entry != lastEntry) ++rows;
      lastEntry = entry;
    });
    return ok ? rows : -1;
  }

  if (fs.select && fs.select->IsString()) {
    ::Error("TTree::Draw", "the selection \"%s\" is a string, not a condition: compare it (==, !=)",
            sel.c_str());
    return -1;
  }
  std::vector<StringLabels> labels(static_cast<size_t>(dim));
  unsigned stringAxes = 0;
  for (int d = 0; d < dim; ++d) {
    if (!fs.vars[size_t(d)]->IsString()) continue;
    if (o.prof && dim > 1 && d == 0) {
      ::Error("TTree::Draw", "a profile averages numbers: \"%s\" is a string", Trim(exprs[0]).c_str());
      return -1;
    }
    labels[size_t(d)].used = true;
    stringAxes |= 1u << (dim - 1 - d);
  }

  TH1* old = nullptr;
  if (!TakeOldHistogram(t, dim, o, &old)) return -1;
  if (!gPad && !o.goff) TCanvas::MakeDefCanvas();
  const bool prof = o.prof && dim > 1;
  const std::string title = sel.size() > 1 ? varexp + " {" + sel + "}" : varexp;
  const bool scatter = dim == 2 && !prof && (o.text.empty() || (o.same && o.text.size() == 4));

  // Values are buffered up to the tree's estimate; the histogram's range is found from
  // the first batch when it is not given, then each batch is filled.
  Binning b = ChooseBinning(dim, t, o, stringAxes);
  TH1* h = old;
  if (!h && !b.automatic) h = MakeHistogram(tree, dim, o, t, title, b, exprs);
  if (h) BindStringAxes(h, dim, fs, labels);
  const size_t estimate = size_t(std::max<Long64_t>(tree.GetEstimate(), 1));
  bool firstBatch = true;
  auto flush = [&]() {
    if (!h) {
      FindGoodLimits(dim, prof, r, fs, labels, &b);
      h = MakeHistogram(tree, dim, o, t, title, b, exprs);
      BindStringAxes(h, dim, fs, labels);
    }
    // A drawn scatter plot keeps the points in the graph, not in htemp.
    if (!(scatter && !o.goff && h->TestBit(TObject::kCanDelete))) FillHistogram(h, dim, prof, r);
    if (firstBatch && scatter && !r.weights.empty()) Paint(h, o, r, true, tree);
    firstBatch = false;
  };
  bool lostLabel = false;
  const bool ok = Loop(tree, fs, first, last, [&](Long64_t, Int_t i, Double_t w) {
    if (lostLabel) return;
    if (r.weights.size() >= estimate) {
      flush();
      for (auto& v : r.values) v.clear();
      r.weights.clear();
    }
    Double_t x[3] = {0, 0, 0};
    for (int d = 0; d < dim; ++d) {
      TTreeFormula& f = *fs.vars[size_t(d)];
      if (!labels[size_t(d)].used) {
        x[d] = f.EvalInstance(i);
        continue;
      }
      const char* label = f.EvalStringInstance(i);
      TAxis* axis = f.GetAxis();
      if (!axis) {
        x[d] = labels[size_t(d)].Value(label);
        continue;
      }
      // A label the axis can neither find nor add (a profile's axis does not grow) stops
      // the draw rather than land in a wrong bin.
      const Int_t bin = axis->FindBin(label);
      if (bin < 0) {
        if (!lostLabel) ::Error("TTree::Draw", "no bin of %s for the label \"%s\" of \"%s\"", h->GetName(), label,
                                Trim(exprs[size_t(d)]).c_str());
        lostLabel = true;
        return;
      }
      x[d] = axis->GetBinCenter(bin);
    }
    for (int d = 0; d < dim; ++d) r.values[d].push_back(x[d]);
    r.weights.push_back(w);
    ++r.selectedRows;
  });
  flush();
  r.dimension = dim;
  // A labelled axis keeps as many bins as it has labels (ROOT's LabelsDeflate after a draw).
  for (int d = 0; d < dim; ++d) {
    if (!labels[size_t(d)].used) continue;
    fs.vars[size_t(d)]->SetAxis(nullptr);
    TAxis* axis = AxisOfExpression(h, dim, d);
    if (axis->GetLabels() && !dynamic_cast<TProfile*>(h) && !dynamic_cast<TProfile2D*>(h))
      h->LabelsDeflate(dim - 1 - d == 0 ? "X" : dim - 1 - d == 1 ? "Y" : "Z");
  }
  if (!ok || lostLabel) return -1;
  // Nothing selected: nothing is drawn, as ROOT.
  if (!scatter && (r.selectedRows > 0 || t.keep)) Paint(h, o, r, false, tree);
  return r.selectedRows;
}

namespace {

struct ScanOptions {
  int colsize = 9;
  int precision = 9;
};

// "colsize=N" (which sets the precision too, at most 18) and "precision=N", as ROOT.
ScanOptions ParseScanOptions(const char* option) {
  ScanOptions s;
  std::string o = option ? option : "";
  for (char& c : o) c = char(std::tolower(static_cast<unsigned char>(c)));
  auto number = [&](const char* key) {
    const size_t p = o.find(key);
    if (p == std::string::npos) return -1;
    const int v = std::atoi(o.c_str() + p + std::strlen(key));
    return v > 0 && v < 100 ? v : -1;
  };
  if (number("colsize=") > 0) {
    s.colsize = number("colsize=");
    s.precision = std::min(s.colsize, 18);
  }
  if (number("precision=") > 0) s.precision = number("precision=");
  return s;
}

// One cell: the text cut to the column's width, right-aligned.
std::string Cell(const std::string& text, int width) {
  std::string s = text.substr(0, size_t(width));
  return "* " + std::string(size_t(width) - s.size(), ' ') + s + " ";
}

std::string FormatValue(Double_t v, const ScanOptions& s) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%*.*g", s.colsize, s.precision, v);
  return buf;
}

std::string StarLine(size_t columns, bool instances, const ScanOptions& so) {
  std::string stars = instances ? "**********************" : "***********";
  for (size_t i = 0; i < columns; ++i) stars += std::string(size_t(so.colsize) + 3, '*');
  return stars + "*";
}

// Instances of an entry for Scan: with a looping selection those the formulas share,
// otherwise the most any column has; -1 when a branch could not be read.
Int_t ScanNdata(FormulaSet& fs, bool instances) {
  const bool selectLoops = fs.select && fs.select->GetMultiplicity();
  if (!instances || selectLoops) return fs.Ndata();
  Int_t n = 1;
  for (auto& v : fs.vars) {
    const Int_t k = v->GetNdata();
    if (v->HasReadError()) return -1;
    n = std::max(n, k);
  }
  if (fs.select) {
    const Int_t k = fs.select->GetNdata();
    if (fs.select->HasReadError()) return -1;
    if (k == 0) n = 0;
  }
  return n;
}

}  // namespace

Long64_t ScanSelect(TTree& tree, const char* varexp0, const char* selection0,
                    const char* option, Long64_t nentries, Long64_t firstentry) {
  const ScanOptions so = ParseScanOptions(option);
  std::string varexp = Trim(varexp0 ? varexp0 : "");
  const std::string sel = Trim(selection0 ? selection0 : "");
  Long64_t first = 0, last = 0;
  EntryRange(tree, nentries, firstentry, &first, &last);
  if (!tree.GetTree() && !LoadEntry(tree, first)) return 0;
  std::vector<std::string> exprs;
  if (varexp.empty() || varexp == "*") {
    // The first eight leaves (all with "*").
    TObjArray* leaves = tree.GetTree()->GetListOfLeaves();
    const Int_t max = varexp.empty() ? 8 : leaves->GetEntriesFast();
    for (Int_t i = 0; i < leaves->GetEntriesFast() && Int_t(exprs.size()) < max; ++i)
      exprs.push_back(leaves->At(i)->GetName());
  } else {
    exprs = SplitNames(varexp);
  }
  FormulaSet fs;
  if (!fs.Compile(tree, exprs, sel)) return -1;
  bool instances = fs.select && fs.select->GetMultiplicity();
  for (auto& v : fs.vars) instances = instances || v->GetMultiplicity();

  const std::string stars = StarLine(exprs.size(), instances, so);
  std::string header = "*    Row   ";
  if (instances) header += "* Instance ";
  for (const std::string& e : exprs) header += Cell(Trim(e), so.colsize);
  std::printf("%s\n%s*\n%s\n", stars.c_str(), header.c_str(), stars.c_str());

  Long64_t rows = 0;
  bool ok = true;
  Int_t treeNumber = tree.GetTreeNumber();
  for (Long64_t entry = first; entry < last && ok; ++entry) {
    if (!LoadEntry(tree, entry)) break;
    if (tree.GetTreeNumber() != treeNumber) {
      treeNumber = tree.GetTreeNumber();
      fs.Update();
    }
    const Int_t ndata = ScanNdata(fs, instances);
    if (ndata < 0) {
      ::Error("TTree::Scan", "scan stopped at entry %lld", entry);
      ok = false;
      break;
    }
    for (Int_t i = 0; i < ndata; ++i) {
      if (fs.select && fs.select->EvalInstance(i) == 0) continue;
      char cell[64];
      std::snprintf(cell, sizeof cell, "* %8lld ", static_cast<long long>(entry));
      std::string line = cell;
      if (instances) {
        std::snprintf(cell, sizeof cell, "* %8d ", i);
        line += cell;
      }
      for (auto& v : fs.vars) {
        // An array shorter than the row's instance leaves its cell empty.
        const bool past = v->GetMultiplicity() && i >= v->GetNdata();
        const std::string text = past ? "" : v->IsString() ? v->EvalStringInstance(i) : FormatValue(v->EvalInstance(i), so);
        line += Cell(text, so.colsize);
      }
      std::printf("%s*\n", line.c_str());
      ++rows;
    }
  }
  std::printf("%s\n", stars.c_str());
  if (fs.select) std::printf("==> %lld selected %s\n", static_cast<long long>(rows), rows == 1 ? "entry" : "entries");
  std::fflush(stdout);
  return ok ? rows : -1;
}

}  // namespace rootlite
