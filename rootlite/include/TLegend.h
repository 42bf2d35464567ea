// A legend: a pave listing entries, each a symbol (line, marker, fill) and a label for an
// object drawn in the pad. The legend owns its entries, not the objects they point to, so one
// legend can be drawn on several pads.
#ifndef ROOTLITE_TLEGEND_H
#define ROOTLITE_TLEGEND_H

#include "TAttText.h"
#include "TPave.h"

class TList;
class TLegendEntry;

class TLegend : public TPave, public TAttText {
 public:
  TLegend();
  // Corners in NDC with the default option "brNDC"; border size, font and fill colour from
  // the current style.
  TLegend(Double_t x1, Double_t y1, Double_t x2, Double_t y2, const char* header = "",
          Option_t* option = "brNDC");
  // Only a width and a height (fractions of the pad): the legend is placed where the pad is
  // empty when it is painted. Coinciding corners in the other constructor mean the same.
  TLegend(Double_t w, Double_t h, const char* header = "", Option_t* option = "brNDC");
  TLegend(const TLegend&) = delete;
  TLegend& operator=(const TLegend&) = delete;
  ~TLegend() override;

  // An empty or null label takes the object's title.
  TLegendEntry* AddEntry(const TObject* obj, const char* label = "", Option_t* option = "lpf");
  // The object named `name` in the current pad.
  TLegendEntry* AddEntry(const char* name, const char* label = "", Option_t* option = "lpf");
  // Deletes every entry, the header included.
  virtual void Clear(Option_t* option = "");
  // An entry whose object is deleted keeps its label and option, with no object.
  void RecursiveRemove(TObject* obj) override;
  // Appends the legend to the current pad with `option` as given.
  void Draw(Option_t* option = "") override;
  virtual const char* GetHeader() const;
  // The header is the first entry, with option "h"; setting it again replaces its text.
  virtual void SetHeader(const char* header = "", Option_t* option = "");
  TList* GetListOfPrimitives() const { return fPrimitives; }
  Int_t GetNRows() const;
  Float_t GetColumnSeparation() const { return fColumnSeparation; }
  Float_t GetEntrySeparation() const { return fEntrySeparation; }
  Float_t GetMargin() const { return fMargin; }
  Int_t GetNColumns() const { return fNColumns; }
  void SetColumnSeparation(Float_t columnSeparation) { fColumnSeparation = columnSeparation; }
  void SetEntrySeparation(Float_t entryseparation) { fEntrySeparation = entryseparation; }
  void SetMargin(Float_t margin) { fMargin = margin; }
  // Fewer than one column is refused with a warning.
  void SetNColumns(Int_t nColumns);
  void SetDefaults() { fEntrySeparation = 0.1f; fMargin = 0.25f; fNColumns = 1; fColumnSeparation = 0.0f; }

 protected:
  TList* fPrimitives = nullptr;
  Float_t fEntrySeparation = 0.1f;
  Float_t fMargin = 0.25f;
  Int_t fNColumns = 1;
  Float_t fColumnSeparation = 0.0f;

  ROOTLITE_CLASSDEF(TLegend, 3)
};

#endif
