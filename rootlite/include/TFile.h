// A ROOT file: read-only, or written anew ("RECREATE", "NEW"/"CREATE").
//
// Layout: a header at 0 ("root", version, fBEGIN = 100, fEND, the free-segments record,
// fNbytesName, fUnits, compression, the streamer-info record, UUID), the file's own key and
// directory record at 100, then the records. A file being written goes to a hidden temporary
// beside the target (".name.<pid>.part", mode 0666 less the umask) and is flushed to the
// disk and renamed over it by Close, so an interrupted program leaves the previous file as
// it was. A write, flush or rename that fails sets kWriteError: Write then returns 0, and
// Close removes the temporary instead of putting it in place.
#ifndef ROOTLITE_TFILE_H
#define ROOTLITE_TFILE_H

#include <memory>
#include <string>
#include <vector>

#include "TDirectoryFile.h"
#include "TFree.h"

namespace rootlite {
struct StreamerInfoRecord;
struct FileLayouts;
class LayoutSource;
class ReplacementFile;
class ReadDescriptor;
}  // namespace rootlite

class TFile : public TDirectoryFile {
 public:
  enum EStatusBits { kWriteError = BIT(14) };
  static constexpr Long64_t kStartBigFile = 2000000000;
  static constexpr Int_t kBEGIN = 100;

  TFile();
  TFile(const char* fname, Option_t* option = "", const char* ftitle = "", Int_t compress = 101);
  ~TFile() override;

  // Opens a file; null when it cannot be (the message is on stderr).
  static TFile* Open(const char* name, Option_t* option = "", const char* ftitle = "",
                     Int_t compress = 101, Int_t netopt = 0);

  Bool_t IsOpen() const { return fD >= 0; }
  // The descriptor of a file opened for reading, which stays open while held, also past
  // Close (background reads of baskets hold it); null for a file being written.
  std::shared_ptr<const rootlite::ReadDescriptor> GetReadDescriptor() const { return fReadFd; }
  Bool_t IsWritable() const override { return fWritable; }
  Option_t* GetOption() const { return fOption.Data(); }
  // Writes the objects the file owns, its keys, directory, streamer infos, free segments and
  // header.
  Int_t Write(const char* name = nullptr, Int_t opt = 0, Int_t bufsize = 0) override;
  Int_t Write(const char* name = nullptr, Int_t opt = 0, Int_t bufsize = 0) const override;
  // Completes a written file and puts it in place; deletes the objects the file owns. The
  // current directory, if it was this file or one of its directories, becomes gROOT.
  void Close(Option_t* option = "") override;
  // Drops a file being written instead of completing it: its temporary is removed and an
  // earlier file of the target's name stays as it was; the objects the file owns are deleted.
  // A file opened for reading is closed.
  void Abandon();
  void ls(Option_t* option = "") const override;
  TFile* GetFile() const override { return const_cast<TFile*>(this); }

  Long64_t GetSize() const;
  Long64_t GetEND() const { return fEND; }
  Int_t GetVersion() const { return fVersion; }
  Int_t GetCompressionSettings() const { return fCompress; }
  Int_t GetCompressionAlgorithm() const { return fCompress / 100; }
  Int_t GetCompressionLevel() const { return fCompress % 100; }
  void SetCompressionSettings(Int_t settings = 101) { fCompress = settings; }
  Long64_t GetSeekFree() const { return fSeekFree; }
  Long64_t GetSeekInfo() const { return fSeekInfo; }
  Int_t GetNbytesInfo() const { return fNbytesInfo; }
  Int_t GetNbytesFree() const { return fNbytesFree; }
  Int_t GetBestBuffer() const;
  const std::vector<TFree>& GetListOfFree() const { return fFree; }

  // Low-level access for keys and baskets.
  // Reserves nbytes: in a free gap that fits, else at the end. Returns the seek (0 when the
  // file is not writable); *left gets the bytes of the gap that remain after the record
  // (-1 when the record went to the end).
  Long64_t AllocateSegment(Int_t nbytes, Int_t* left);
  // Returns [first, last] to the free list and marks the gap on disk.
  void MakeFree(Long64_t first, Long64_t last);
  Bool_t WriteAt(Long64_t pos, const char* buf, size_t len);
  // Reads len bytes at pos; false (with a message) when they are not all in the file.
  Bool_t ReadAt(Long64_t pos, char* buf, size_t len) const;
  // Notes the classes streamed into a record, for the streamer-info record.
  void NoteClassesWritten(const std::vector<std::string>& classNames);
  void NoteClassWritten(const char* className);
  const std::vector<std::string>& GetClassesWritten() const { return fClassesWritten; }
  // The class layouts declared by the file's streamer-info record (reading).
  const std::vector<rootlite::StreamerInfoRecord>* GetStreamerInfoRecords() const;
  // The same layouts, as the buffers reading this file's records look them up.
  const rootlite::LayoutSource* GetLayoutSource() const;

 private:
  void Init(Bool_t create);
  Bool_t OpenForWriting(const char* fname);
  Bool_t OpenForReading(const char* fname);
  Bool_t ReadHeader();
  // Rebuilds the keys list by scanning the records from fBEGIN; returns the keys found.
  Int_t Recover();
  void ReadStreamerInfo();
  void WriteHeader();
  void WriteFree();
  void WriteStreamerInfo();
  void Zombie();

  TString fOption;
  std::string fRealName;  // the target path
  std::unique_ptr<rootlite::ReplacementFile> fOutput;  // where a written file grows until Close
  int fD = -1;
  std::shared_ptr<rootlite::ReadDescriptor> fReadFd;  // fD when opened for reading
  Bool_t fWritable = kFALSE;
  Bool_t fWriteFailed = kFALSE;
  Int_t fVersion = 0;
  Int_t fCompress = 101;
  Long64_t fBEGIN = kBEGIN;
  Long64_t fEND = 0;
  Long64_t fSeekFree = 0;
  Int_t fNbytesFree = 0;
  Int_t fNfree = 0;
  Int_t fUnits = 4;
  Long64_t fSeekInfo = 0;
  Int_t fNbytesInfo = 0;
  Long64_t fFileSize = 0;  // size on disk when opened for reading
  Double_t fSumBuffer = 0;
  Double_t fSum2Buffer = 0;
  Int_t fWritten = 0;
  std::vector<TFree> fFree;
  std::vector<std::string> fClassesWritten;
  size_t fClassesInInfo = 0;  // how many of them the last streamer-info record listed
  std::unique_ptr<rootlite::FileLayouts> fLayouts;

  friend class TKey;
  friend class TDirectoryFile;

  ROOTLITE_CLASSDEF(TFile, 8)
};

#endif
