// The background decompression of baskets: a queue of jobs, the one needed soonest first (in
// the order queued among equals), served by one thread or by the pool of ROOT::EnableImplicitMT.
#include "tree/BasketPrefetch.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "TBasket.h"
#include "TROOT.h"
#include "io/ReadDescriptor.h"

namespace rootlite {

namespace {

// The uncompressed size a basket record's key header declares (Nbytes (4), version (2),
// Objlen (4)), 0 when it is too short or negative.
Int_t DeclaredObjlen(const std::vector<char>& record) {
  if (record.size() < 10) return 0;
  const Int_t objlen = Int_t((UInt_t(UChar_t(record[6])) << 24) | (UInt_t(UChar_t(record[7])) << 16) |
                             (UInt_t(UChar_t(record[8])) << 8) | UChar_t(record[9]));
  return objlen < 0 ? 0 : objlen;
}

// Threads the queue is served by: one when implicit MT is off; with a pool of n, n - 1 beside
// the reading thread, which decompresses queued baskets too while it waits for one, so that
// n threads share the work as n cores would (one more would be time-sliced with the reader on
// n cores, and a basket it holds while descheduled stalls the reader for a scheduler slice).
Int_t WantedWorkers() {
  const UInt_t pool = ROOT::GetThreadPoolSize();
  return pool <= 1 ? 1 : Int_t(std::min<UInt_t>(pool - 1, BasketReadAhead::kMaxWorkers));
}

}  // namespace

// The process's queue. It is never destroyed, so that a branch deleted during exit can still
// end its job; its threads wait for jobs until the process ends. Threads are started as the
// wanted number grows; those past a smaller number park until it grows again.
struct PrefetchQueue {
  static PrefetchQueue& Get() {
    static PrefetchQueue* q = new PrefetchQueue();
    return *q;
  }
  std::mutex mutex;
  std::condition_variable work;    // a job was queued, or the wanted number of threads fell
  std::condition_variable parked;  // the wanted number of threads grew
  std::condition_variable done;    // a job finished
  std::multimap<Long64_t, BasketPrefetch*> jobs;  // by the entry each is first needed for
  Long64_t held = 0;  // uncompressed bytes of the baskets started and not yet taken or ended
  Int_t started = 0;  // threads started
  Int_t wanted = 0;   // threads that serve jobs
  Int_t sleeping = 0; // of those, threads waiting for a job

  // Whether a serving thread is awake: it looks at the queue before it sleeps again.
  Bool_t AnyAwake() const { return std::min(started, wanted) > sleeping; }

  // Baskets and record buffers let go by the slots, kept for the next jobs, so that their
  // memory is reused instead of being freed, allocated and faulted in again for every basket
  // (the allocator gives a freed buffer's pages back and the next one touches fresh pages);
  // at most kSpareBytes are kept, and they count in what may be held ahead. The caller holds
  // the mutex.
  static constexpr size_t kSpareBytes = 1 << 20;
  std::vector<std::unique_ptr<TBasket>> spareBaskets;
  std::vector<std::vector<char>> spareRecords;
  size_t spareBytes = 0;
  void KeepBasket(std::unique_ptr<TBasket>& b) {
    if (!b) return;
    const size_t bytes = b->Data().capacity();
    if (spareBytes + bytes <= kSpareBytes) {
      spareBytes += bytes;
      spareBaskets.push_back(std::move(b));
    }
    b.reset();
  }
  void SpareBasket(std::unique_ptr<TBasket>& b) {
    if (b) return;
    if (spareBaskets.empty()) {
      b.reset(new TBasket());
      return;
    }
    b = std::move(spareBaskets.back());
    spareBaskets.pop_back();
    spareBytes -= b->Data().capacity();
  }
  void KeepRecord(std::vector<char>& r) {
    const size_t bytes = r.capacity();
    if (bytes > 0 && spareBytes + bytes <= kSpareBytes) {
      spareBytes += bytes;
      spareRecords.push_back(std::move(r));
    }
    std::vector<char>().swap(r);
  }
  void SpareRecord(std::vector<char>& r) {
    if (r.capacity() > 0 || spareRecords.empty()) return;
    r.swap(spareRecords.back());
    spareRecords.pop_back();
    spareBytes -= r.capacity();
  }

