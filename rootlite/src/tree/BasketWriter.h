// Compression of full baskets on a background thread while the caller keeps filling, as
// ROOT's implicit multi-threading compresses baskets in parallel.
//
// The background thread only compresses. The thread that filled a basket writes it to its
// file itself, in the order the baskets were handed over, so the file holds exactly what
// writing them one by one on that thread gives: same records, same places. A few baskets
// are in flight per filling thread at most (kMaxPending); anything that places or frees
// space in a file, reads baskets back or stores a tree writes the pending baskets first.
#ifndef ROOTLITE_TREE_BASKETWRITER_H
#define ROOTLITE_TREE_BASKETWRITER_H

#include <memory>

#include "Rtypes.h"

class TBasket;
class TBranch;
class TFile;

namespace rootlite {

constexpr int kMaxPending = 4;

// Hands the full basket `index` of `branch` (entry data with its offset table appended)
// over for compression with `setting`; when kMaxPending baskets are already in flight,
// writes the oldest first.
void SubmitBasket(TBranch* branch, TFile* file, std::unique_ptr<TBasket> basket, Int_t index,
                  Int_t setting);
// Writes the baskets that finished compressing, in order, without waiting.
void WriteFinishedBaskets();
// Waits for and writes every basket this thread handed over. Does nothing when called from
// the writing of one of them.
void FinishBasketWrites();

// Whether full baskets are compressed in the background (on by default). Turning it off
// writes the pending baskets first.
void SetBackgroundBasketCompression(bool on);
bool BackgroundBasketCompression();

}  // namespace rootlite

#endif
