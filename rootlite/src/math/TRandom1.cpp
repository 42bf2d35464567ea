// TRandom1: RANLUX as ROOT's TRandom1 runs it, with ROOT's table of seeds and its seeding.
#include "TRandom1.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "TBuffer.h"
#include "math/RandomSeed.h"
#include "meta/EntryStreamer.h"

namespace {

constexpr Int_t kMaxIndex = 215;
// ROOT's table of seed pairs for generators made without a seed.
constexpr UInt_t kSeedTable[kMaxIndex][2] = {
    {9876u, 54321u}, {1299961164u, 253987020u}, {669708517u, 2079157264u},
    {190904760u, 417696270u}, {1289741558u, 1376336092u}, {1803730167u, 324952955u},
    {489854550u, 582847132u}, {1348037628u, 1661577989u}, {350557787u, 1155446919u},
    {591502945u, 634133404u}, {1901084678u, 862916278u}, {1988640932u, 1785523494u},
    {1873836227u, 508007031u}, {1146416592u, 967585720u}, {1837193353u, 1522927634u},
    {38219936u, 921609208u}, {349152748u, 112892610u}, {744459040u, 1735807920u},
    {1983990104u, 728277902u}, {309164507u, 2126677523u}, {362993787u, 1897782044u},
    {556776976u, 462072869u}, {1584900822u, 2019394912u}, {1249892722u, 791083656u},
    {1686600998u, 1983731097u}, {1127381380u, 198976625u}, {1999420861u, 1810452455u},
    {1972906041u, 664182577u}, {84636481u, 1291886301u}, {1186362995u, 954388413u},
    {2141621785u, 61738584u}, {1969581251u, 1557880415u}, {1150606439u, 136325185u},
    {95187861u, 1592224108u}, {940517655u, 1629971798u}, {215350428u, 922659102u},
    {786161212u, 1121345074u}, {1450830056u, 1922787776u}, {1696578057u, 2025150487u},
    {1803414346u, 1851324780u}, {1017898585u, 1452594263u}, {1184497978u, 82122239u},
    {633338765u, 1829684974u}, {430889421u, 230039326u}, {492544653u, 76320266u},
    {389386975u, 1314148944u}, {1720322786u, 709120323u}, {1868768216u, 1992898523u},
    {443210610u, 811117710u}, {1191938868u, 1548484733u}, {616890172u, 159787986u},
    {935835339u, 1231440405u}, {1058009367u, 1527613300u}, {1463148129u, 1970575097u},
    {1795336935u, 434768675u}, {274019517u, 605098487u}, {483689317u, 217146977u},
    {2070804364u, 340596558u}, {930226308u, 1602100969u}, {989324440u, 801809442u},
    {410606853u, 1893139948u}, {1583588576u, 1219225407u}, {2102034391u, 1394921405u},
    {2005037790u, 2031006861u}, {1244218766u, 923231061u}, {49312790u, 775496649u},
    {721012176u, 321339902u}, {1719909107u, 1865748178u}, {1156177430u, 1257110891u},
    {307561322u, 1918244397u}, {906041433u, 360476981u}, {1591375755u, 268492659u},
    {461522398u, 227343256u}, {2145930725u, 2020665454u}, {1938419274u, 1331283701u},
    {174405412u, 524140103u}, {494343653u, 18063908u}, {1025534808u, 181709577u},
    {2048959776u, 1913665637u}, {950636517u, 794796256u}, {1828843197u, 1335757744u},
    {211109723u, 983900607u}, {825474095u, 1046009991u}, {374915657u, 381856628u},
    {1241296328u, 698149463u}, {1260624655u, 1024538273u}, {900676210u, 1628865823u},
    {697951025u, 500570753u}, {1007920268u, 1708398558u}, {264596520u, 624727803u},
    {1977924811u, 674673241u}, {1440257718u, 271184151u}, {1928778847u, 993535203u},
    {1307807366u, 1801502463u}, {1498732610u, 300876954u}, {1617712402u, 1574250679u},
    {1261800762u, 1556667280u}, {949929273u, 560721070u}, {1766170474u, 1953522912u},
    {1849939248u, 19435166u}, {887262858u, 1219627824u}, {483086133u, 603728993u},
    {1330541052u, 1582596025u}, {1850591475u, 723593133u}, {1431775678u, 1558439000u},
    {922493739u, 1356554404u}, {1058517206u, 948567762u}, {709067283u, 1350890215u},
    {1044787723u, 2144304941u}, {999707003u, 513837520u}, {2140038663u, 1850568788u},
    {1803100150u, 127574047u}, {867445693u, 1149173981u}, {408583729u, 914837991u},
    {1166715497u, 602315845u}, {430738528u, 1743308384u}, {1388022681u, 1760110496u},
    {1664028066u, 654300326u}, {1767741172u, 1338181197u}, {1625723550u, 1742482745u},
    {464486085u, 1507852127u}, {754082421u, 1187454014u}, {1315342834u, 425995190u},
    {960416608u, 2004255418u}, {1262630671u, 671761697u}, {59809238u, 103525918u},
    {1205644919u, 2107823293u}, {1615183160u, 1152411412u}, {1024474681u, 2118672937u},
    {1703877649u, 1235091369u}, {1821417852u, 1098463802u}, {1738806466u, 1529062843u},
    {620780646u, 1654833544u}, {1070174101u, 795158254u}, {658537995u, 1693620426u},
    {2055317555u, 508053916u}, {1647371686u, 1282395762u}, {29067379u, 409683067u},
    {1763495989u, 1917939635u}, {1602690753u, 810926582u}, {885787576u, 513818500u},
    {1853512561u, 1195205756u}, {1798585498u, 1970460256u}, {1819261032u, 1306536501u},
    {1133245275u, 37901u}, {689459799u, 1334389069u}, {1730609912u, 1854586207u},
    {1556832175u, 1228729041u}, {251375753u, 683687209u}, {2083946182u, 1763106152u},
    {2142981854u, 1365385561u}, {763711891u, 1735754548u}, {1581256466u, 173689858u},
    {2121337132u, 1247108250u}, {1004003636u, 891894307u}, {569816524u, 358675254u},
    {626626425u, 116062841u}, {632086003u, 861268491u}, {1008211580u, 779404957u},
    {1134217766u, 1766838261u}, {1423829292u, 1706666192u}, {942037869u, 1549358884u},
    {1959429535u, 480779114u}, {778311037u, 1940360875u}, {1531372185u, 2009078158u},
    {241935492u, 1050047003u}, {272453504u, 1870883868u}, {390441332u, 1057903098u},
    {1230238834u, 1548117688u}, {1242956379u, 1217296445u}, {515648357u, 1675011378u},
    {364477932u, 355212934u}, {2096008713u, 1570161804u}, {1409752526u, 214033983u},
    {1288158292u, 1760636178u}, {407562666u, 1265144848u}, {1071056491u, 1582316946u},
    {1014143949u, 911406955u}, {203080461u, 809380052u}, {125647866u, 1705464126u},
    {2015685843u, 599230667u}, {1425476020u, 668203729u}, {1673735652u, 567931803u},
    {1714199325u, 181737617u}, {1389137652u, 678147926u}, {288547803u, 435433694u},
    {200159281u, 654399753u}, {1580828223u, 1298308945u}, {1832286107u, 169991953u},
    {182557704u, 1046541065u}, {1688025575u, 1248944426u}, {1508287706u, 1220577001u},
    {36721212u, 1377275347u}, {1968679856u, 1675229747u}, {279109231u, 1835333261u},
    {1358617667u, 1416978076u}, {740626186u, 2103913602u}, {1882655908u, 251341858u},
    {648016670u, 1459615287u}, {780255321u, 154906988u}, {857296483u, 203375965u},
    {1631676846u, 681204578u}, {1906971307u, 1623728832u}, {1541899600u, 1168449797u},
    {1267051693u, 1020078717u}, {1998673940u, 1298394942u}, {1914117058u, 1381290704u},
    {426068513u, 1381618498u}, {139365577u, 1598767734u}, {2129910384u, 952266588u},
    {661788054u, 19661356u}, {1104640222u, 240506063u}, {356133630u, 1676634527u},
    {242242374u, 1863206182u}, {957935844u, 1490681416u},
};

// Generators made so far without a seed: each takes the next row of the table.
std::atomic<int>& EnginesMade() {
  static std::atomic<int> n{0};
  return n;
}

// L'Ecuyer's multiplicative congruential step (Fred James, Comp. Phys. Comm. 60 (1990) 329).
Long64_t Ecuyer(Long64_t seed) {
  const Long64_t k = seed / 53668;
  Long64_t next = 40014 * (seed - k * 53668) - k * 12211;
  if (next < 0) next += 2147483563;
  return next;
}

}  // namespace

