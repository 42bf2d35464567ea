// A date and time packed into 32 bits as ROOT stores it in keys and directories:
// (year-1995)<<26 | month<<22 | day<<17 | hour<<12 | minute<<6 | second, local time.
#ifndef ROOTLITE_TDATIME_H
#define ROOTLITE_TDATIME_H

#include "Rtypes.h"

class TDatime {
 public:
  TDatime() { Set(); }
  // date as yyyymmdd, time as hhmmss
  TDatime(Int_t date, Int_t time) { Set(date, time); }

  // The current local time.
  void Set();
  void Set(Int_t date, Int_t time);
  void Set(Int_t year, Int_t month, Int_t day, Int_t hour, Int_t min, Int_t sec);
  UInt_t Get() const { return fDatime; }
  // The packed value as read from a file.
  void SetPacked(UInt_t packed) { fDatime = packed; }

  Int_t GetYear() const { return Int_t(fDatime >> 26) + 1995; }
  Int_t GetMonth() const { return Int_t((fDatime >> 22) & 0xf); }
  Int_t GetDay() const { return Int_t((fDatime >> 17) & 0x1f); }
  Int_t GetHour() const { return Int_t((fDatime >> 12) & 0x1f); }
  Int_t GetMinute() const { return Int_t((fDatime >> 6) & 0x3f); }
  Int_t GetSecond() const { return Int_t(fDatime & 0x3f); }
  Int_t GetDate() const { return 10000 * GetYear() + 100 * GetMonth() + GetDay(); }
  Int_t GetTime() const { return 10000 * GetHour() + 100 * GetMinute() + GetSecond(); }
  // "yyyy-mm-dd hh:mm:ss"
  const char* AsSQLString() const;

  // Big-endian, 4 bytes.
  void FillBuffer(char*& buffer) const;
  void ReadBuffer(const char*& buffer);
  Int_t Sizeof() const { return 4; }

 private:
  UInt_t fDatime = 0;
};

#endif
