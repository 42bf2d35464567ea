#include "TFree.h"

#include "io/Bytes.h"

using rootlite::bytes::Get;
using rootlite::bytes::Put;

void TFree::FillBuffer(char*& buffer) const {
  if (fLast > 2000000000) {
    Put(buffer, Short_t(1001));
    Put(buffer, fFirst);
    Put(buffer, fLast);
  } else {
    Put(buffer, Short_t(1));
    Put(buffer, Int_t(fFirst));
    Put(buffer, Int_t(fLast));
  }
}

void TFree::ReadBuffer(const char*& buffer) {
  const Short_t version = Get<Short_t>(buffer);
  if (version > 1000) {
    fFirst = Get<Long64_t>(buffer);
    fLast = Get<Long64_t>(buffer);
  } else {
    fFirst = Get<Int_t>(buffer);
    fLast = Get<Int_t>(buffer);
  }
}

int TFree::AddFree(std::vector<TFree>& list, Long64_t first, Long64_t last) {
  for (size_t i = 0; i < list.size(); ++i) {
    TFree& f = list[i];
    if (last < f.fFirst - 1) {  // entirely before this segment
      list.insert(list.begin() + Long64_t(i), TFree(first, last));
      return int(i);
    }
    if (first > f.fLast + 1) continue;  // entirely after it
    if (first <= f.fLast && last >= f.fFirst) return -1;  // overlap: already free
    // Touches this segment: merge, and with the next one when the gap closes.
    if (first < f.fFirst) f.fFirst = first;
    if (last > f.fLast) {
      f.fLast = last;
      if (i + 1 < list.size() && list[i + 1].fFirst == f.fLast + 1) {
        f.fLast = list[i + 1].fLast;
        list.erase(list.begin() + Long64_t(i) + 1);
      }
    }
    return int(i);
  }
  list.emplace_back(first, last);
  return int(list.size() - 1);
}

int TFree::GetBestFree(const std::vector<TFree>& list, Int_t nbytes) {
  int roomy = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    const Long64_t gap = list[i].fLast - list[i].fFirst + 1;
    if (gap == nbytes) return int(i);
    if (gap > Long64_t(nbytes) + 3 && roomy < 0) roomy = int(i);
  }
  return roomy;
}
