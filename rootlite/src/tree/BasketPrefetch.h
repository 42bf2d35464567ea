// Decompression of a branch's next baskets on background threads while the entries of the
// current one are read, as ROOT's TTreeCacheUnzip does: two baskets ahead per branch on one
// thread for the whole process, or with ROOT::EnableImplicitMT(n) four baskets ahead for
// each of n threads (n - 1 beside the reader, which decompresses too while it waits), topped
// up in batches; at most kMaxHeld bytes ahead in all.
//
// The record is read from a file opened for reading on the thread that decompresses it
// (StartRead); the owner of a file being written reads it itself (Prepare, then Start). The
// thread parses and decompresses it into a basket of the prefetch's own. Faults are not reported
// there: Take then answers false and the owner reads the basket again in the usual way,
// which reports them where and when a plain read would.
#ifndef ROOTLITE_TREE_BASKETPREFETCH_H
#define ROOTLITE_TREE_BASKETPREFETCH_H

#include <memory>
#include <vector>

#include "Rtypes.h"

class TBasket;

namespace rootlite {

struct PrefetchQueue;
class ReadDescriptor;

class BasketPrefetch {
 public:
  BasketPrefetch();
  ~BasketPrefetch();  // waits for the job under way, if any
  BasketPrefetch(const BasketPrefetch&) = delete;
  BasketPrefetch& operator=(const BasketPrefetch&) = delete;

  // Ends any job and returns the buffer the next record is to be read into.
  std::vector<char>& Prepare();
  // Queues the record in the buffer, basket `index` of the branch, for decompression; the
  // threads are woken by WakeWorkers once the reader has queued what it starts now.
  // `firstEntry`: the entry it is first needed for; the threads take the queued baskets
  // needed soonest first (a tree of many branches queues many baskets of each at once).
  void Start(Int_t index, Bool_t withOffsets, Int_t expectEntries, Long64_t firstEntry = 0);
  // The same for the record of `nbytes` at `seek` of the file of `from`, which the thread
  // reads itself (until then its stored size stands for its uncompressed one in HasRoom).
  void StartRead(std::shared_ptr<const ReadDescriptor> from, Long64_t seek, Int_t nbytes,
                 Int_t index, Bool_t withOffsets, Int_t expectEntries, Long64_t firstEntry);
  // Wakes a thread for the queued jobs unless one is awake (which wakes the others as it
  // takes a job and finds more).
  static void WakeWorkers();
  // Whether basket `index` was started and not yet taken.
  Bool_t Holds(Int_t index);
  // Whether more baskets may be read ahead: those started and not yet taken, of all
  // branches, with the spare buffers kept for the next, hold less than kMaxHeld uncompressed
  // bytes.
  static Bool_t HasRoom();
  static constexpr Long64_t kMaxHeld = 32 << 20;
  // When basket `index` was started: waits for it and, if it was read without fault, swaps it
  // into `basket` and returns true. Otherwise (another basket, none, a fault) returns false;
  // any job is ended either way.
  Bool_t Take(Int_t index, std::unique_ptr<TBasket>& basket);


 private:
  friend struct PrefetchQueue;
  // Decompresses the record (on the background thread, or on the owner's when not begun).
  void Run();
  void EndJob();
  // Fills in the job and queues it; `held`: the bytes it counts as held ahead.
  void Queue(Int_t index, Bool_t withOffsets, Int_t expectEntries, Long64_t firstEntry, Int_t held);

  enum EState { kIdle, kQueued, kRunning, kDone };
  EState fState = kIdle;  // guarded by the queue's mutex
  Int_t fIndex = -1;
  Bool_t fWithOffsets = kFALSE;
  Int_t fExpect = -1;
  Int_t fObjlen = 0;
  Long64_t fFirstEntry = 0;
  Bool_t fOk = kFALSE;
  std::vector<char> fRecord;
  std::shared_ptr<const ReadDescriptor> fFrom;  // where the thread reads the record, if it does
  Long64_t fSeek = 0;
  Int_t fNbytes = 0;
  std::unique_ptr<TBasket> fBasket;
};

// The baskets read ahead for one branch, in slots by basket number: two, or with the
// implicit-MT pool four for each of its threads and the reader, so that every thread can
// work for one branch.
class BasketReadAhead {
 public:
  static constexpr Int_t kDepth = 2;
  static constexpr Int_t kMaxWorkers = 64;  // threads used of a larger pool
  // The depth the current implicit-MT setting asks for.
  static Int_t WantedDepth();

  explicit BasketReadAhead(Int_t depth = kDepth)
      : fDepth(depth), fSlots(new BasketPrefetch[size_t(depth)]) {}
  Int_t Depth() const { return fDepth; }
  BasketPrefetch& Slot(Int_t index) { return fSlots[size_t(index % fDepth)]; }

 private:
  Int_t fDepth;
  std::unique_ptr<BasketPrefetch[]> fSlots;
};

// While one lives, TBasket::ReadBasketBuffers on this thread reports no fault.
class QuietBasketFaults {
 public:
  QuietBasketFaults();
  ~QuietBasketFaults();
  QuietBasketFaults(const QuietBasketFaults&) = delete;
  QuietBasketFaults& operator=(const QuietBasketFaults&) = delete;

 private:
  bool fWas;
};

}  // namespace rootlite

#endif