  // Takes a queued job out of the queue; the caller holds the mutex.
  void Remove(BasketPrefetch* job) {
    auto range = jobs.equal_range(job->fFirstEntry);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == job) {
        jobs.erase(it);
        return;
      }
  }
  // Follows the implicit-MT setting; the caller holds the mutex.
  void Resize() {
    const Int_t n = WantedWorkers();
    if (n == wanted) return;
    if (n < wanted) work.notify_all();
    wanted = n;
    parked.notify_all();
    while (started < wanted) {
      const Int_t id = started++;
      std::thread([this, id] { Serve(id); }).detach();
    }
  }

 private:
  PrefetchQueue() = default;
  void Serve(Int_t id) {
    QuietBasketFaults quiet;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      if (id >= wanted) {
        parked.wait(lock, [this, id] { return id < wanted; });
        continue;
      }
      if (jobs.empty()) {
        ++sleeping;
        work.wait(lock, [this, id] { return !jobs.empty() || id >= wanted; });
        --sleeping;
        if (id >= wanted) continue;
      }
      BasketPrefetch* job = jobs.begin()->second;
      jobs.erase(jobs.begin());
      job->fState = BasketPrefetch::kRunning;
      // Threads wake one another while jobs are left: the reader wakes at most one for a
      // batch of jobs, so that waking the pool costs its own thread next to nothing.
      const Bool_t wakeAnother = !jobs.empty() && sleeping > 0;
      lock.unlock();
      if (wakeAnother) work.notify_one();
      job->Run();
      lock.lock();
      job->fState = BasketPrefetch::kDone;
      done.notify_all();
    }
  }
};

// With a pool, four baskets a thread (and the reader): a basket of ROOT's default size
// decompresses in tens of microseconds, as long as it takes to wake a thread, so a pool kept
// only one basket ahead of the reader would mostly wait on its wake-ups.
Int_t BasketReadAhead::WantedDepth() {
  return ROOT::GetThreadPoolSize() == 0 ? kDepth : 4 * (WantedWorkers() + 1);
}

BasketPrefetch::BasketPrefetch() = default;

BasketPrefetch::~BasketPrefetch() { EndJob(); }

void BasketPrefetch::EndJob() {
  PrefetchQueue& q = PrefetchQueue::Get();
  std::unique_lock<std::mutex> lock(q.mutex);
  if (fState == kIdle) return;
  if (fState == kQueued) {
    q.Remove(this);
    fState = kDone;
  }
  q.done.wait(lock, [this] { return fState != kRunning; });
  fState = kIdle;
  q.held -= fObjlen;
  fFrom.reset();
  q.KeepBasket(fBasket);
}

Bool_t BasketPrefetch::HasRoom() {
  PrefetchQueue& q = PrefetchQueue::Get();
  std::lock_guard<std::mutex> lock(q.mutex);
  return q.held + Long64_t(q.spareBytes) < kMaxHeld;
}

std::vector<char>& BasketPrefetch::Prepare() {
  EndJob();
  return fRecord;
}

void BasketPrefetch::Start(Int_t index, Bool_t withOffsets, Int_t expectEntries,
                           Long64_t firstEntry) {
  EndJob();
  Queue(index, withOffsets, expectEntries, firstEntry, DeclaredObjlen(fRecord));
}

void BasketPrefetch::StartRead(std::shared_ptr<const ReadDescriptor> from, Long64_t seek,
                               Int_t nbytes, Int_t index, Bool_t withOffsets,
                               Int_t expectEntries, Long64_t firstEntry) {
  EndJob();
  fFrom = std::move(from);
  fSeek = seek;
  fNbytes = nbytes;
  Queue(index, withOffsets, expectEntries, firstEntry, nbytes > 0 ? nbytes : 0);
}

