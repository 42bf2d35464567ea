/*
 * Evaluates an expression over the entries of a tree by handing the work to a compiled program.
 * The constructor parses and compiles the text; when either step fails no program is kept, and the
 * queries then answer zero, false, null or an empty string. For each entry, GetNdata loads the
 * values and gives the number of instances, which EvalInstance or EvalStringInstance then read,
 * instance 0 first.
 */
#include "TTreeFormula.h"

#include "TAxis.h"
#include "TBuffer.h"
#include "TTree.h"
#include "tree/TreeFormulaParser.h"
#include "tree/TreeFormulaProgram.h"

TTreeFormula::TTreeFormula() = default;

TTreeFormula::TTreeFormula(const char* name, const char* formula, TTree* tree)
    : TNamed(name, formula), fTree(tree) {
  const std::string text = formula ? formula : "";
  if (!tree) {
    Error("Compile", " Bad numerical expression : \"%s\"", text.c_str());
    return;
  }
  std::string error;
  rootlite::formula::NodePtr parsed = rootlite::formula::Parse(text, &error);
  if (!parsed) {
    Error("Compile", "%s", error.c_str());
    return;
  }
  std::unique_ptr<rootlite::formula::Program> p(new rootlite::formula::Program);
  p->tree = tree;
  p->text = text;
  if (p->Compile(*parsed)) fProgram = std::move(p);
}

TTreeFormula::~TTreeFormula() = default;

// Serves as the test for a usable formula: CopyTree and BuildIndex give up when it is 0.
Int_t TTreeFormula::GetNdim() const { return fProgram ? 1 : 0; }

Int_t TTreeFormula::GetNdata() { return fProgram ? fProgram->Load() : 0; }

// Reads the entry for instance 0 when the formula has not read it yet; false when there is
// nothing to evaluate.
bool TTreeFormula::LoadFor(Int_t instance) {
  if (!fProgram) return false;
  // As in ROOT, instance 0 is the one that loads the entry; the others follow it.
  if (instance == 0) {
    const TTree* current = fTree->GetTree();
    if (!current) return false;
    // Asking for instance 0 twice in one entry loads once. The tree is compared too, since entry 5
    // of a chain's next tree is a different entry 5.
    if (fProgram->loadedTree != current || fProgram->loadedEntry != current->GetReadEntry())
      fProgram->Load();
  }
  return !fProgram->readError && instance >= 0;
}

Double_t TTreeFormula::EvalInstance(Int_t instance) {
  if (!LoadFor(instance)) return 0;
  if (fProgram->IsString()) {
    if (!fAxis) return 0;
    const Int_t bin = fAxis->FindBin(fProgram->EvalString(instance));
    // A string's number is the centre of its axis bin, with a negative bin taken as bin 0.
    return fAxis->GetBinCenter(bin < 0 ? 0 : bin);
  }
  return fProgram->Eval(instance);
}

Bool_t TTreeFormula::IsString() const { return fProgram && fProgram->IsString(); }

const char* TTreeFormula::EvalStringInstance(Int_t instance) {
  if (!LoadFor(instance) || !fProgram->IsString()) return "";
  return fProgram->EvalString(instance);
}

Int_t TTreeFormula::GetMultiplicity() const {
  if (!fProgram || fProgram->top.loops.empty()) return 0;
  return fProgram->top.Variable() ? 1 : 2;
}

Bool_t TTreeFormula::IsInteger() const { return fProgram && fProgram->integer; }

Bool_t TTreeFormula::HasReadError() const { return fProgram && fProgram->readError; }

void TTreeFormula::SetTree(TTree* tree) {
  fTree = tree;
  if (fProgram) {
    fProgram->tree = tree;
    fProgram->treeNumber = -1;
  }
}

void TTreeFormula::UpdateFormulaLeaves() {
  // A failed rebind cannot be returned from here, so it is kept as a read error: LoadFor refuses
  // while it is set, and callers see it through HasReadError.
  if (fProgram && !fProgram->Rebind()) fProgram->readError = true;
}

Int_t TTreeFormula::GetNcodes() const { return fProgram ? Int_t(fProgram->vars.size()) : 0; }

TLeaf* TTreeFormula::GetLeaf(Int_t n) const {
  if (!fProgram || n < 0 || size_t(n) >= fProgram->vars.size()) return nullptr;
  return fProgram->vars[size_t(n)]->leaf;
}

void TTreeFormula::Streamer(TBuffer& b) {
  // A formula is bound to a tree in memory; it is not stored.
  b.SetError("TTreeFormula is not streamed");
}
