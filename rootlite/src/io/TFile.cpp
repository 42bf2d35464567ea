#include "TFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "TBuffer.h"
#include "TKey.h"
#include "TList.h"
#include "TROOT.h"
#include "core/ReplacementFile.h"
#include "io/Bytes.h"
#include "io/Compression.h"
#include "io/ReadDescriptor.h"
#include "io/FileLayouts.h"
#include "io/Listing.h"
#include "io/PendingWrites.h"

using rootlite::bytes::Put;
using rootlite::bytes::PutString;
using rootlite::bytes::StringSize;

namespace {

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

TFile::TFile() { fFile = this; }

TFile::TFile(const char* fname, Option_t* option, const char* ftitle, Int_t compress)
    : fLayouts(new rootlite::FileLayouts) {
  fFile = this;
  SetName(fname ? fname : "");
  SetTitle(ftitle ? ftitle : "");
  fCompress = compress;
  fVersion = gROOT->GetVersionInt();
  fRealName = fname ? fname : "";

  fOption = option ? option : "";
  fOption.ToUpper();
  if (fOption == "NEW") fOption = "CREATE";
  const bool recreate = fOption == "RECREATE";
  const bool create = fOption == "CREATE";
  if (fOption == "UPDATE") {
    Error("TFile", "option UPDATE is not supported, file %s not opened", fRealName.c_str());
    Zombie();
    return;
  }
  if (!recreate && !create) fOption = "READ";

  if (fRealName.empty()) {
    Error("TFile", "file name is empty");
    Zombie();
    return;
  }
  if (create && FileExists(fRealName)) {
    Error("TFile", "file %s already exists", fRealName.c_str());
    Zombie();
    return;
  }
  const bool opened = (recreate || create) ? OpenForWriting(fRealName.c_str())
                                           : OpenForReading(fRealName.c_str());
  if (!opened) {
    Zombie();
    return;
  }
  Init(recreate || create);
  if (!IsZombie()) gROOT->GetListOfFiles()->Add(this);
}

TFile::~TFile() {
  Close();
  if (gROOT->GetListOfFiles()) gROOT->GetListOfFiles()->Remove(this);
}

TFile* TFile::Open(const char* name, Option_t* option, const char* ftitle, Int_t compress,
                   Int_t /*netopt*/) {
  if (!name || !*name) {
    ::Error("TFile::Open", "no url specified");
    return nullptr;
  }
  auto* f = new TFile(name, option, ftitle, compress);
  if (f->IsZombie()) {
    delete f;
    return nullptr;
  }
  return f;
}

Bool_t TFile::OpenForWriting(const char* fname) {
  fOutput.reset(new rootlite::ReplacementFile);
  if (!fOutput->Create(fname)) {
    Error("TFile", "file %s can not be opened (%s)", fname, fOutput->Reason().c_str());
    fOutput.reset();
    return kFALSE;
  }
  fD = fOutput->Fd();
  fWritable = kTRUE;
  return kTRUE;
}

Bool_t TFile::OpenForReading(const char* fname) {
  if (!FileExists(fname)) {
    Error("TFile", "file %s does not exist", fname);
    return kFALSE;
  }
  // Without O_NONBLOCK a FIFO in the file's place would block the open until a writer came.
  fD = ::open(fname, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fD < 0) {
    Error("TFile", "file %s can not be opened for reading (%s)", fname, std::strerror(errno));
    return kFALSE;
  }
  fReadFd = std::make_shared<rootlite::ReadDescriptor>(fD);
  struct stat st;
  if (::fstat(fD, &st) != 0 || !S_ISREG(st.st_mode)) {
    Error("TFile", "file %s is not a regular file", fname);
    return kFALSE;
  }
  ::fcntl(fD, F_SETFL, ::fcntl(fD, F_GETFL) & ~O_NONBLOCK);
  fFileSize = st.st_size;
  return kTRUE;
}

void TFile::Zombie() {
  MakeZombie();
  fOutput.reset();  // removes the temporary and closes it
  fReadFd.reset();  // closes the descriptor of a file opened for reading once not read from
  fD = -1;
  fWritable = kFALSE;
  gROOT->cd();
}

void TFile::Init(Bool_t create) {
  fBEGIN = kBEGIN;
  cd();
  if (create) {
    fEND = fBEGIN;
    fFree.assign(1, TFree(fBEGIN, kStartBigFile));
    // The file's own key holds its name and title again, then its directory record.
    const Int_t namelen = StringSize(fName) + StringSize(fTitle);
    TKey key(fName, fTitle, "TFile", namelen + TDirectoryFile::Sizeof(), this);
    fNbytesName = key.GetKeylen() + namelen;
    fSeekDir = key.GetSeekKey();
    fSeekFree = 0;
    fNbytesFree = 0;
    WriteHeader();
    char* buffer = key.GetBuffer();
    PutString(buffer, fName);
    PutString(buffer, fTitle);
    TDirectoryFile::FillBuffer(buffer);
    key.WriteFile();
    // Not even the header fits: the file is not made at all.
    if (TestBit(kWriteError)) {
      Error("TFile", "file %s can not be created", fRealName.c_str());
      Zombie();
    }
    return;
  }
  if (!ReadHeader()) {
    Zombie();
    return;
  }
  ReadStreamerInfo();
}

Bool_t TFile::ReadHeader() {
  const char* name = fRealName.c_str();
  char header[kBEGIN] = {};
  const size_t headLen = size_t(std::min<Long64_t>(fFileSize, kBEGIN));
  if (headLen < 4 || !ReadAt(0, header, headLen) || std::memcmp(header, "root", 4) != 0) {
    Error("TFile", "file %s is not a ROOT file", name);
    return kFALSE;
  }
  rootlite::bytes::Reader r(header + 4, headLen - 4);
  fVersion = r.Read<Int_t>();
  const Int_t begin = r.Read<Int_t>();
  Int_t nfree = 0;
  if (fVersion < 1000000) {
    fEND = r.Read<Int_t>();
    fSeekFree = r.Read<Int_t>();
    fNbytesFree = r.Read<Int_t>();
    nfree = r.Read<Int_t>();
    fNbytesName = r.Read<Int_t>();
    fUnits = r.Read<UChar_t>();
    fCompress = r.Read<Int_t>();
    fSeekInfo = r.Read<Int_t>();
    fNbytesInfo = r.Read<Int_t>();
  } else {
    fEND = r.Read<Long64_t>();
    fSeekFree = r.Read<Long64_t>();
    fNbytesFree = r.Read<Int_t>();
    nfree = r.Read<Int_t>();
    fNbytesName = r.Read<Int_t>();
    fUnits = r.Read<UChar_t>();
    fCompress = r.Read<Int_t>();
    fSeekInfo = r.Read<Long64_t>();
    fNbytesInfo = r.Read<Int_t>();
  }
  fNfree = nfree;
  fBEGIN = begin;
  if (!r.Ok() || fBEGIN < 4 || fBEGIN >= fFileSize) {
    Error("TFile", "file %s is not a ROOT file (header cut short or corrupt)", name);
    return kFALSE;
  }
  if (fNbytesName < 10 || fNbytesName > 10000) {
    Error("Init", "cannot read directory info of file %s", name);
    return kFALSE;
  }
  // The file's key, name and title, then the directory record.
  const Int_t dirBytes = fNbytesName + TDirectoryFile::Sizeof();
  if (fBEGIN + dirBytes > fFileSize) {
    Error("Init", "file %s is truncated at %lld bytes: directory record missing", name,
          static_cast<long long>(fFileSize));
    return kFALSE;
  }
  std::vector<char> top(size_t(dirBytes), 0);
  if (!ReadAt(fBEGIN, top.data(), top.size())) return kFALSE;
  TKey fileKey(this);
  size_t used = 0;
  if (fileKey.ReadKeyBuffer(top.data(), top.size(), &used)) {
    rootlite::bytes::Reader names(top.data() + used, top.size() - used);
    names.ReadString();  // the name the file had when written
    const TString title = names.ReadString();
    if (names.Ok()) SetTitle(title.Data());
  }
  // A file cut short (its end past the file's size) has its keys list beyond the cut: the
  // keys are recovered from the records below, as ROOT does.
  const bool cutShort = fEND > fFileSize;
  if (!ReadDirectoryRecord(top.data() + fNbytesName, top.size() - size_t(fNbytesName), cutShort)) {
    Error("Init", "cannot read directory info of file %s", name);
    return kFALSE;
  }
  fSeekDir = fBEGIN;

  if (fSeekKeys > fBEGIN && fEND <= fFileSize) {
    if (ReadKeys()) return kTRUE;
    Error("Init", "file %s has a corrupt keys list, trying to recover", name);
  } else if (fBEGIN + dirBytes == fEND && fEND == fFileSize) {
    Warning("Init", "file %s has no keys", name);
    return kTRUE;
  } else if (fEND > fFileSize) {
    Error("Init", "file %s is truncated at %lld bytes: should be %lld, trying to recover", name,
          static_cast<long long>(fFileSize), static_cast<long long>(fEND));
  } else {
    Warning("Init", "file %s probably not closed, trying to recover", name);
  }
  const Int_t nrecov = Recover();
  if (nrecov == 0) {
    Warning("Init", "no keys recovered, file has been made a Zombie");
    return kFALSE;
  }
  Warning("Init", "successfully recovered %d keys", nrecov);
  return kTRUE;
}

Int_t TFile::Recover() {
  fKeys->Delete();
  fSeekInfo = 0;
  fNbytesInfo = 0;
  Int_t nrecov = 0;
  Long64_t idcur = fBEGIN;
  std::vector<char> head(1024);
  while (idcur < fFileSize) {
    const size_t n = size_t(std::min<Long64_t>(fFileSize - idcur, Long64_t(head.size())));
    if (n < 4 || !ReadAt(idcur, head.data(), n)) break;
    const char* p = head.data();
    const Int_t nbytes = rootlite::bytes::Get<Int_t>(p);
    if (nbytes == 0) break;
    if (nbytes < 0) {  // a gap
      idcur -= nbytes;
      continue;
    }
    auto* key = new TKey(this);
    if (!key->ReadKeyBuffer(head.data(), n) || key->GetSeekKey() != idcur ||
        idcur > fFileSize - nbytes) {
      delete key;
      break;
    }
    const TString cl = key->GetClassName();
    if (key->GetSeekPdir() == fSeekDir && cl != "TFile" && cl != "TBasket") {
      if (std::strcmp(key->GetName(), "StreamerInfo") == 0) {
        fSeekInfo = idcur;
        fNbytesInfo = nbytes;
        delete key;
      } else {
        AppendKey(key);
        ++nrecov;
        Info("Recover", "%s, recovered key %s:%s at address %lld", GetName(), cl.Data(),
             key->GetName(), static_cast<long long>(idcur));
      }
    } else {
      delete key;
    }
    idcur += nbytes;
  }
  fModified = kFALSE;
  return nrecov;
}

void TFile::ReadStreamerInfo() {
  if (fSeekInfo <= fBEGIN || fNbytesInfo <= 0 || fSeekInfo > fFileSize - fNbytesInfo) return;
  std::vector<char> head(static_cast<size_t>(std::min<Int_t>(fNbytesInfo, 1024)));
  TKey key(this);
  if (!ReadAt(fSeekInfo, head.data(), head.size()) || !key.ReadKeyBuffer(head.data(), head.size())) {
    Warning("ReadStreamerInfo", "cannot read the streamer-info key of %s", GetName());
    return;
  }
  std::vector<char> payload;
  std::string why;
  if (!key.ReadRecord(payload, &why)) {
    Warning("ReadStreamerInfo", "cannot read the streamer-info record of %s: %s", GetName(),
            why.c_str());
    return;
  }
  TBuffer b(payload.data(), payload.size(), key.GetKeylen());
  b.SetParent(this);
  if (!rootlite::ReadStreamerInfoList(b, fLayouts->records))
    Warning("ReadStreamerInfo", "cannot read the class layouts of %s", GetName());
}

const rootlite::LayoutSource* TFile::GetLayoutSource() const { return fLayouts.get(); }

const std::vector<rootlite::StreamerInfoRecord>* TFile::GetStreamerInfoRecords() const {
  return fLayouts ? &fLayouts->records : nullptr;
}

Long64_t TFile::GetSize() const { return fWritable ? fEND : fFileSize; }

Int_t TFile::GetBestBuffer() const {
  if (!fWritten) return 1024;
  const Double_t mean = fSumBuffer / fWritten;
  const Double_t rms2 = std::fabs(fSum2Buffer / fWritten - mean * mean);
  return static_cast<Int_t>(mean + std::sqrt(rms2));
}

Long64_t TFile::AllocateSegment(Int_t nbytes, Int_t* left) {
  // Baskets still compressing in the background take their places first, as they would
  // have had they been written when they filled.
  rootlite::FlushPendingWrites();
  if (!fWritable || nbytes <= 0) return 0;
  const int i = TFree::GetBestFree(fFree, nbytes);
  if (i < 0) {
    Error("AllocateSegment", "cannot allocate %d bytes in %s", nbytes, GetName());
    return 0;
  }
  TFree& seg = fFree[size_t(i)];
  const Long64_t seek = seg.GetFirst();
  if (seek >= fEND) {
    fEND = seek + nbytes;
    seg.SetFirst(fEND);
    if (fEND > seg.GetLast()) seg.SetLast(seg.GetLast() + 1000000000);
    if (left) *left = -1;
  } else {
    const Int_t rest = Int_t(seg.GetLast() - seek - nbytes + 1);
    if (left) *left = rest;
    if (rest == 0)
      fFree.erase(fFree.begin() + i);
    else
      seg.SetFirst(seek + nbytes);
  }
  return seek;
}

void TFile::MakeFree(Long64_t first, Long64_t last) {
  rootlite::FlushPendingWrites();
  if (fFree.empty() || last < first) return;
  const int i = TFree::AddFree(fFree, first, last);
  if (i < 0) return;
  const Long64_t nfirst = fFree[size_t(i)].GetFirst();
  const Long64_t nlast = fFree[size_t(i)].GetLast();
  const Long64_t length = std::min<Long64_t>(nlast - nfirst + 1, 2000000000);
  if (last == fEND - 1) fEND = nfirst;
  // A gap starts with its negated length, so that a scan of the records can step over it.
  if (nfirst < fEND) {
    char mark[4];
    char* p = mark;
    Put(p, Int_t(-length));
    WriteAt(nfirst, mark, 4);
  }
}

Bool_t TFile::WriteAt(Long64_t pos, const char* buf, size_t len) {
  if (fD < 0 || !fWritable || !fOutput || fWriteFailed) return kFALSE;
  if (fOutput->WriteAt(pos, buf, len)) return kTRUE;
  Error("WriteBuffer", "error writing to file %s (%s)", fRealName.c_str(), fOutput->Reason().c_str());
  fWriteFailed = kTRUE;
  SetBit(kWriteError);
  return kFALSE;
}

Bool_t TFile::ReadAt(Long64_t pos, char* buf, size_t len) const {
  const Long64_t size = fWritable ? fEND : fFileSize;
  if (fD < 0 || pos < 0 || pos > size || Long64_t(len) > size - pos) {
    Error("ReadBuffer", "error reading all requested bytes from file %s, got 0 of %zu",
          GetName(), len);
    return kFALSE;
  }
  size_t done = 0;
  while (done < len) {
    const ssize_t n = ::pread(fD, buf + done, len - done, off_t(pos + Long64_t(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Error("ReadBuffer", "error reading all requested bytes from file %s, got %zu of %zu",
            GetName(), done, len);
      return kFALSE;
    }
    done += size_t(n);
  }
  return kTRUE;
}

void TFile::NoteClassWritten(const char* className) {
  if (!className || !*className) return;
  if (std::find(fClassesWritten.begin(), fClassesWritten.end(), className) == fClassesWritten.end())
    fClassesWritten.emplace_back(className);
}

void TFile::NoteClassesWritten(const std::vector<std::string>& classNames) {
  for (const std::string& c : classNames) NoteClassWritten(c.c_str());
}

void TFile::WriteHeader() {
  char header[kBEGIN] = {};
  char* p = header;
  std::memcpy(p, "root", 4);
  p += 4;
  Int_t version = fVersion;
  const bool big = fEND > kStartBigFile;
  if (big) {
    version += 1000000;
    fUnits = 8;
  }
  Put(p, version);
  Put(p, Int_t(fBEGIN));
  if (big) {
    Put(p, fEND);
    Put(p, fSeekFree);
  } else {
    Put(p, Int_t(fEND));
    Put(p, Int_t(fSeekFree));
  }
  Put(p, fNbytesFree);
  Put(p, Int_t(fFree.size()));
  Put(p, fNbytesName);
  Put(p, static_cast<UChar_t>(fUnits));
  Put(p, fCompress);
  if (big)
    Put(p, fSeekInfo);
  else
    Put(p, Int_t(fSeekInfo));
  Put(p, fNbytesInfo);
  fUUID.FillBuffer(p);
  WriteAt(0, header, size_t(p - header));
}

void TFile::WriteFree() {
  if (fSeekFree != 0) MakeFree(fSeekFree, fSeekFree + fNbytesFree - 1);
  auto needed = [this] {
    Int_t n = 0;
    for (const TFree& f : fFree) n += f.Sizeof();
    return n;
  };
  // Placing the record changes the list (the last segment moves, or a gap is used); the
  // list is measured again and the record placed anew when it has grown.
  Int_t nbytes = needed();
  std::unique_ptr<TKey> key(new TKey(fName, fTitle, "TFile", nbytes, this));
  if (key->GetSeekKey() == 0) return;
  if (needed() > nbytes) {
    MakeFree(key->GetSeekKey(), key->GetSeekKey() + key->GetNbytes() - 1);
    nbytes = needed() + 18;
    key.reset(new TKey(fName, fTitle, "TFile", nbytes, this));
    if (key->GetSeekKey() == 0) return;
  }
  char* buffer = key->GetBuffer();
  for (const TFree& f : fFree) f.FillBuffer(buffer);  // unused room stays zero
  fNbytesFree = key->GetNbytes();
  fSeekFree = key->GetSeekKey();
  key->WriteFile();
}

void TFile::WriteStreamerInfo() {
  if (!fWritable) return;
  if (fSeekInfo != 0 && fClassesInInfo == fClassesWritten.size()) return;
  if (fSeekInfo != 0) MakeFree(fSeekInfo, fSeekInfo + fNbytesInfo - 1);
  TKey key("StreamerInfo", "Doubly linked list", "TList", this);
  TBuffer b(TBuffer::kWrite, GetBestBuffer(), key.GetKeylen());
  b.SetParent(this);
  rootlite::WriteStreamerInfoList(b, fClassesWritten);
  const Long64_t seek = key.WriteRecord(b.Buffer(), b.Length(), rootlite::kMinKeyCompressionSize);
  if (seek == 0) return;
  fSeekInfo = seek;
  fNbytesInfo = key.GetNbytes();
  fClassesInInfo = fClassesWritten.size();
}

Int_t TFile::Write(const char* name, Int_t opt, Int_t bufsize) {
  if (!fWritable) {
    Warning("Write", "file %s not opened in write mode", GetName());
    return 0;
  }
  const Int_t nbytes = TDirectoryFile::Write(name, opt, bufsize);
  WriteStreamerInfo();
  WriteFree();
  WriteHeader();
  return TestBit(kWriteError) ? 0 : nbytes;
}

Int_t TFile::Write(const char* name, Int_t opt, Int_t bufsize) const {
  return const_cast<TFile*>(this)->Write(name, opt, bufsize);
}

void TFile::Close(Option_t* option) {
  if (!IsOpen()) return;
  rootlite::FlushPendingWrites();
  if (fWritable) WriteStreamerInfo();
  TDirectoryFile::Close(option);
  if (fWritable) {
    WriteFree();
    WriteHeader();
    const bool written = !fWriteFailed && fOutput->Truncate(fEND) && fOutput->Commit();
    if (!written) {
      SetBit(kWriteError);
      if (fOutput->Reason().rfind("fsync folder", 0) == 0)
        Error("Close", "file %s is in place, but its folder could not be flushed to the disk (%s)",
              fRealName.c_str(), fOutput->Reason().c_str());
      else
        Error("Close", "file %s was not written (%s); any previous file of that name is unchanged",
              fRealName.c_str(), fOutput->Reason().c_str());
    }
    fOutput.reset();  // removes the temporary when it was not put in place
    fD = -1;
    fWritable = kFALSE;
  } else {
    fReadFd.reset();
    fD = -1;
  }
  if (gROOT->GetListOfFiles()) gROOT->GetListOfFiles()->Remove(this);
}

void TFile::Abandon() {
  if (!IsOpen()) return;
  if (!fWritable) {
    Close();
    return;
  }
  rootlite::FlushPendingWrites();  // baskets compressing in the background write to this file
  fWriteFailed = kTRUE;            // from now on nothing reaches the temporary
  CloseContents("");
  fOutput->Abandon();
  fOutput.reset();
  fD = -1;
  fWritable = kFALSE;
  if (gROOT->GetListOfFiles()) gROOT->GetListOfFiles()->Remove(this);
}

void TFile::ls(Option_t* option) const {
  rootlite::LsIndent();
  std::cout << ClassName() << "**\t\t" << GetName() << "\t" << GetTitle() << std::endl;
  ++rootlite::gLsIndent;
  TDirectoryFile::ls(option);
  --rootlite::gLsIndent;
}

void TFile::Streamer(TBuffer& b) { TDirectoryFile::Streamer(b); }

