// Axis attributes: divisions, colours, fonts, sizes and offsets of labels and title.
#ifndef ROOTLITE_TATTAXIS_H
#define ROOTLITE_TATTAXIS_H

#include "Rtypes.h"

class TAttAxis {
 public:
  // Takes the current style's attributes for the axis named by ResetAttAxis's option ("" here).
  TAttAxis();
  virtual ~TAttAxis() = default;

  void Copy(TAttAxis& attaxis) const;
  virtual Int_t GetNdivisions() const { return fNdivisions; }
  virtual Color_t GetAxisColor() const { return fAxisColor; }
  virtual Color_t GetLabelColor() const { return fLabelColor; }
  virtual Style_t GetLabelFont() const { return fLabelFont; }
  virtual Float_t GetLabelOffset() const { return fLabelOffset; }
  virtual Float_t GetLabelSize() const { return fLabelSize; }
  virtual Float_t GetTickLength() const { return fTickLength; }
  virtual Float_t GetTitleOffset() const { return fTitleOffset; }
  virtual Float_t GetTitleSize() const { return fTitleSize; }
  virtual Color_t GetTitleColor() const { return fTitleColor; }
  virtual Style_t GetTitleFont() const { return fTitleFont; }
  // Takes the values of the current style for axis "X", "Y" or "Z"; ROOT's fixed defaults
  // (510 divisions, font 62, label size 0.04 ...) when there is no style yet.
  virtual void ResetAttAxis(Option_t* option = "");
  // A negative count tells the painter not to optimise the divisions.
  virtual void SetNdivisions(Int_t n = 510, Bool_t optim = kTRUE);
  virtual void SetNdivisions(Int_t n1, Int_t n2, Int_t n3, Bool_t optim = kTRUE);
  virtual void SetAxisColor(Color_t color = 1) { fAxisColor = color; }
  virtual void SetLabelColor(Color_t color = 1) { fLabelColor = color; }
  virtual void SetLabelFont(Style_t font = 62) { fLabelFont = font; }
  virtual void SetLabelOffset(Float_t offset = 0.005) { fLabelOffset = offset; }
  virtual void SetLabelSize(Float_t size = 0.04) { fLabelSize = size; }
  virtual void SetTickLength(Float_t length = 0.03) { fTickLength = length; }
  virtual void SetTickSize(Float_t size = 0.03) { SetTickLength(size); }
  virtual void SetTitleOffset(Float_t offset = 1) { fTitleOffset = offset; }
  virtual void SetTitleSize(Float_t size = 0.04) { fTitleSize = size; }
  virtual void SetTitleColor(Color_t color = 1) { fTitleColor = color; }
  virtual void SetTitleFont(Style_t font = 62) { fTitleFont = font; }

  static const char* Class_Name() { return "TAttAxis"; }
  static Version_t Class_Version() { return 4; }
  void Streamer(TBuffer& b);

 protected:
  Int_t fNdivisions = 510;
  Color_t fAxisColor = 1;
  Color_t fLabelColor = 1;
  Style_t fLabelFont = 62;
  Float_t fLabelOffset = 0.005f;
  Float_t fLabelSize = 0.04f;
  Float_t fTickLength = 0.03f;
  Float_t fTitleOffset = 1;
  Float_t fTitleSize = 0.04f;
  Color_t fTitleColor = 1;
  Style_t fTitleFont = 62;
};

#endif
