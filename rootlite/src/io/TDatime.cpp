#include "TDatime.h"

#include <cstdio>
#include <ctime>

#include "io/Bytes.h"

void TDatime::Set() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  Set(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

void TDatime::Set(Int_t date, Int_t time) {
  Set(date / 10000, (date / 100) % 100, date % 100, time / 10000, (time / 100) % 100, time % 100);
}

void TDatime::Set(Int_t year, Int_t month, Int_t day, Int_t hour, Int_t min, Int_t sec) {
  if (year < 1995) year = 1995;
  fDatime = (UInt_t(year - 1995) << 26) | (UInt_t(month) << 22) | (UInt_t(day) << 17) |
            (UInt_t(hour) << 12) | (UInt_t(min) << 6) | UInt_t(sec);
}

const char* TDatime::AsSQLString() const {
  static thread_local char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", GetYear(), GetMonth(),
                GetDay(), GetHour(), GetMinute(), GetSecond());
  return text;
}

void TDatime::FillBuffer(char*& buffer) const { rootlite::bytes::Put(buffer, fDatime); }

void TDatime::ReadBuffer(const char*& buffer) { fDatime = rootlite::bytes::Get<UInt_t>(buffer); }