void BasketPrefetch::Queue(Int_t index, Bool_t withOffsets, Int_t expectEntries,
                           Long64_t firstEntry, Int_t held) {
  fIndex = index;
  fWithOffsets = withOffsets;
  fExpect = expectEntries;
  fFirstEntry = firstEntry;
  fOk = kFALSE;
  fObjlen = held;
  PrefetchQueue& q = PrefetchQueue::Get();
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    q.SpareBasket(fBasket);
    if (fFrom) q.SpareRecord(fRecord);
    q.Resize();
    fState = kQueued;
    q.jobs.emplace(firstEntry, this);  // after the jobs queued for the same entry
    q.held += fObjlen;
  }
}

void BasketPrefetch::WakeWorkers() {
  PrefetchQueue& q = PrefetchQueue::Get();
  Bool_t wake;
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    wake = !q.jobs.empty() && !q.AnyAwake();
  }
  if (wake) q.work.notify_one();
}

Bool_t BasketPrefetch::Holds(Int_t index) {
  std::lock_guard<std::mutex> lock(PrefetchQueue::Get().mutex);
  return fState != kIdle && fIndex == index;
}

Bool_t BasketPrefetch::Take(Int_t index, std::unique_ptr<TBasket>& basket) {
  PrefetchQueue& q = PrefetchQueue::Get();
  std::unique_lock<std::mutex> lock(q.mutex);
  if (fState == kIdle) return kFALSE;
  if (fIndex != index) {
    lock.unlock();
    EndJob();
    return kFALSE;
  }
  if (fState == kQueued) {
    // Not begun: cheaper to do it here than to wait behind other branches' jobs.
    q.Remove(this);
    fState = kRunning;
    lock.unlock();
    {
      QuietBasketFaults quiet;
      Run();
    }
    lock.lock();
    fState = kDone;
  }
  // While the thread decompresses this one, decompress the next queued one here rather than
  // wait idle: both cores stay busy when decompressing is the slower side.
  while (fState != kDone) {
    if (q.jobs.empty()) {
      q.done.wait(lock);
      continue;
    }
    BasketPrefetch* other = q.jobs.begin()->second;
    q.jobs.erase(q.jobs.begin());
    other->fState = kRunning;
    lock.unlock();
    {
      QuietBasketFaults quiet;
      other->Run();
    }
    lock.lock();
    other->fState = kDone;
    q.done.notify_all();
  }
  fState = kIdle;
  q.held -= fObjlen;
  if (!fOk) return kFALSE;
  basket.swap(fBasket);
  // The basket handed back is let go (kept as a spare): a slot holds memory only while it
  // reads ahead, so that a tree of many branches, each with its slots, holds no more than
  // what is read ahead.
  q.KeepBasket(fBasket);
  return kTRUE;
}

void BasketPrefetch::Run() {
  if (fFrom) {
    // Read here, off the reader's thread; a record that cannot be read is read again (and
    // the fault reported) by the owner.
    fRecord.resize(size_t(fNbytes));
    const bool read = fFrom->ReadAt(fSeek, fRecord.data(), fRecord.size());
    fFrom.reset();
    PrefetchQueue& q = PrefetchQueue::Get();
    if (!read) {
      fOk = kFALSE;
      std::lock_guard<std::mutex> lock(q.mutex);
      q.KeepRecord(fRecord);
      return;
    }
    const Int_t objlen = DeclaredObjlen(fRecord);
    std::lock_guard<std::mutex> lock(q.mutex);
    q.held += objlen - fObjlen;
    fObjlen = objlen;
  }
  fOk = fBasket->ReadBasketBuffers(fRecord.data(), fRecord.size(), fWithOffsets, fExpect);
  // The stored record is not needed once decompressed (nor when it was not sound: the owner
  // reads it again); its buffer is kept as a spare.
  PrefetchQueue& q = PrefetchQueue::Get();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.KeepRecord(fRecord);
}

}  // namespace rootlite