TRandom1::TRandom1() {
  fTheSeeds = &fSeed;
  const int made = EnginesMade()++;
  const int cycle = std::abs(made / kMaxIndex), row = std::abs(made % kMaxIndex);
  const UInt_t mask = UInt_t(cycle & 0x007fffff) << 8;
  SetSeed2(kSeedTable[row][0] ^ mask, 3);
}

TRandom1::TRandom1(UInt_t seed, Int_t lux) {
  fTheSeeds = &fSeed;
  fLuxury = lux;
  SetSeed2(seed, lux);
}

TRandom1::TRandom1(Int_t rowIndex, Int_t colIndex, Int_t lux) {
  fTheSeeds = &fSeed;
  fLuxury = lux;
  const int cycle = std::abs(rowIndex / kMaxIndex), row = std::abs(rowIndex % kMaxIndex);
  const int col = std::abs(colIndex % 2);
  const UInt_t mask = UInt_t(cycle & 0x000007ff) << 20;
  SetSeed2(kSeedTable[row][col] ^ mask, lux);
}

TRandom1::~TRandom1() = default;

void TRandom1::GetTableSeeds(UInt_t* seeds, Int_t index) {
  if (!seeds || index < 0 || index >= kMaxIndex) return;
  seeds[0] = kSeedTable[index][0];
  seeds[1] = kSeedTable[index][1];
}

