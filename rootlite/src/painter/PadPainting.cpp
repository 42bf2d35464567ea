// Placeholder painting until the cairo painter provides these: it records only the frame and
// the NDC conversion of paves, and writes no figures.
#include "painter/PadPainting.h"

#include <cstring>

#include "TCanvas.h"
#include "TFrame.h"
#include "TList.h"
#include "TPave.h"

namespace rootlite {
namespace paint {

void PreparePad(TPad& pad) {
  TList* prims = pad.GetListOfPrimitives();
  if (!prims) return;
  bool needsFrame = false;
  for (Int_t i = 0; i < prims->GetSize(); ++i) {
    TObject* obj = prims->At(i);
    const char* cls = obj->ClassName();
    TString opt = prims->GetOptionAt(i);
    opt.ToLower();
    // Histograms and graphs drawn with their own axes get a frame.
    bool axes = (std::strncmp(cls, "TH1", 3) == 0 || std::strncmp(cls, "TH2", 3) == 0 ||
                 std::strcmp(cls, "TGraph") == 0) && !opt.Contains("same");
    if (axes) needsFrame = true;
    if (TPave* pave = dynamic_cast<TPave*>(obj)) {
      TVirtualPad* save = gPad;
      gPad = &pad;
      pave->ConvertNDCtoPad();
      gPad = save;
    }
  }
  if (needsFrame)
    pad.PaintPadFrame(pad.GetUxmin(), pad.GetUymin(), pad.GetUxmax(), pad.GetUymax());
}

bool SaveCanvas(TCanvas& canvas, const char* filename) {
  canvas.Error("SaveAs", "cannot write %s: painting is not available", filename ? filename : "");
  return false;
}

}  // namespace paint
}  // namespace rootlite
