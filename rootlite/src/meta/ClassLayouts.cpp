// The class-layout table. Entries for classes that ROOT 6 files declare are those files'
// records (ROOT 6.28's where versions differ); TLegend, TLegendEntry, TWbox, TFrame, TH2F v4,
// TObjString and vector<double> follow ROOT's headers, with checksums computed as ROOT does
// (tests check every checksum here against ComputeClassChecksum).
#include "meta/ClassLayouts.h"

#include <map>

namespace rootlite {

namespace {

StreamerElementRecord Base(const char* name, const char* title, int type, int version,
                           uint32_t checksum) {
  StreamerElementRecord e;
  e.elementClass = "TStreamerBase";
  e.name = name;
  e.title = title;
  e.type = type;
  e.typeName = "BASE";
  e.baseVersion = version;
  e.maxIndex[1] = static_cast<int32_t>(checksum);
  return e;
}

StreamerElementRecord Elem(const char* elementClass, const char* name, const char* title,
                           int type, int size, const char* typeName) {
  StreamerElementRecord e;
  e.elementClass = elementClass;
  e.name = name;
  e.title = title;
  e.type = type;
  e.size = size;
  e.typeName = typeName;
  return e;
}

StreamerElementRecord Counted(StreamerElementRecord e, const char* countName,
                              const char* countClass, int countVersion) {
  e.countName = countName;
  e.countClass = countClass;
  e.countVersion = countVersion;
  return e;
}

StreamerElementRecord Stl(StreamerElementRecord e, int stlType, int ctype) {
  e.stlType = stlType;
  e.ctype = ctype;
  return e;
}

ClassLayout Layout(const char* name, int version, uint32_t checksum,
                   std::vector<StreamerElementRecord> elements) {
  ClassLayout l;
  l.info.className = name;
  l.info.version = version;
  l.info.checksum = checksum;
  l.info.elements = std::move(elements);
  return l;
}

ClassLayout NoRecord(ClassLayout l, std::vector<std::string> dependencies = {}) {
  l.hasRecord = false;
  l.extraDependencies = std::move(dependencies);
  return l;
}

// A member of fixed length n (type code kOffsetL + its basic type), one dimension; ROOT
// gives its size as the whole array's.
StreamerElementRecord FixedArray(StreamerElementRecord e, int n) {
  e.size *= n;
  e.arrayLength = n;
  e.arrayDim = 1;
  e.maxIndex[0] = n;
  return e;
}

std::vector<ClassLayout> BuildTable() {
  std::vector<ClassLayout> t = {
    // TObject v1, as ROOT 6 declares it
    Layout("TObject", 1, 2417737773u, {
        Elem("TStreamerBasicType", "fUniqueID", "object unique identifier", 13, 4, "unsigned int"),
        Elem("TStreamerBasicType", "fBits", "bit field status word", 15, 4, "unsigned int"),
    }),
    // TNamed v1, as ROOT 6 declares it
    Layout("TNamed", 1, 3753331260u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Elem("TStreamerString", "fName", "object identifier", 65, 24, "TString"),
        Elem("TStreamerString", "fTitle", "object title", 65, 24, "TString"),
    }),
    // TString v2, as ROOT 6 declares it
    Layout("TString", 2, 95257u, {
    }),
    // TCollection v3, as ROOT 6 declares it
    Layout("TCollection", 3, 1474546588u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Elem("TStreamerString", "fName", "name of the collection", 65, 24, "TString"),
        Elem("TStreamerBasicType", "fSize", "number of elements in collection", 3, 4, "int"),
    }),
    // TSeqCollection v0, as ROOT 6 declares it
    Layout("TSeqCollection", 0, 4234951622u, {
        Base("TCollection", "Collection abstract base class", 0, 3, 1474546588u),
    }),
    // TList v5, as ROOT 6 declares it
    Layout("TList", 5, 1774568379u, {
        Base("TSeqCollection", "Sequenceable collection ABC", 0, 0, 4234951622u),
    }),
    // THashList v0, as ROOT 6 declares it
    Layout("THashList", 0, 3430828481u, {
        Base("TList", "Doubly linked list", 0, 5, 1774568379u),
    }),
    // TAttLine v2, as ROOT 6 declares it
    Layout("TAttLine", 2, 2483504457u, {
        Elem("TStreamerBasicType", "fLineColor", "Line color", 2, 2, "short"),
        Elem("TStreamerBasicType", "fLineStyle", "Line style", 2, 2, "short"),
        Elem("TStreamerBasicType", "fLineWidth", "Line width", 2, 2, "short"),
    }),
    // TAttFill v2, as ROOT 6 declares it
    Layout("TAttFill", 2, 4292422290u, {
        Elem("TStreamerBasicType", "fFillColor", "Fill area color", 2, 2, "short"),
        Elem("TStreamerBasicType", "fFillStyle", "Fill area style", 2, 2, "short"),
    }),
    // TAttMarker v2, as ROOT 6 declares it
    Layout("TAttMarker", 2, 689802220u, {
        Elem("TStreamerBasicType", "fMarkerColor", "Marker color", 2, 2, "short"),
        Elem("TStreamerBasicType", "fMarkerStyle", "Marker style", 2, 2, "short"),
        Elem("TStreamerBasicType", "fMarkerSize", "Marker size", 5, 4, "float"),
    }),
    // TAttAxis v4, as ROOT 6 declares it
    Layout("TAttAxis", 4, 1550843710u, {
        Elem("TStreamerBasicType", "fNdivisions", "Number of divisions(10000*n3 + 100*n2 + n1)", 3, 4, "int"),
        Elem("TStreamerBasicType", "fAxisColor", "Color of the line axis", 2, 2, "short"),
        Elem("TStreamerBasicType", "fLabelColor", "Color of labels", 2, 2, "short"),
        Elem("TStreamerBasicType", "fLabelFont", "Font for labels", 2, 2, "short"),
        Elem("TStreamerBasicType", "fLabelOffset", "Offset of labels", 5, 4, "float"),
        Elem("TStreamerBasicType", "fLabelSize", "Size of labels", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTickLength", "Length of tick marks", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTitleOffset", "Offset of axis title", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTitleSize", "Size of axis title", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTitleColor", "Color of axis title", 2, 2, "short"),
        Elem("TStreamerBasicType", "fTitleFont", "Font for axis title", 2, 2, "short"),
    }),
    // TAttPad v4, as ROOT 6 declares it
    Layout("TAttPad", 4, 2803232785u, {
        Elem("TStreamerBasicType", "fLeftMargin", "LeftMargin", 5, 4, "float"),
        Elem("TStreamerBasicType", "fRightMargin", "RightMargin", 5, 4, "float"),
        Elem("TStreamerBasicType", "fBottomMargin", "BottomMargin", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTopMargin", "TopMargin", 5, 4, "float"),
        Elem("TStreamerBasicType", "fXfile", "X position where to draw the file name", 5, 4, "float"),
        Elem("TStreamerBasicType", "fYfile", "Y position where to draw the file name", 5, 4, "float"),
        Elem("TStreamerBasicType", "fAfile", "Alignment for the file name", 5, 4, "float"),
        Elem("TStreamerBasicType", "fXstat", "X position where to draw the statistics", 5, 4, "float"),
        Elem("TStreamerBasicType", "fYstat", "Y position where to draw the statistics", 5, 4, "float"),
        Elem("TStreamerBasicType", "fAstat", "Alignment for the statistics", 5, 4, "float"),
        Elem("TStreamerBasicType", "fFrameFillColor", "Pad frame fill color", 2, 2, "short"),
        Elem("TStreamerBasicType", "fFrameLineColor", "Pad frame line color", 2, 2, "short"),
        Elem("TStreamerBasicType", "fFrameFillStyle", "Pad frame fill style", 2, 2, "short"),
        Elem("TStreamerBasicType", "fFrameLineStyle", "Pad frame line style", 2, 2, "short"),
        Elem("TStreamerBasicType", "fFrameLineWidth", "Pad frame line width", 2, 2, "short"),
        Elem("TStreamerBasicType", "fFrameBorderSize", "Pad frame border size", 2, 2, "short"),
        Elem("TStreamerBasicType", "fFrameBorderMode", "Pad frame border mode", 3, 4, "int"),
    }),
    // TAttCanvas v1, as ROOT 6 declares it
    Layout("TAttCanvas", 1, 4134953791u, {
        Elem("TStreamerBasicType", "fXBetween", "X distance between pads", 5, 4, "float"),
        Elem("TStreamerBasicType", "fYBetween", "Y distance between pads", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTitleFromTop", "Y distance of Global Title from top", 5, 4, "float"),
        Elem("TStreamerBasicType", "fXdate", "X position where to draw the date", 5, 4, "float"),
        Elem("TStreamerBasicType", "fYdate", "X position where to draw the date", 5, 4, "float"),
        Elem("TStreamerBasicType", "fAdate", "Alignment for the date", 5, 4, "float"),
    }),
    // TAttBBox2D v0, as ROOT 6 declares it
    Layout("TAttBBox2D", 0, 2443772u, {
    }),
    // TAxis v10, as ROOT 6 declares it
    Layout("TAxis", 10, 1514761840u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Base("TAttAxis", "Axis attributes", 0, 4, 1550843710u),
        Elem("TStreamerBasicType", "fNbins", "Number of bins", 3, 4, "int"),
        Elem("TStreamerBasicType", "fXmin", "Low edge of first bin", 8, 8, "double"),
        Elem("TStreamerBasicType", "fXmax", "Upper edge of last bin", 8, 8, "double"),
        Elem("TStreamerObjectAny", "fXbins", "Bin edges array in X", 62, 24, "TArrayD"),
        Elem("TStreamerBasicType", "fFirst", "First bin to display", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLast", "Last bin to display", 3, 4, "int"),
        Elem("TStreamerBasicType", "fBits2", "Second bit status word", 12, 2, "unsigned short"),
        Elem("TStreamerBasicType", "fTimeDisplay", "On/off displaying time values instead of numerics", 18, 1, "bool"),
        Elem("TStreamerString", "fTimeFormat", "Date&time format, ex: 09/12/99 12:34:00", 65, 24, "TString"),
        Elem("TStreamerObjectPointer", "fLabels", "List of labels", 64, 8, "THashList*"),
        Elem("TStreamerObjectPointer", "fModLabs", "List of modified labels", 64, 8, "TList*"),
    }),
    // TH1 v8, as ROOT 6 declares it
    Layout("TH1", 8, 473383108u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Base("TAttMarker", "Marker attributes", 0, 2, 689802220u),
        Elem("TStreamerBasicType", "fNcells", "Number of bins(1D), cells (2D) +U/Overflows", 3, 4, "int"),
        Elem("TStreamerObject", "fXaxis", "X axis descriptor", 61, 216, "TAxis"),
        Elem("TStreamerObject", "fYaxis", "Y axis descriptor", 61, 216, "TAxis"),
        Elem("TStreamerObject", "fZaxis", "Z axis descriptor", 61, 216, "TAxis"),
        Elem("TStreamerBasicType", "fBarOffset", "(1000*offset) for bar charts or legos", 2, 2, "short"),
        Elem("TStreamerBasicType", "fBarWidth", "(1000*width) for bar charts or legos", 2, 2, "short"),
        Elem("TStreamerBasicType", "fEntries", "Number of entries", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumw", "Total Sum of weights", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumw2", "Total Sum of squares of weights", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwx", "Total Sum of weight*X", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwx2", "Total Sum of weight*X*X", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value for plotting", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value for plotting", 8, 8, "double"),
        Elem("TStreamerBasicType", "fNormFactor", "Normalization factor", 8, 8, "double"),
        Elem("TStreamerObjectAny", "fContour", "Array to display contour levels", 62, 24, "TArrayD"),
        Elem("TStreamerObjectAny", "fSumw2", "Array of sum of squares of weights", 62, 24, "TArrayD"),
        Elem("TStreamerString", "fOption", "Histogram options", 65, 24, "TString"),
        Elem("TStreamerObjectPointer", "fFunctions", "->Pointer to list of functions (fits and user)", 63, 8, "TList*"),
        Elem("TStreamerBasicType", "fBufferSize", "fBuffer size", 6, 4, "int"),
        Counted(Elem("TStreamerBasicPointer", "fBuffer", "[fBufferSize] entry buffer", 48, 8, "double*"), "fBufferSize", "TH1", 8),
        Elem("TStreamerBasicType", "fBinStatErrOpt", "Option for bin statistical errors", 3, 4, "TH1::EBinErrorOpt"),
        Elem("TStreamerBasicType", "fStatOverflows", "Per object flag to use under/overflows in statistics", 3, 4, "TH1::EStatOverflows"),
    }),
    // TH1F v3, as ROOT 6 declares it
    Layout("TH1F", 3, 3801323076u, {
        Base("TH1", "1-Dim histogram base class", 0, 8, 473383108u),
        Base("TArrayF", "Array of floats", 0, 1, 1510733553u),
    }),
    // TGraph v4, as ROOT 6 declares it
    Layout("TGraph", 4, 100136037u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Base("TAttMarker", "Marker attributes", 0, 2, 689802220u),
        Elem("TStreamerBasicType", "fNpoints", "Number of points <= fMaxSize", 6, 4, "int"),
        Counted(Elem("TStreamerBasicPointer", "fX", "[fNpoints] array of X points", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fY", "[fNpoints] array of Y points", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Elem("TStreamerObjectPointer", "fFunctions", "Pointer to list of functions (fits and user)", 64, 8, "TList*"),
        Elem("TStreamerObjectPointer", "fHistogram", "Pointer to histogram used for drawing axis", 64, 8, "TH1F*"),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value for plotting along y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value for plotting along y", 8, 8, "double"),
    }),
    // TMultiGraph v2, from ROOT's header; no reference file declares it.
    Layout("TMultiGraph", 2, 3767090389u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Elem("TStreamerObjectPointer", "fGraphs", "Pointer to list of TGraphs", 64, 8, "TList*"),
        Elem("TStreamerObjectPointer", "fFunctions", "Pointer to list of functions (fits and user)", 64, 8, "TList*"),
        Elem("TStreamerObjectPointer", "fHistogram", "Pointer to histogram used for drawing axis", 64, 8, "TH1F*"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value for plotting along y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value for plotting along y", 8, 8, "double"),
    }),
    // THStack v2, from ROOT's header; no reference file declares it.
    Layout("THStack", 2, 1918797077u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Elem("TStreamerObjectPointer", "fHists", "Pointer to array of TH1", 64, 8, "TList*"),
        Elem("TStreamerObjectPointer", "fHistogram", "Pointer to histogram used for drawing axis", 64, 8, "TH1*"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value for plotting along y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value for plotting along y", 8, 8, "double"),
    }),
    // TVirtualPad v3, as ROOT 6 declares it
    Layout("TVirtualPad", 3, 686614457u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Base("TAttPad", "Pad attributes", 0, 4, 2803232785u),
        Base("TQObject", "Base class for object communication mechanism", 0, 1, 274076u),
    }),
    // TPad v13, as ROOT 6 declares it
    Layout("TPad", 13, 325755298u, {
        Base("TVirtualPad", "Abstract base class for Pads and Canvases", 0, 3, 686614457u),
        Base("TAttBBox2D", "2D bounding box attributes", 0, 0, 2443772u),
        Elem("TStreamerBasicType", "fX1", "X of lower X coordinate", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY1", "Y of lower Y coordinate", 8, 8, "double"),
        Elem("TStreamerBasicType", "fX2", "X of upper X coordinate", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY2", "Y of upper Y coordinate", 8, 8, "double"),
        Elem("TStreamerBasicType", "fXtoAbsPixelk", "Conversion coefficient for X World to absolute pixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fXtoPixelk", "Conversion coefficient for X World to pixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fXtoPixel", "xpixel = fXtoPixelk + fXtoPixel*xworld", 8, 8, "double"),
        Elem("TStreamerBasicType", "fYtoAbsPixelk", "Conversion coefficient for Y World to absolute pixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fYtoPixelk", "Conversion coefficient for Y World to pixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fYtoPixel", "ypixel = fYtoPixelk + fYtoPixel*yworld", 8, 8, "double"),
        Elem("TStreamerBasicType", "fUtoAbsPixelk", "Conversion coefficient for U NDC to absolute pixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fUtoPixelk", "Conversion coefficient for U NDC to pixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fUtoPixel", "xpixel = fUtoPixelk + fUtoPixel*undc", 8, 8, "double"),
        Elem("TStreamerBasicType", "fVtoAbsPixelk", "Conversion coefficient for V NDC to absolute pixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fVtoPixelk", "Conversion coefficient for V NDC to pixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fVtoPixel", "ypixel = fVtoPixelk + fVtoPixel*vndc", 8, 8, "double"),
        Elem("TStreamerBasicType", "fAbsPixeltoXk", "Conversion coefficient for absolute pixel to X World", 8, 8, "double"),
        Elem("TStreamerBasicType", "fPixeltoXk", "Conversion coefficient for pixel to X World", 8, 8, "double"),
        Elem("TStreamerBasicType", "fPixeltoX", "xworld = fPixeltoXk + fPixeltoX*xpixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fAbsPixeltoYk", "Conversion coefficient for absolute pixel to Y World", 8, 8, "double"),
        Elem("TStreamerBasicType", "fPixeltoYk", "Conversion coefficient for pixel to Y World", 8, 8, "double"),
        Elem("TStreamerBasicType", "fPixeltoY", "yworld = fPixeltoYk + fPixeltoY*ypixel", 8, 8, "double"),
        Elem("TStreamerBasicType", "fXlowNDC", "X bottom left corner of pad in NDC [0,1]", 8, 8, "double"),
        Elem("TStreamerBasicType", "fYlowNDC", "Y bottom left corner of pad in NDC [0,1]", 8, 8, "double"),
        Elem("TStreamerBasicType", "fXUpNDC", "", 8, 8, "double"),
        Elem("TStreamerBasicType", "fYUpNDC", "", 8, 8, "double"),
        Elem("TStreamerBasicType", "fWNDC", "Width of pad along X in Normalized Coordinates (NDC)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fHNDC", "Height of pad along Y in Normalized Coordinates (NDC)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fAbsXlowNDC", "Absolute X top left corner of pad in NDC [0,1]", 8, 8, "double"),
        Elem("TStreamerBasicType", "fAbsYlowNDC", "Absolute Y top left corner of pad in NDC [0,1]", 8, 8, "double"),
        Elem("TStreamerBasicType", "fAbsWNDC", "Absolute Width of pad along X in NDC", 8, 8, "double"),
        Elem("TStreamerBasicType", "fAbsHNDC", "Absolute Height of pad along Y in NDC", 8, 8, "double"),
        Elem("TStreamerBasicType", "fUxmin", "Minimum value on the X axis", 8, 8, "double"),
        Elem("TStreamerBasicType", "fUymin", "Minimum value on the Y axis", 8, 8, "double"),
        Elem("TStreamerBasicType", "fUxmax", "Maximum value on the X axis", 8, 8, "double"),
        Elem("TStreamerBasicType", "fUymax", "Maximum value on the Y axis", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTheta", "theta angle to view as lego/surface", 8, 8, "double"),
        Elem("TStreamerBasicType", "fPhi", "phi angle   to view as lego/surface", 8, 8, "double"),
        Elem("TStreamerBasicType", "fAspectRatio", "ratio of w/h in case of fixed ratio", 8, 8, "double"),
        Elem("TStreamerBasicType", "fNumber", "pad number identifier", 3, 4, "int"),
        Elem("TStreamerBasicType", "fTickx", "Set to 1 if tick marks along X", 3, 4, "int"),
        Elem("TStreamerBasicType", "fTicky", "Set to 1 if tick marks along Y", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLogx", "(=0 if X linear scale, =1 if log scale)", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLogy", "(=0 if Y linear scale, =1 if log scale)", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLogz", "(=0 if Z linear scale, =1 if log scale)", 3, 4, "int"),
        Elem("TStreamerBasicType", "fPadPaint", "Set to 1 while painting the pad", 3, 4, "int"),
        Elem("TStreamerBasicType", "fCrosshair", "Crosshair type (0 if no crosshair requested)", 3, 4, "int"),
        Elem("TStreamerBasicType", "fCrosshairPos", "Position of crosshair", 3, 4, "int"),
        Elem("TStreamerBasicType", "fBorderSize", "pad bordersize in pixels", 2, 2, "short"),
        Elem("TStreamerBasicType", "fBorderMode", "Bordermode (-1=down, 0 = no border, 1=up)", 2, 2, "short"),
        Elem("TStreamerBasicType", "fModified", "Set to true when pad is modified", 18, 1, "bool"),
        Elem("TStreamerBasicType", "fGridx", "Set to true if grid along X", 18, 1, "bool"),
        Elem("TStreamerBasicType", "fGridy", "Set to true if grid along Y", 18, 1, "bool"),
        Elem("TStreamerBasicType", "fAbsCoord", "Use absolute coordinates", 18, 1, "bool"),
        Elem("TStreamerBasicType", "fEditable", "True if canvas is editable", 18, 1, "bool"),
        Elem("TStreamerBasicType", "fFixedAspectRatio", "True if fixed aspect ratio", 18, 1, "bool"),
        Elem("TStreamerObjectPointer", "fPrimitives", "->List of primitives (subpads)", 63, 8, "TList*"),
        Elem("TStreamerObjectPointer", "fExecs", "List of commands to be executed when a pad event occurs", 64, 8, "TList*"),
        Elem("TStreamerString", "fName", "Pad name", 65, 24, "TString"),
        Elem("TStreamerString", "fTitle", "Pad title", 65, 24, "TString"),
        Elem("TStreamerBasicType", "fNumPaletteColor", "Number of objects with an automatic color", 3, 4, "int"),
        Elem("TStreamerBasicType", "fNextPaletteColor", "Next automatic color", 3, 4, "int"),
    }),
    // TH1D v3, as ROOT 6 declares it
    Layout("TH1D", 3, 4189148831u, {
        Base("TH1", "1-Dim histogram base class", 0, 8, 473383108u),
        Base("TArrayD", "Array of doubles", 0, 1, 1899622196u),
    }),
    // TH1I v3, as ROOT 6 declares it
    Layout("TH1I", 3, 1651860726u, {
        Base("TH1", "1-Dim histogram base class", 0, 8, 473383108u),
        Base("TArrayI", "Array of ints", 0, 1, 3654644167u),
    }),
    // TH2 v5, as ROOT 6 declares it
    Layout("TH2", 5, 25310335u, {
        Base("TH1", "1-Dim histogram base class", 0, 8, 473383108u),
        Elem("TStreamerBasicType", "fScalefactor", "Scale factor", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwy", "Total Sum of weight*Y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwy2", "Total Sum of weight*Y*Y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwxy", "Total Sum of weight*X*Y", 8, 8, "double"),
    }),
    // TH2D v4, as ROOT 6 declares it
    Layout("TH2D", 4, 2142929648u, {
        Base("TH2", "2-Dim histogram base class", 0, 5, 25310335u),
        Base("TArrayD", "Array of doubles", 0, 1, 1899622196u),
    }),
    // TObjArray v3, as ROOT 6 declares it
    Layout("TObjArray", 3, 2845730130u, {
        Base("TSeqCollection", "Sequenceable collection ABC", 0, 0, 4234951622u),
        Elem("TStreamerBasicType", "fLowerBound", "Lower bound of the array", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLast", "Last element in array containing an object", 3, 4, "int"),
    }),
    // TTree v20, as ROOT 6 declares it
    Layout("TTree", 20, 1919213695u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Base("TAttMarker", "Marker attributes", 0, 2, 689802220u),
        Elem("TStreamerBasicType", "fEntries", "Number of entries", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fTotBytes", "Total number of bytes in all branches before compression", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fZipBytes", "Total number of bytes in all branches after compression", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fSavedBytes", "Number of autosaved bytes", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fFlushedBytes", "Number of auto-flushed bytes", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fWeight", "Tree weight (see TTree::SetWeight)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTimerInterval", "Timer interval in milliseconds", 3, 4, "int"),
        Elem("TStreamerBasicType", "fScanField", "Number of runs before prompting in Scan", 3, 4, "int"),
        Elem("TStreamerBasicType", "fUpdate", "Update frequency for EntryLoop", 3, 4, "int"),
        Elem("TStreamerBasicType", "fDefaultEntryOffsetLen", "Initial Length of fEntryOffset table in the basket buffers", 3, 4, "int"),
        Elem("TStreamerBasicType", "fNClusterRange", "Number of Cluster range in addition to the one defined by 'AutoFlush'", 6, 4, "int"),
        Elem("TStreamerBasicType", "fMaxEntries", "Maximum number of entries in case of circular buffers", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fMaxEntryLoop", "Maximum number of entries to process", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fMaxVirtualSize", "Maximum total size of buffers kept in memory", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fAutoSave", "Autosave tree when fAutoSave entries written or -fAutoSave (compressed) bytes produced", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fAutoFlush", "Auto-flush tree when fAutoFlush entries written or -fAutoFlush (compressed) bytes produced", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fEstimate", "Number of entries to estimate histogram limits", 16, 8, "Long64_t"),
        Counted(Elem("TStreamerBasicPointer", "fClusterRangeEnd", "[fNClusterRange] Last entry of a cluster range.", 56, 8, "Long64_t*"), "fNClusterRange", "TTree", 20),
        Counted(Elem("TStreamerBasicPointer", "fClusterSize", "[fNClusterRange] Number of entries in each cluster for a given range.", 56, 8, "Long64_t*"), "fNClusterRange", "TTree", 20),
        Elem("TStreamerObjectAny", "fIOFeatures", "IO features to define for newly-written baskets and branches.", 62, 1, "ROOT::TIOFeatures"),
        Elem("TStreamerObject", "fBranches", "List of Branches", 61, 64, "TObjArray"),
        Elem("TStreamerObject", "fLeaves", "Direct pointers to individual branch leaves", 61, 64, "TObjArray"),
        Elem("TStreamerObjectPointer", "fAliases", "List of aliases for expressions based on the tree branches.", 64, 8, "TList*"),
        Elem("TStreamerObjectAny", "fIndexValues", "Sorted index values", 62, 24, "TArrayD"),
        Elem("TStreamerObjectAny", "fIndex", "Index of sorted values", 62, 24, "TArrayI"),
        Elem("TStreamerObjectPointer", "fTreeIndex", "Pointer to the tree Index (if any)", 64, 8, "TVirtualIndex*"),
        Elem("TStreamerObjectPointer", "fFriends", "pointer to list of friend elements", 64, 8, "TList*"),
        Elem("TStreamerObjectPointer", "fUserInfo", "pointer to a list of user objects associated to this Tree", 64, 8, "TList*"),
        Elem("TStreamerObjectPointer", "fBranchRef", "Branch supporting the TRefTable (if any)", 64, 8, "TBranchRef*"),
    }),
    // ROOT::TIOFeatures v1, as ROOT 6 declares it
    Layout("ROOT::TIOFeatures", 1, 446770960u, {
        Elem("TStreamerBasicType", "fIOBits", "", 11, 1, "unsigned char"),
    }),
    // TBranch v13, as ROOT 6 declares it
    Layout("TBranch", 13, 278366892u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Elem("TStreamerBasicType", "fCompress", "Compression level and algorithm", 3, 4, "int"),
        Elem("TStreamerBasicType", "fBasketSize", "Initial Size of  Basket Buffer", 3, 4, "int"),
        Elem("TStreamerBasicType", "fEntryOffsetLen", "Initial Length of fEntryOffset table in the basket buffers", 3, 4, "int"),
        Elem("TStreamerBasicType", "fWriteBasket", "Last basket number written", 3, 4, "int"),
        Elem("TStreamerBasicType", "fEntryNumber", "Current entry number (last one filled in this branch)", 16, 8, "Long64_t"),
        Elem("TStreamerObjectAny", "fIOFeatures", "IO features for newly-created baskets.", 62, 1, "ROOT::TIOFeatures"),
        Elem("TStreamerBasicType", "fOffset", "Offset of this branch", 3, 4, "int"),
        Elem("TStreamerBasicType", "fMaxBaskets", "Maximum number of Baskets so far", 6, 4, "int"),
        Elem("TStreamerBasicType", "fSplitLevel", "Branch split level", 3, 4, "int"),
        Elem("TStreamerBasicType", "fEntries", "Number of entries", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fFirstEntry", "Number of the first entry in this branch", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fTotBytes", "Total number of bytes in all leaves before compression", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fZipBytes", "Total number of bytes in all leaves after compression", 16, 8, "Long64_t"),
        Elem("TStreamerObject", "fBranches", "-> List of Branches of this branch", 61, 64, "TObjArray"),
        Elem("TStreamerObject", "fLeaves", "-> List of leaves of this branch", 61, 64, "TObjArray"),
        Elem("TStreamerObject", "fBaskets", "-> List of baskets of this branch", 61, 64, "TObjArray"),
        Counted(Elem("TStreamerBasicPointer", "fBasketBytes", "[fMaxBaskets] Length of baskets on file", 43, 4, "int*"), "fMaxBaskets", "TBranch", 13),
        Counted(Elem("TStreamerBasicPointer", "fBasketEntry", "[fMaxBaskets] Table of first entry in each basket", 56, 8, "Long64_t*"), "fMaxBaskets", "TBranch", 13),
        Counted(Elem("TStreamerBasicPointer", "fBasketSeek", "[fMaxBaskets] Addresses of baskets on file", 56, 8, "Long64_t*"), "fMaxBaskets", "TBranch", 13),
        Elem("TStreamerString", "fFileName", "Name of file where buffers are stored (\"\" if in same file as Tree header)", 65, 24, "TString"),
    }),
    // TBranchElement v10, as ROOT 6 declares it
    Layout("TBranchElement", 10, 3880738403u, {
        Base("TBranch", "Branch descriptor", 0, 13, 278366892u),
        Elem("TStreamerString", "fClassName", "Class name of referenced object", 65, 24, "TString"),
        Elem("TStreamerString", "fParentName", "Name of parent class", 65, 24, "TString"),
        Elem("TStreamerString", "fClonesName", "Name of class in TClonesArray (if any)", 65, 24, "TString"),
        Elem("TStreamerBasicType", "fCheckSum", "CheckSum of class", 13, 4, "unsigned int"),
        Elem("TStreamerBasicType", "fClassVersion", "Version number of class", 2, 2, "short"),
        Elem("TStreamerBasicType", "fID", "element serial number in fInfo", 3, 4, "int"),
        Elem("TStreamerBasicType", "fType", "Branch type", 3, 4, "int"),
        Elem("TStreamerBasicType", "fStreamerType", "branch streamer type", 3, 4, "int"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum entries for a TClonesArray or variable array", 3, 4, "int"),
        Elem("TStreamerObjectPointer", "fBranchCount", "pointer to primary branchcount branch", 64, 8, "TBranchElement*"),
        Elem("TStreamerObjectPointer", "fBranchCount2", "pointer to secondary branchcount branch", 64, 8, "TBranchElement*"),
    }),
    // TLeaf v2, as ROOT 6 declares it
    Layout("TLeaf", 2, 1830715730u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Elem("TStreamerBasicType", "fLen", "Number of fixed length elements in the leaf's data.", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLenType", "Number of bytes for this data type", 3, 4, "int"),
        Elem("TStreamerBasicType", "fOffset", "Offset in ClonesArray object (if one)", 3, 4, "int"),
        Elem("TStreamerBasicType", "fIsRange", "(=kTRUE if leaf has a range, kFALSE otherwise).  This is equivalent to being a 'leafcount'.  For a TLeafElement the range information is actually store in the TBranchElement.", 18, 1, "bool"),
        Elem("TStreamerBasicType", "fIsUnsigned", "(=kTRUE if unsigned, kFALSE otherwise)", 18, 1, "bool"),
        Elem("TStreamerObjectPointer", "fLeafCount", "Pointer to Leaf count if variable length (we do not own the counter)", 64, 8, "TLeaf*"),
    }),
    // TLeafElement v1, as ROOT 6 declares it
    Layout("TLeafElement", 1, 2689566867u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fID", "element serial number in fInfo", 3, 4, "int"),
        Elem("TStreamerBasicType", "fType", "leaf type", 3, 4, "int"),
    }),
    // TBranchRef v1, as ROOT 6 declares it
    Layout("TBranchRef", 1, 593540093u, {
        Base("TBranch", "Branch descriptor", 0, 13, 278366892u),
        Elem("TStreamerObjectPointer", "fRefTable", "pointer to the TRefTable", 64, 8, "TRefTable*"),
    }),
    // TRefTable v3, as ROOT 6 declares it
    Layout("TRefTable", 3, 2357812101u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Elem("TStreamerBasicType", "fSize", "dummy for backward compatibility", 3, 4, "int"),
        Elem("TStreamerObjectPointer", "fParents", "array of Parent objects  (eg TTree branch) holding the referenced objects", 64, 8, "TObjArray*"),
        Elem("TStreamerObjectPointer", "fOwner", "Object owning this TRefTable", 64, 8, "TObject*"),
        Stl(Elem("TStreamerSTL", "fProcessGUIDs", "UUIDs of TProcessIDs used in fParentIDs", 500, 24, "vector<string>"), 1, 61),
    }),
    // TLeafO v1, as ROOT 6 declares it
    Layout("TLeafO", 1, 44976339u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 18, 1, "bool"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 18, 1, "bool"),
    }),
    // TLeafB v1, as ROOT 6 declares it
    Layout("TLeafB", 1, 253643614u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 1, 1, "char"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 1, 1, "char"),
    }),
    // TLeafS v1, as ROOT 6 declares it
    Layout("TLeafS", 1, 353169103u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 2, 2, "short"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 2, 2, "short"),
    }),
    // TLeafG v1, as ROOT 6 declares it
    Layout("TLeafG", 1, 3970374839u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 4, 8, "long"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 4, 8, "long"),
    }),
    // TLeafC v1, as ROOT 6 declares it
    Layout("TLeafC", 1, 4226003699u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 3, 4, "int"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 3, 4, "int"),
    }),
    // TLeafI v1, as ROOT 6 declares it
    Layout("TLeafI", 1, 2120920601u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 3, 4, "int"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 3, 4, "int"),
    }),
    // TLeafL v1, as ROOT 6 declares it
    Layout("TLeafL", 1, 3727820898u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 16, 8, "Long64_t"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 16, 8, "Long64_t"),
    }),
    // TLeafF v1, as ROOT 6 declares it
    Layout("TLeafF", 1, 987602290u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 5, 4, "float"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 5, 4, "float"),
    }),
    // TLeafD v1, as ROOT 6 declares it
    Layout("TLeafD", 1, 294553462u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 8, 8, "double"),
    }),
    // TBranchObject v1, TBranchClones v2, TBranchSTL v1 and TLeafObject v4: from ROOT's headers
    // (no reference file declares them), checksums as ROOT computes them.
    Layout("TBranchObject", 1, 2758938441u, {
        Base("TBranch", "Branch descriptor", 0, 13, 278366892u),
        Elem("TStreamerString", "fClassName", "Class name of referenced object", 65, 24, "TString"),
    }),
    Layout("TBranchClones", 2, 4149781449u, {
        Base("TBranch", "Branch descriptor", 0, 13, 278366892u),
        Elem("TStreamerString", "fClassName", "name of the class of the objets in the ClonesArray", 65, 24, "TString"),
        Elem("TStreamerObjectPointer", "fBranchCount", "Branch with clones count", 64, 8, "TBranch*"),
    }),
    Layout("TBranchSTL", 1, 1412307440u, {
        Base("TBranch", "Branch descriptor", 0, 13, 278366892u),
        Elem("TStreamerString", "fContName", "Class name of referenced object", 65, 24, "TString"),
        Elem("TStreamerString", "fClassName", "Name of the parent class, if we're the data member", 65, 24, "TString"),
        Elem("TStreamerBasicType", "fClassVersion", "Version number of the class", 3, 4, "int"),
        Elem("TStreamerBasicType", "fClCheckSum", "Class checksum", 13, 4, "unsigned int"),
        Elem("TStreamerBasicType", "fID", "Element serial number in the streamer info", 3, 4, "int"),
    }),
    Layout("TLeafObject", 4, 649755724u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fVirtual", "Support for polymorphism, when set classname is written with object.", 18, 1, "bool"),
    }),
    // TLeafO v1, as ROOT 6 declares it
    Layout("TLeafO", 1, 44976339u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 18, 1, "bool"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 18, 1, "bool"),
    }),
    // TLeafB v1, as ROOT 6 declares it
    Layout("TLeafB", 1, 253643614u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 1, 1, "char"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 1, 1, "char"),
    }),
    // TLeafS v1, as ROOT 6 declares it
    Layout("TLeafS", 1, 353169103u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 2, 2, "short"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 2, 2, "short"),
    }),
    // TLeafC v1, as ROOT 6 declares it
    Layout("TLeafC", 1, 4226003699u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 3, 4, "int"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 3, 4, "int"),
    }),
    // TLeafG v1, as groot (after ROOT 6) declares it
    Layout("TLeafG", 1, 3970374839u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 4, 8, "long"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 4, 8, "long"),
    }),
    // TLeafF16 v1, as groot (after ROOT 6) declares it
    Layout("TLeafF16", 1, 3946182787u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 19, 4, "Float16_t"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 19, 4, "Float16_t"),
    }),
    // TLeafD32 v1, as groot (after ROOT 6) declares it
    Layout("TLeafD32", 1, 3789317121u, {
        Base("TLeaf", "Leaf: description of a Branch data type", 0, 2, 1830715730u),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value if leaf range is specified", 9, 8, "Double32_t"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value if leaf range is specified", 9, 8, "Double32_t"),
    }),
    // TAttText v2, as ROOT 6 declares it
    Layout("TAttText", 2, 738788050u, {
        Elem("TStreamerBasicType", "fTextAngle", "Text angle", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTextSize", "Text size", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTextAlign", "Text alignment", 2, 2, "short"),
        Elem("TStreamerBasicType", "fTextColor", "Text color", 2, 2, "short"),
        Elem("TStreamerBasicType", "fTextFont", "Text font", 2, 2, "short"),
    }),
    // TBox v3, as ROOT 6 declares it
    Layout("TBox", 3, 1707168567u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Base("TAttBBox2D", "2D bounding box attributes", 0, 0, 2443772u),
        Elem("TStreamerBasicType", "fX1", "X of 1st point", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY1", "Y of 1st point", 8, 8, "double"),
        Elem("TStreamerBasicType", "fX2", "X of 2nd point", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY2", "Y of 2nd point", 8, 8, "double"),
    }),
    // TPave v3, as ROOT 6 declares it
    Layout("TPave", 3, 3005687999u, {
        Base("TBox", "Box class", 0, 3, 1707168567u),
        Elem("TStreamerBasicType", "fX1NDC", "X1 point in NDC coordinates", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY1NDC", "Y1 point in NDC coordinates", 8, 8, "double"),
        Elem("TStreamerBasicType", "fX2NDC", "X2 point in NDC coordinates", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY2NDC", "Y2 point in NDC coordinates", 8, 8, "double"),
        Elem("TStreamerBasicType", "fBorderSize", "window box bordersize in pixels", 3, 4, "int"),
        Elem("TStreamerBasicType", "fInit", "(=0 if transformation to NDC not yet done)", 3, 4, "int"),
        Elem("TStreamerBasicType", "fShadowColor", "Color of the pave's shadow", 3, 4, "int"),
        Elem("TStreamerBasicType", "fCornerRadius", "Corner radius in case of option arc", 8, 8, "double"),
        Elem("TStreamerString", "fOption", "Pave style", 65, 24, "TString"),
        Elem("TStreamerString", "fName", "Pave name", 65, 24, "TString"),
    }),
    // TPaveText v2, as ROOT 6 declares it
    Layout("TPaveText", 2, 2631033741u, {
        Base("TPave", "Pave. A box with shadowing", 0, 3, 3005687999u),
        Base("TAttText", "Text attributes", 0, 2, 738788050u),
        Elem("TStreamerString", "fLabel", "Label written at the top of the pavetext", 65, 24, "TString"),
        Elem("TStreamerBasicType", "fLongest", "Length of the longest line", 3, 4, "int"),
        Elem("TStreamerBasicType", "fMargin", "Text margin", 5, 4, "float"),
        Elem("TStreamerObjectPointer", "fLines", "List of labels", 64, 8, "TList*"),
    }),
    // TPaveStats v4, as ROOT 6 declares it
    Layout("TPaveStats", 4, 4004868852u, {
        Base("TPaveText", "PaveText. A Pave with several lines of text.", 0, 2, 2631033741u),
        Elem("TStreamerBasicType", "fOptFit", "option Fit", 3, 4, "int"),
        Elem("TStreamerBasicType", "fOptStat", "option Stat", 3, 4, "int"),
        Elem("TStreamerString", "fFitFormat", "Printing format for fit parameters", 65, 24, "TString"),
        Elem("TStreamerString", "fStatFormat", "Printing format for stats", 65, 24, "TString"),
        Elem("TStreamerObjectPointer", "fParent", "owner of this TPaveStats", 64, 8, "TObject*"),
    }),
    // TText v3, as ROOT 6 declares it
    Layout("TText", 3, 1048695869u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Base("TAttText", "Text attributes", 0, 2, 738788050u),
        Base("TAttBBox2D", "2D bounding box attributes", 0, 0, 2443772u),
        Elem("TStreamerBasicType", "fX", "X position of text (left,center,etc..)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY", "Y position of text (left,center,etc..)", 8, 8, "double"),
    }),
    // TLatex v2, as ROOT 6 declares it
    Layout("TLatex", 2, 4012658998u, {
        Base("TText", "Text", 0, 3, 1048695869u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Elem("TStreamerBasicType", "fLimitFactorSize", "lower bound for subscripts/superscripts size", 3, 4, "int"),
        Elem("TStreamerBasicType", "fOriginSize", "Font size of the starting font", 8, 8, "double"),
    }),
    // vector<float> v6, as ROOT 6 declares it
    Layout("vector<float>", 6, 89790107u, {
        Stl(Elem("TStreamerSTL", "This", "<Float_t> Used to call the proper TStreamerInfo case", 500, 0, "vector<float>"), 1, 5),
    }),
    // vector<int> v6, as ROOT 6 declares it
    Layout("vector<int>", 6, 9976712u, {
        Stl(Elem("TStreamerSTL", "This", "<Int_t> Used to call the proper TStreamerInfo case", 500, 0, "vector<int>"), 1, 3),
    }),

    // Classes no ROOT 6 file here declares, from ROOT 6.28's headers.
    Layout("TObjString", 1, 2626570240u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Elem("TStreamerString", "fString", "wrapped TString", 65, 24, "TString"),
    }),
    Layout("TWbox", 1, 1254392456u, {
        Base("TBox", "Box class", 0, 3, 1707168567u),
        Elem("TStreamerBasicType", "fBorderSize", "window box bordersize in pixels", 2, 2, "short"),
        Elem("TStreamerBasicType", "fBorderMode", "Bordermode (-1=down, 0 = no border, 1=up)", 2, 2, "short"),
    }),
    Layout("TFrame", 1, 1276629989u, {
        Base("TWbox", "A window box (box with 3-D effects)", 0, 1, 1254392456u),
    }),
    Layout("TLegend", 3, 711393056u, {
        Base("TPave", "Pave. A box with shadowing", 0, 3, 3005687999u),
        Base("TAttText", "Text attributes", 0, 2, 738788050u),
        Elem("TStreamerObjectPointer", "fPrimitives", "List of TLegendEntries", 64, 8, "TList*"),
        Elem("TStreamerBasicType", "fEntrySeparation", "Separation between entries, as a fraction of", 5, 4, "float"),
        Elem("TStreamerBasicType", "fMargin", "Fraction of total width used for symbol", 5, 4, "float"),
        Elem("TStreamerBasicType", "fNColumns", "Number of columns in the legend", 3, 4, "int"),
        Elem("TStreamerBasicType", "fColumnSeparation", "Separation between columns, as a fraction of", 5, 4, "float"),
    }),
    // TLine v3, as ROOT 6.24 declares it
    Layout("TLine", 3, 705230388u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttBBox2D", "2D bounding box attributes", 0, 0, 2443772u),
        Elem("TStreamerBasicType", "fX1", "X of 1st point", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY1", "Y of 1st point", 8, 8, "double"),
        Elem("TStreamerBasicType", "fX2", "X of 2nd point", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY2", "Y of 2nd point", 8, 8, "double"),
    }),
    // TMarker v3, from ROOT's header (no reference file declares it)
    Layout("TMarker", 3, 3310600446u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Base("TAttMarker", "Marker attributes", 0, 2, 689802220u),
        Base("TAttBBox2D", "2D bounding box attributes", 0, 0, 2443772u),
        Elem("TStreamerBasicType", "fX", "X position of marker (left,center,etc..)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY", "Y position of marker (left,center,etc..)", 8, 8, "double"),
    }),
    // TArrow v1, from ROOT's header (no reference file declares it)
    Layout("TArrow", 1, 431754236u, {
        Base("TLine", "A line segment", 0, 3, 705230388u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Elem("TStreamerBasicType", "fAngle", "Arrow opening angle (degrees)", 5, 4, "float"),
        Elem("TStreamerBasicType", "fArrowSize", "Arrow Size", 5, 4, "float"),
        Elem("TStreamerString", "fOption", "Arrow shapes", 65, 24, "TString"),
    }),
    // TEllipse v3, from ROOT's header (no reference file declares it)
    Layout("TEllipse", 3, 1821659109u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Base("TAttBBox2D", "2D bounding box attributes", 0, 0, 2443772u),
        Elem("TStreamerBasicType", "fX1", "X coordinate of centre", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY1", "Y coordinate of centre", 8, 8, "double"),
        Elem("TStreamerBasicType", "fR1", "first radius", 8, 8, "double"),
        Elem("TStreamerBasicType", "fR2", "second radius", 8, 8, "double"),
        Elem("TStreamerBasicType", "fPhimin", "Minimum angle (degrees)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fPhimax", "Maximum angle (degrees)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTheta", "Rotation angle (degrees)", 8, 8, "double"),
    }),
    // TArc v1, from ROOT's header (no reference file declares it)
    Layout("TArc", 1, 1887314781u, {
        Base("TEllipse", "An ellipse", 0, 3, 1821659109u),
    }),
    // TPolyLine v3, from ROOT's header (no reference file declares it)
    Layout("TPolyLine", 3, 2171140457u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Elem("TStreamerBasicType", "fN", "Number of points", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLastPoint", "The index of the last filled point", 3, 4, "int"),
        Counted(Elem("TStreamerBasicPointer", "fX", "[fN] Array of X coordinates", 48, 8, "double*"), "fN", "TPolyLine", 3),
        Counted(Elem("TStreamerBasicPointer", "fY", "[fN] Array of Y coordinates", 48, 8, "double*"), "fN", "TPolyLine", 3),
        Elem("TStreamerString", "fOption", "options", 65, 24, "TString"),
    }),
    // TPaveLabel v1, from ROOT's header (no reference file declares it)
    Layout("TPaveLabel", 1, 138772958u, {
        Base("TPave", "Pave. A box with shadowing", 0, 3, 3005687999u),
        Base("TAttText", "Text attributes", 0, 2, 738788050u),
        Elem("TStreamerString", "fLabel", "Label written at the center of Pave", 65, 24, "TString"),
    }),
    // TColor v2, ROOT 5.34's record with ROOT 6's type spellings
    Layout("TColor", 2, 3541594740u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Elem("TStreamerBasicType", "fNumber", "Color number identifier", 3, 4, "int"),
        Elem("TStreamerBasicType", "fRed", "Fraction of Red", 5, 4, "float"),
        Elem("TStreamerBasicType", "fGreen", "Fraction of Green", 5, 4, "float"),
        Elem("TStreamerBasicType", "fBlue", "Fraction of Blue", 5, 4, "float"),
        Elem("TStreamerBasicType", "fHue", "Hue", 5, 4, "float"),
        Elem("TStreamerBasicType", "fLight", "Light", 5, 4, "float"),
        Elem("TStreamerBasicType", "fSaturation", "Saturation", 5, 4, "float"),
        Elem("TStreamerBasicType", "fAlpha", "Alpha (transparency)", 5, 4, "float"),
    }),
    // TNtuple v2, as ROOT 6 declares it
    Layout("TNtuple", 2, 3097828523u, {
        Base("TTree", "Tree descriptor (the main ROOT I/O class)", 0, 20, 1919213695u),
        Elem("TStreamerBasicType", "fNvar", "Number of columns", 3, 4, "int"),
    }),
    // TNtupleD v1, from ROOT 6's header (no reference file declares it)
    Layout("TNtupleD", 1, 2380847219u, {
        Base("TTree", "Tree descriptor (the main ROOT I/O class)", 0, 20, 1919213695u),
        Elem("TStreamerBasicType", "fNvar", "Number of columns", 3, 4, "int"),
    }),
    Layout("TLegendEntry", 1, 1073459647u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Base("TAttText", "Text attributes", 0, 2, 738788050u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Base("TAttMarker", "Marker attributes", 0, 2, 689802220u),
        Elem("TStreamerObjectPointer", "fObject", "pointer to object being represented by this entry", 64, 8, "TObject*"),
        Elem("TStreamerString", "fLabel", "Text associated with the entry, will become latex", 65, 24, "TString"),
        Elem("TStreamerString", "fOption", "Options associated with this entry", 65, 24, "TString"),
    }),
    // TH2F moved to version 4 with TH2 v5; its layout is TH2D's with floats.
    Layout("TH2F", 4, 1755103893u, {
        Base("TH2", "2-Dim histogram base class", 0, 5, 25310335u),
        Base("TArrayF", "Array of floats", 0, 1, 1510733553u),
    }),
    Layout("vector<double>", 6, 269370212u, {
        Stl(Elem("TStreamerSTL", "This", "<Double_t> Used to call the proper TStreamerInfo case", 500, 0, "vector<double>"), 1, 8),
    }),

    // Classes ROOT writes without a record of their own.
    // Profiles, 3-D histograms, graphs with errors and vectors, as ROOT 6 declares them.
    Layout("TProfile", 7, 1273884244u, {
        Base("TH1D", "1-Dim histograms (one double per channel)", 0, 3, 4189148831u),
        Elem("TStreamerObjectAny", "fBinEntries", "number of entries per bin", 62, 24, "TArrayD"),
        Elem("TStreamerBasicType", "fErrorMode", "Option to compute errors", 3, 4, "EErrorType"),
        Elem("TStreamerBasicType", "fYmin", "Lower limit in Y (if set)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fYmax", "Upper limit in Y (if set)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwy", "Total Sum of weight*Y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwy2", "Total Sum of weight*Y*Y", 8, 8, "double"),
        Elem("TStreamerObjectAny", "fBinSumw2", "Array of sum of squares of weights per bin", 62, 24, "TArrayD"),
    }),
    Layout("TProfile2D", 8, 916538028u, {
        Base("TH2D", "2-Dim histograms (one double per channel)", 0, 4, 2142929648u),
        Elem("TStreamerObjectAny", "fBinEntries", "number of entries per bin", 62, 24, "TArrayD"),
        Elem("TStreamerBasicType", "fErrorMode", "Option to compute errors", 3, 4, "EErrorType"),
        Elem("TStreamerBasicType", "fZmin", "Lower limit in Z (if set)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fZmax", "Upper limit in Z (if set)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwz", "Total Sum of weight*Z", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwz2", "Total Sum of weight*Z*Z", 8, 8, "double"),
        Elem("TStreamerObjectAny", "fBinSumw2", "Array of sum of squares of weights per bin", 62, 24, "TArrayD"),
    }),
    Layout("TProfile3D", 8, 4128008212u, {
        Base("TH3D", "3-Dim histograms (one double per channel)", 0, 4, 1689911174u),
        Elem("TStreamerObjectAny", "fBinEntries", "number of entries per bin", 62, 24, "TArrayD"),
        Elem("TStreamerBasicType", "fErrorMode", "Option to compute errors", 3, 4, "EErrorType"),
        Elem("TStreamerBasicType", "fTmin", "Lower limit in T (if set)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTmax", "Upper limit in T (if set)", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwt", "Total Sum of weight*T", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwt2", "Total Sum of weight*T*T", 8, 8, "double"),
        Elem("TStreamerObjectAny", "fBinSumw2", "Array of sum of squares of weights per bin", 62, 24, "TArrayD"),
    }),
    // TAxisModLab v3, from ROOT's header; no reference file declares it.
    Layout("TAxisModLab", 3, 3559386695u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Base("TAttText", "Text attributes", 0, 2, 738788050u),
        Elem("TStreamerBasicType", "fLabNum", "Label number.", 3, 4, "int"),
        Elem("TStreamerString", "fLabText", "Label text", 65, 24, "TString"),
    }),
    // TGaxis v6, from ROOT's header; no reference file declares it.
    Layout("TGaxis", 6, 998358112u, {
        Base("TLine", "A line segment", 0, 3, 705230388u),
        Base("TAttText", "Text attributes", 0, 2, 738788050u),
        Elem("TStreamerBasicType", "fWmin", "Lowest value on the axis", 8, 8, "double"),
        Elem("TStreamerBasicType", "fWmax", "Highest value on the axis", 8, 8, "double"),
        Elem("TStreamerBasicType", "fGridLength", "Length of the grid in NDC", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTickSize", "Size of primary tick mark in NDC", 5, 4, "float"),
        Elem("TStreamerBasicType", "fLabelOffset", "Offset of label wrt axis", 5, 4, "float"),
        Elem("TStreamerBasicType", "fLabelSize", "Size of labels in NDC", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTitleOffset", "Offset of title wrt axis", 5, 4, "float"),
        Elem("TStreamerBasicType", "fTitleSize", "Size of title in NDC", 5, 4, "float"),
        Elem("TStreamerBasicType", "fNdiv", "Number of divisions", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLabelColor", "Color for labels", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLabelFont", "Font for labels", 3, 4, "int"),
        Elem("TStreamerBasicType", "fNModLabs", "Number of modified labels", 3, 4, "int"),
        Elem("TStreamerString", "fChopt", "Axis options", 65, 24, "TString"),
        Elem("TStreamerString", "fName", "Axis name", 65, 24, "TString"),
        Elem("TStreamerString", "fTitle", "Axis title", 65, 24, "TString"),
        Elem("TStreamerString", "fTimeFormat", "Time format, ex: 09/12/99 12:34:00", 65, 24, "TString"),
        Elem("TStreamerString", "fFunctionName", "Name of mapping function pointed by fFunction", 65, 24, "TString"),
        Elem("TStreamerObjectPointer", "fModLabs", "List of modified labels.", 64, 8, "TList*"),
    }),
    // TF1 v12 with its formula and parameter records, as ROOT 6.28 declares them.
    Layout("TF1", 12, 1914961880u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Base("TAttMarker", "Marker attributes", 0, 2, 689802220u),
        Elem("TStreamerBasicType", "fXmin", "Lower bounds for the range", 8, 8, "double"),
        Elem("TStreamerBasicType", "fXmax", "Upper bounds for the range", 8, 8, "double"),
        Elem("TStreamerBasicType", "fNpar", "Number of parameters", 3, 4, "int"),
        Elem("TStreamerBasicType", "fNdim", "Function dimension", 3, 4, "int"),
        Elem("TStreamerBasicType", "fNpx", "Number of points used for the graphical representation", 3, 4, "int"),
        Elem("TStreamerBasicType", "fType", "", 3, 4, "TF1::EFType"),
        Elem("TStreamerBasicType", "fNpfits", "Number of points used in the fit", 3, 4, "int"),
        Elem("TStreamerBasicType", "fNDF", "Number of degrees of freedom in the fit", 3, 4, "int"),
        Elem("TStreamerBasicType", "fChisquare", "Function fit chisquare", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value for plotting", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value for plotting", 8, 8, "double"),
        Stl(Elem("TStreamerSTL", "fParErrors", "Array of errors of the fNpar parameters", 500, 24, "vector<double>"), 1, 8),
        Stl(Elem("TStreamerSTL", "fParMin", "Array of lower limits of the fNpar parameters", 500, 24, "vector<double>"), 1, 8),
        Stl(Elem("TStreamerSTL", "fParMax", "Array of upper limits of the fNpar parameters", 500, 24, "vector<double>"), 1, 8),
        Stl(Elem("TStreamerSTL", "fSave", "Array of fNsave function values", 500, 24, "vector<double>"), 1, 8),
        Elem("TStreamerBasicType", "fNormalized", "Normalization option (false by default)", 18, 1, "bool"),
        Elem("TStreamerBasicType", "fNormIntegral", "Integral of the function before being normalized", 8, 8, "double"),
        Elem("TStreamerObjectPointer", "fFormula", "Pointer to TFormula in case when user define formula", 64, 8, "TFormula"),
        Elem("TStreamerObjectAnyPointer", "fParams", "Pointer to Function parameters object (exists only for not-formula functions)", 69, 8, "TF1Parameters"),
        Elem("TStreamerObjectPointer", "fComposition", "Pointer to composition (NSUM or CONV)", 64, 8, "TF1AbsComposition"),
    }),
    Layout("TFormula", 13, 1026158337u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Stl(Elem("TStreamerSTL", "fClingParameters", "Parameter values", 500, 24, "vector<double>"), 1, 8),
        Elem("TStreamerBasicType", "fAllParametersSetted", "Flag to control if all parameters are setted", 18, 1, "bool"),
        Stl(Elem("TStreamerSTL", "fParams", "|| List of  parameter names", 500, 48, "map<TString,int,TFormulaParamOrder>"), 4, 61),
        Elem("TStreamerString", "fFormula", "String representing the formula expression", 65, 24, "TString"),
        Elem("TStreamerBasicType", "fNdim", "Dimension - needed for lambda expressions", 3, 4, "int"),
        Stl(Elem("TStreamerSTL", "fLinearParts", "Vector of linear functions", 500, 24, "vector<TObject*>"), 1, 63),
        Elem("TStreamerBasicType", "fVectorized", "Whether we should use vectorized or regular variables", 18, 1, "bool"),
    }),
    // TF2 v4, from ROOT's header; no reference file declares it.
    Layout("TF2", 4, 3115609752u, {
        Base("TF1", "The Parametric 1-D function", 0, 12, 1914961880u),
        Elem("TStreamerBasicType", "fYmin", "Lower bound for the range in y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fYmax", "Upper bound for the range in y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fNpy", "Number of points along y used for the graphical representation", 3, 4, "int"),
        Elem("TStreamerObjectAny", "fContour", "Array to display contour levels", 62, 24, "TArrayD"),
    }),
    Layout("TF1Parameters", 1, 3607298702u, {
        Stl(Elem("TStreamerSTL", "fParameters", "parameter values", 500, 24, "vector<double>"), 1, 8),
        Stl(Elem("TStreamerSTL", "fParNames", "parameter names", 500, 24, "vector<string>"), 1, 61),
    }),
    Layout("TAtt3D", 1, 30074u, {}),
    Layout("TH3", 6, 1121076319u, {
        Base("TH1", "1-Dim histogram base class", 0, 8, 473383108u),
        Base("TAtt3D", "3D attributes", 0, 1, 30074u),
        Elem("TStreamerBasicType", "fTsumwy", "Total Sum of weight*Y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwy2", "Total Sum of weight*Y*Y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwxy", "Total Sum of weight*X*Y", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwz", "Total Sum of weight*Z", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwz2", "Total Sum of weight*Z*Z", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwxz", "Total Sum of weight*X*Z", 8, 8, "double"),
        Elem("TStreamerBasicType", "fTsumwyz", "Total Sum of weight*Y*Z", 8, 8, "double"),
    }),
    Layout("TH3F", 4, 1302085419u, {
        Base("TH3", "3-Dim histogram base class", 0, 6, 1121076319u),
        Base("TArrayF", "Array of floats", 0, 1, 1510733553u),
    }),
    Layout("TH3D", 4, 1689911174u, {
        Base("TH3", "3-Dim histogram base class", 0, 6, 1121076319u),
        Base("TArrayD", "Array of doubles", 0, 1, 1899622196u),
    }),
    Layout("TH3I", 4, 3447590365u, {
        Base("TH3", "3-Dim histogram base class", 0, 6, 1121076319u),
        Base("TArrayI", "Array of ints", 0, 1, 3654644167u),
    }),
    Layout("TGraphErrors", 3, 712827663u, {
        Base("TGraph", "Graph graphics class", 0, 4, 100136037u),
        Counted(Elem("TStreamerBasicPointer", "fEX", "[fNpoints] array of X errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEY", "[fNpoints] array of Y errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
    }),
    // TGraph2D v1 and TGraph2DErrors v1, from ROOT's headers; no reference file declares them.
    Layout("TGraph2D", 1, 2222220368u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Base("TAttLine", "Line attributes", 0, 2, 2483504457u),
        Base("TAttFill", "Fill area attributes", 0, 2, 4292422290u),
        Base("TAttMarker", "Marker attributes", 0, 2, 689802220u),
        Elem("TStreamerBasicType", "fNpoints", "Number of points in the data set", 6, 4, "int"),
        Elem("TStreamerBasicType", "fNpx", "Number of bins along X in fHistogram", 3, 4, "int"),
        Elem("TStreamerBasicType", "fNpy", "Number of bins along Y in fHistogram", 3, 4, "int"),
        Elem("TStreamerBasicType", "fMaxIter", "Maximum number of iterations to find Delaunay triangles", 3, 4, "int"),
        Counted(Elem("TStreamerBasicPointer", "fX", "[fNpoints]", 48, 8, "double*"), "fNpoints", "TGraph2D", 1),
        Counted(Elem("TStreamerBasicPointer", "fY", "[fNpoints] Data set to be plotted", 48, 8, "double*"), "fNpoints", "TGraph2D", 1),
        Counted(Elem("TStreamerBasicPointer", "fZ", "[fNpoints]", 48, 8, "double*"), "fNpoints", "TGraph2D", 1),
        Elem("TStreamerBasicType", "fMinimum", "Minimum value for plotting along z", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMaximum", "Maximum value for plotting along z", 8, 8, "double"),
        Elem("TStreamerBasicType", "fMargin", "Extra space (in %) around interpolated area for fHistogram", 8, 8, "double"),
        Elem("TStreamerBasicType", "fZout", "fHistogram bin height for points lying outside the interpolated area", 8, 8, "double"),
        Elem("TStreamerObjectPointer", "fFunctions", "Pointer to list of functions (fits and user)", 64, 8, "TList*"),
        Elem("TStreamerBasicType", "fUserHisto", "True when SetHistogram has been called", 18, 1, "bool"),
    }),
    Layout("TGraph2DErrors", 1, 3391224259u, {
        Base("TGraph2D", "Set of n x[n],y[n],z[n] points with 3-d graphics including Delaunay triangulation", 0, 1, 2222220368u),
        Counted(Elem("TStreamerBasicPointer", "fEX", "[fNpoints] array of X errors", 48, 8, "double*"), "fNpoints", "TGraph2D", 1),
        Counted(Elem("TStreamerBasicPointer", "fEY", "[fNpoints] array of Y errors", 48, 8, "double*"), "fNpoints", "TGraph2D", 1),
        Counted(Elem("TStreamerBasicPointer", "fEZ", "[fNpoints] array of Z errors", 48, 8, "double*"), "fNpoints", "TGraph2D", 1),
    }),
    // TGraphPolar v1, from ROOT's header; no reference file declares it.
    Layout("TGraphPolar", 1, 3988090185u, {
        Base("TGraphErrors", "A graph with error bars", 0, 3, 712827663u),
        Elem("TStreamerBasicType", "fOptionAxis", "Force drawing of new coord system", 18, 1, "bool"),
        Elem("TStreamerObjectPointer", "fPolargram", "The polar coordinates system", 64, 8, "TGraphPolargram*"),
        Counted(Elem("TStreamerBasicPointer", "fXpol", "[fNpoints] points in polar coordinates", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fYpol", "[fNpoints] points in polar coordinates", 48, 8, "double*"), "fNpoints", "TGraph", 4),
    }),
    Layout("TGraphAsymmErrors", 3, 3427184443u, {
        Base("TGraph", "Graph graphics class", 0, 4, 100136037u),
        Counted(Elem("TStreamerBasicPointer", "fEXlow", "[fNpoints] array of X low errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEXhigh", "[fNpoints] array of X high errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEYlow", "[fNpoints] array of Y low errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEYhigh", "[fNpoints] array of Y high errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
    }),
    // TGraphBentErrors v1, from ROOT's header; no reference file declares it.
    Layout("TGraphBentErrors", 1, 1234961823u, {
        Base("TGraph", "Graph graphics class", 0, 4, 100136037u),
        Counted(Elem("TStreamerBasicPointer", "fEXlow", "[fNpoints] array of X low errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEXhigh", "[fNpoints] array of X high errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEYlow", "[fNpoints] array of Y low errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEYhigh", "[fNpoints] array of Y high errors", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEXlowd", "[fNpoints] array of X low displacements", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEXhighd", "[fNpoints] array of X high displacements", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEYlowd", "[fNpoints] array of Y low displacements", 48, 8, "double*"), "fNpoints", "TGraph", 4),
        Counted(Elem("TStreamerBasicPointer", "fEYhighd", "[fNpoints] array of Y high displacements", 48, 8, "double*"), "fNpoints", "TGraph", 4),
    }),
    // TCutG v2, from ROOT's header; no reference file declares it. fObjectX and fObjectY
    // are transient.
    Layout("TCutG", 2, 1383925361u, {
        Base("TGraph", "Graph graphics class", 0, 4, 100136037u),
        Elem("TStreamerString", "fVarX", "X variable", 65, 24, "TString"),
        Elem("TStreamerString", "fVarY", "Y variable", 65, 24, "TString"),
    }),
    // ROOT::RNTuple v2, the RNTuple anchor, as ROOT 6.34-6.36 declare it. Its streamer
    // appends the XXH3 checksum of the members, so the elements are not the whole record.
    Layout("ROOT::RNTuple", 2, 1268915189u, {
        Elem("TStreamerBasicType", "fVersionEpoch", "", 12, 2, "unsigned short"),
        Elem("TStreamerBasicType", "fVersionMajor", "", 12, 2, "unsigned short"),
        Elem("TStreamerBasicType", "fVersionMinor", "", 12, 2, "unsigned short"),
        Elem("TStreamerBasicType", "fVersionPatch", "", 12, 2, "unsigned short"),
        Elem("TStreamerBasicType", "fSeekHeader", "", 17, 8, "ULong64_t"),
        Elem("TStreamerBasicType", "fNBytesHeader", "", 17, 8, "ULong64_t"),
        Elem("TStreamerBasicType", "fLenHeader", "", 17, 8, "ULong64_t"),
        Elem("TStreamerBasicType", "fSeekFooter", "", 17, 8, "ULong64_t"),
        Elem("TStreamerBasicType", "fNBytesFooter", "", 17, 8, "ULong64_t"),
        Elem("TStreamerBasicType", "fLenFooter", "", 17, 8, "ULong64_t"),
        Elem("TStreamerBasicType", "fMaxKeySize", "", 17, 8, "ULong64_t"),
    }),
    Layout("TVector3", 3, 2880880158u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Elem("TStreamerBasicType", "fX", "", 8, 8, "double"),
        Elem("TStreamerBasicType", "fY", "", 8, 8, "double"),
        Elem("TStreamerBasicType", "fZ", "", 8, 8, "double"),
    }),
    Layout("TLorentzVector", 4, 3823026593u, {
        Base("TObject", "Basic ROOT object", 66, 1, 2417737773u),
        Elem("TStreamerObject", "fP", "3 vector component", 61, 40, "TVector3"),
        Elem("TStreamerBasicType", "fE", "time or energy of (x,y,z,t) or (px,py,pz,e)", 8, 8, "double"),
    }),
    // The random generators, from ROOT 6's headers (TRandom v3 derives from TNamed, then
    // ROOT::Math::TRandomEngine; TRandom3 v2, TRandom2 v1). The engine has a dictionary in
    // ROOT 6's mathcore link definitions but no ClassDef, so it is version 1 with no members.
    // The checksums are ROOT's algorithm over those declarations; TRandom3's, TRandom's and the
    // engine's equal those of the record ROOT 6.40 wrote for a TRandom3, as another ROOT-file
    // writer's table harvested from such a file lists it.
    Layout("ROOT::Math::TRandomEngine", 1, 3688732995u, {}),
    Layout("TRandom", 3, 235880363u, {
        Base("TNamed", "The basis for a named object (name, title)", 67, 1, 3753331260u),
        Base("ROOT::Math::TRandomEngine", "", 0, 1, 3688732995u),
        Elem("TStreamerBasicType", "fSeed", "Random number generator seed", 13, 4, "unsigned int"),
    }),
    Layout("TRandom3", 2, 2185949371u, {
        Base("TRandom", "Simple Random number generator (periodicity = 10**9)", 0, 3, 235880363u),
        FixedArray(Elem("TStreamerBasicType", "fMt", "", 33, 4, "unsigned int"), 624),
        Elem("TStreamerBasicType", "fCount624", "", 3, 4, "int"),
    }),
    // TRandom1 v2 from ROOT 6's header: its const members are persistent and spelled with
    // their qualifier, as the dictionary's true type names are.
    Layout("TRandom1", 2, 354268703u, {
        Base("TRandom", "Simple Random number generator (periodicity = 10**9)", 0, 3, 235880363u),
        Elem("TStreamerBasicType", "fNskip", "", 3, 4, "int"),
        Elem("TStreamerBasicType", "fLuxury", "", 3, 4, "int"),
        Elem("TStreamerBasicType", "fIlag", "", 3, 4, "int"),
        Elem("TStreamerBasicType", "fJlag", "", 3, 4, "int"),
        Elem("TStreamerBasicType", "fCount24", "", 3, 4, "int"),
        FixedArray(Elem("TStreamerBasicType", "fFloatSeedTable", "", 25, 4, "float"), 24),
        Elem("TStreamerBasicType", "fCarry", "", 5, 4, "float"),
        Elem("TStreamerBasicType", "fIntModulus", "", 3, 4, "const int"),
        Elem("TStreamerBasicType", "fMantissaBit24", "", 8, 8, "const double"),
        Elem("TStreamerBasicType", "fMantissaBit12", "", 8, 8, "const double"),
    }),
    Layout("TRandom2", 1, 2331791572u, {
        Base("TRandom", "Simple Random number generator (periodicity = 10**9)", 0, 3, 235880363u),
        Elem("TStreamerBasicType", "fSeed1", "Random number generator seed 1", 13, 4, "unsigned int"),
        Elem("TStreamerBasicType", "fSeed2", "Random number generator seed 2", 13, 4, "unsigned int"),
    }),
    NoRecord(Layout("TCanvas", 8, 0u, {}), {"TPad", "TAttCanvas"}),
    NoRecord(Layout("TBasket", 3, 0u, {})),
    // The streamer-info records themselves: written in every file, declared by none.
    NoRecord(Layout("TStreamerInfo", 9, 0u, {})),
    NoRecord(Layout("TStreamerElement", 4, 0u, {})),
    NoRecord(Layout("TStreamerBase", 3, 0u, {})),
    NoRecord(Layout("TStreamerBasicType", 2, 0u, {})),
    NoRecord(Layout("TStreamerBasicPointer", 2, 0u, {})),
    NoRecord(Layout("TStreamerLoop", 2, 0u, {})),
    NoRecord(Layout("TStreamerObject", 2, 0u, {})),
    NoRecord(Layout("TStreamerObjectPointer", 2, 0u, {})),
    NoRecord(Layout("TStreamerObjectAny", 2, 0u, {})),
    NoRecord(Layout("TStreamerObjectAnyPointer", 1, 0u, {})),
    NoRecord(Layout("TStreamerString", 2, 0u, {})),
    NoRecord(Layout("TStreamerSTL", 3, 0u, {})),
    NoRecord(Layout("TStreamerSTLstring", 2, 0u, {})),
    NoRecord(Layout("TArray", 1, 7348658u, {
        Elem("TStreamerBasicType", "fN", "Number of array elements", 6, 4, "int"),
    })),
    NoRecord(Layout("TArrayD", 1, 1899622196u, {
        Base("TArray", "Abstract array base class", 0, 1, 7348658u),
        Counted(Elem("TStreamerBasicPointer", "fArray", "[fN] Array of fN doubles", 48, 8, "double*"), "fN", "TArray", 1),
    })),
    NoRecord(Layout("TArrayF", 1, 1510733553u, {
        Base("TArray", "Abstract array base class", 0, 1, 7348658u),
        Counted(Elem("TStreamerBasicPointer", "fArray", "[fN] Array of fN floats", 45, 4, "float*"), "fN", "TArray", 1),
    })),
    NoRecord(Layout("TArrayI", 1, 3654644167u, {
        Base("TArray", "Abstract array base class", 0, 1, 7348658u),
        Counted(Elem("TStreamerBasicPointer", "fArray", "[fN] Array of fN 32 bit integers", 43, 4, "int*"), "fN", "TArray", 1),
    })),
  };
  static const char* const kByHand[] = {"TObject", "TString", "TCollection", "TSeqCollection",
                                        "TList", "THashList", "TObjArray", "TCanvas", "TBasket",
                                        "TArray", "TArrayD", "TArrayF", "TArrayI",
                                        "ROOT::RNTuple"};
  for (ClassLayout& l : t) {
    l.streamedByHand = !l.hasRecord;
    for (const char* name : kByHand)
      if (l.info.className == name) l.streamedByHand = true;
    // Version-0 collections stream nothing of their own, but their members count in the sum.
    if (l.info.className == "TSeqCollection") l.unstreamedMembers = {{"fSorted", "bool"}};
    if (l.info.className == "THashList") l.unstreamedMembers = {{"fTable", "THashTable*"}};
    // Read rules of TTree that ROOT 6 stores with any file holding a tree.
    if (l.info.className == "TTree")
      l.ioRules = {
          "type=read sourceClass=\"TTree\" targetClass=\"TTree\" version=\"[-16]\" source=\"\" "
          "target=\"fDefaultEntryOffsetLen\" code=\"{ fDefaultEntryOffsetLen = 1000; }\" ",
          "type=read sourceClass=\"TTree\" targetClass=\"TTree\" version=\"[-18]\" source=\"\" "
          "target=\"fNClusterRange\" code=\"{ fNClusterRange = 0; }\" "};
  }
  return t;
}

}  // namespace

// The table and its index are never destroyed: files still open at exit are written by
// gROOT's exit handler, which may run after this file's statics would have gone.
const std::vector<ClassLayout>& ClassLayouts() {
  static const auto* table = new std::vector<ClassLayout>(BuildTable());
  return *table;
}

const StreamerInfoRecord* OwnRecordLayout(const std::string& className, int version) {
  if (className != "TF1Parameters") return nullptr;
  const ClassLayout* own = FindClassLayout(className);
  return own && (version < 0 || own->info.version == version) ? &own->info : nullptr;
}

const ClassLayout* FindClassLayout(const std::string& className) {
  static const auto* index = [] {
    auto* m = new std::map<std::string, const ClassLayout*>;
    for (const ClassLayout& l : ClassLayouts()) (*m)[l.info.className] = &l;
    return m;
  }();
  auto it = index->find(className);
  return it == index->end() ? nullptr : it->second;
}

int ClassVersionOf(const std::string& className) {
  const ClassLayout* l = FindClassLayout(className);
  return l ? l->info.version : -1;
}

namespace {

uint32_t Mix(uint32_t id, const std::string& s) {
  for (unsigned char c : s) id = id * 3 + c;
  return id;
}

// ROOT's TVirtualStreamerInfo::GetElementCounterStart: the "[n]" that opens a member's
// comment (after optional '*' and blanks) names the member's length counter.
std::string CounterOf(const std::string& comment) {
  for (size_t i = 0; i < comment.size(); ++i) {
    char c = comment[i];
    if (c == '[') {
      size_t end = comment.find(']', i);
      return end == std::string::npos ? std::string() : comment.substr(i + 1, end - i - 1);
    }
    if (c != '*' && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
      return std::string();
  }
  return std::string();
}

bool IsBasicTypeName(const std::string& t) {
  static const char* const kNames[] = {
      "char", "unsigned char", "short", "unsigned short", "int", "unsigned int", "long",
      "unsigned long", "long long", "unsigned long long", "float", "double", "bool",
      "Long64_t", "ULong64_t", "Double32_t", "Float16_t", "Char_t", "UChar_t", "Short_t",
      "UShort_t", "Int_t", "UInt_t", "Long_t", "ULong_t", "Float_t", "Double_t", "Bool_t",
      "Color_t", "Style_t", "Width_t", "Font_t", "Size_t", "Version_t", "Option_t", "Text_t",
      "Byte_t", "Ssiz_t", "Real_t", "Axis_t", "Stat_t", "Coord_t", "SCoord_t"};
  for (const char* n : kNames)
    if (t == n) return true;
  return false;
}

}  // namespace

uint32_t ComputeClassChecksum(const ChecksumInput& in) {
  uint32_t id = Mix(0, in.className);
  for (const ChecksumInput::Base& b : in.bases) {
    id = Mix(id, b.name);
    id = id * 3 + b.checksum;
  }
  for (const ChecksumInput::Member& m : in.members) {
    if (m.isEnum) id = id * 3 + 1;
    id = Mix(id, m.name);
    id = Mix(id, m.typeName);
    for (int d : m.dims) id = id * 3 + static_cast<uint32_t>(d);
    id = Mix(id, CounterOf(m.comment));
  }
  return id;
}

ChecksumInput ChecksumInputOf(const StreamerInfoRecord& info,
                              const std::vector<ChecksumMember>& extra) {
  ChecksumInput in;
  in.className = info.className;
  // A standard container's sum is its name alone; its "This" element is no member.
  if (info.elements.size() == 1 && info.elements[0].elementClass == "TStreamerSTL" &&
      info.elements[0].name == "This")
    return in;
  for (const StreamerElementRecord& e : info.elements) {
    if (e.IsBase()) {
      in.bases.push_back({e.name, e.BaseChecksum()});
      continue;
    }
    ChecksumInput::Member m;
    m.name = e.name;
    m.typeName = e.typeName;
    // A pointer element without '*' is a std::unique_ptr member; the dictionary spells its
    // type with the deleter.
    const bool pointer = e.type == 63 || e.type == 64 || e.type == 69;
    if (pointer && !e.typeName.empty() && e.typeName.back() != '*')
      m.typeName = "unique_ptr<" + e.typeName + ",default_delete<" + e.typeName + "> >";
    for (int i = 0; i < e.arrayDim && i < 5; ++i) m.dims.push_back(e.maxIndex[i]);
    // Enum members are stored as basic ints under the enum's own type name.
    m.isEnum = e.elementClass == "TStreamerBasicType" && !IsBasicTypeName(e.typeName);
    m.comment = e.title;
    in.members.push_back(std::move(m));
  }
  for (const ChecksumMember& x : extra) {
    ChecksumInput::Member m;
    m.name = x.name;
    m.typeName = x.typeName;
    in.members.push_back(std::move(m));
  }
  return in;
}

}  // namespace rootlite