Float_t TRandom1::Step() {
  Float_t uni = fFloatSeedTable[fJlag] - fFloatSeedTable[fIlag] - fCarry;
  if (uni < 0) {
    uni += 1.0f;
    fCarry = Float_t(fMantissaBit24);
  } else {
    fCarry = 0;
  }
  fFloatSeedTable[fIlag] = uni;
  if (--fIlag < 0) fIlag = 23;
  if (--fJlag < 0) fJlag = 23;
  return uni;
}

Double_t TRandom1::Next() {
  // A state read from a file may hold any lag: outside the table means start the lags again.
  if (fIlag < 0 || fIlag > 23 || fJlag < 0 || fJlag > 23) fIlag = 23, fJlag = 9;
  Float_t uni = Step();
  // Numbers below 2^-12 take 12 more bits from the next table entry; 0 is never returned.
  if (uni < fMantissaBit12) {
    // In double, rounded once to float, as ROOT's mixed expression does.
    uni = Float_t(double(uni) + fMantissaBit24 * fFloatSeedTable[fJlag]);
    if (uni == 0) uni = Float_t(fMantissaBit24 * fMantissaBit24);
  }
  if (++fCount24 >= 24) {
    fCount24 = 0;
    for (Int_t i = 0; i < fNskip; ++i) Step();
  }
  return uni;
}

Double_t TRandom1::Rndm() { return Next(); }

void TRandom1::RndmArray(Int_t size, Float_t* vect) {
  for (Int_t i = 0; i < size; ++i) vect[i] = Float_t(Next());
}

void TRandom1::RndmArray(Int_t size, Double_t* vect) {
  for (Int_t i = 0; i < size; ++i) vect[i] = Next();
}

void TRandom1::SetLuxury(Int_t lux) {
  static const Int_t kSkips[5] = {0, 24, 73, 199, 365};
  if (lux >= 0 && lux <= 4) {
    fLuxury = lux;
    fNskip = kSkips[lux];
  } else {
    // ROOT's rule: 24 or more is the number kept out of every 24 + skip, else level 3.
    fNskip = lux >= 24 ? lux - 24 : kSkips[3];
  }
}

void TRandom1::SetSeeds(const UInt_t* seeds, Int_t lux) {
  fTheSeeds = seeds;
  if (!seeds) {
    SetSeed2(fSeed, lux);
    fTheSeeds = &fSeed;
    return;
  }
  fSeed = *seeds;
  SetLuxury(lux);
  UInt_t table[24];
  Int_t i = 0;
  for (; i < 24 && seeds[i] != 0; ++i) table[i] = seeds[i] % UInt_t(fIntModulus);
  if (i == 0) {
    // No seed at all: ROOT would read before the array; the seed 0 means fresh entropy.
    SetSeed2(0, lux);
    return;
  }
  Long64_t next = table[i - 1];
  for (; i < 24; ++i) {
    next = Ecuyer(next);
    table[i] = UInt_t(next % fIntModulus);
  }
  for (i = 0; i < 24; ++i) fFloatSeedTable[i] = Float_t(table[i] * fMantissaBit24);
  fIlag = 23;
  fJlag = 9;
  fCarry = fFloatSeedTable[23] == 0 ? Float_t(fMantissaBit24) : 0;
  fCount24 = 0;
}

void TRandom1::SetSeed2(UInt_t seed, Int_t lux) {
  if (seed == 0) {
    // 24 seeds of fresh entropy (ROOT takes them from a TRandom3 seeded by a UUID); none 0.
    UInt_t fresh[25];
    rootlite::ClockSeeds(fresh, 24);
    for (int j = 0; j < 24; ++j)
      if (fresh[j] == 0) fresh[j] = 1;
    fresh[24] = 0;
    SetSeeds(fresh, lux);
    fTheSeeds = &fSeed;
    return;
  }
  const UInt_t list[2] = {seed, 0};
  SetSeeds(list, lux);
  fTheSeeds = &fSeed;
}

void TRandom1::SetSeed(ULong_t seed) { SetSeed2(UInt_t(seed), fLuxury); }

namespace {

// A constant of the class read back: another value is not a state this class can run.
template <class V>
void ReadConstant(TBuffer& b, V expected, const char* name) {
  V v{};
  b >> v;
  if (!b.HasError() && v != expected)
    b.SetError((std::string("TRandom1: ") + name + " is " + std::to_string(v) + ", not ROOT's constant").c_str());
}

}  // namespace

template <>
struct rootlite::Members<TRandom1> {
  static const EntryMembers<TRandom1>& Entry() {
    static const EntryMembers<TRandom1> m =
        EntryMembers<TRandom1>()
            .Base<TRandom>("TRandom")
            .Number("fNskip", &TRandom1::fNskip)
            .Number("fLuxury", &TRandom1::fLuxury)
            .Number("fIlag", &TRandom1::fIlag)
            .Number("fJlag", &TRandom1::fJlag)
            .Number("fCount24", &TRandom1::fCount24)
            .Custom(
                "fFloatSeedTable", [](TRandom1& r, TBuffer& b) { for (Float_t v : r.fFloatSeedTable) b << v; },
                [](TRandom1& r, TBuffer& b) { for (Float_t& v : r.fFloatSeedTable) b >> v; },
                [](TRandom1& r, rootlite::GenericMember& g) {
                  if (g.reals.size() != 24) return;
                  for (int i = 0; i < 24; ++i) r.fFloatSeedTable[i] = Float_t(g.reals[size_t(i)]);
                })
            .Number("fCarry", &TRandom1::fCarry)
            .Custom(
                "fIntModulus", [](TRandom1& r, TBuffer& b) { b << r.fIntModulus; },
                [](TRandom1&, TBuffer& b) { ReadConstant<Int_t>(b, 0x1000000, "fIntModulus"); },
                [](TRandom1&, rootlite::GenericMember&) {})
            .Custom(
                "fMantissaBit24", [](TRandom1& r, TBuffer& b) { b << r.fMantissaBit24; },
                [](TRandom1&, TBuffer& b) { ReadConstant<Double_t>(b, 1.0 / 16777216.0, "fMantissaBit24"); },
                [](TRandom1&, rootlite::GenericMember&) {})
            .Custom(
                "fMantissaBit12", [](TRandom1& r, TBuffer& b) { b << r.fMantissaBit12; },
                [](TRandom1&, TBuffer& b) { ReadConstant<Double_t>(b, 1.0 / 4096.0, "fMantissaBit12"); },
                [](TRandom1&, rootlite::GenericMember&) {});
    return m;
  }
  static const MemberTable<TRandom1>& Table() { return Entry().Table(); }
};

void TRandom1::Streamer(TBuffer& b) { rootlite::StreamByEntry(b, *this, rootlite::Members<TRandom1>::Entry()); }
