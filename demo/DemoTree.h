// A synthetic results tree of the test stand: the four pedestal tables of the baseline-shift
// check and the processed laser runs of a bias-voltage scan.
//
// Everything is drawn from std::mt19937_64 streams seeded from one number, with the normal
// deviates made here (Marsaglia's polar method), so the same seed gives the same values with
// any standard library.
#ifndef DEMO_DEMOTREE_H
#define DEMO_DEMOTREE_H

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace demo {

constexpr int kChannels = 256;
constexpr int kChipChannels = 128;
constexpr int kBondPitch = 4;

// The scan grid of the bias-voltage scan: 10 V to 350 V in steps of 10 V.
std::vector<int> ScanVoltages();

// Uniform and normal deviates from one 64-bit Mersenne twister.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  double Uniform();  // in [0, 1)
  double Gaus(double mean = 0, double sigma = 1);

 private:
  std::mt19937_64 engine_;
  bool haveSpare_ = false;
  double spare_ = 0;
};

// Derives independent seeds for the parts of the tree from the user's seed.
std::uint64_t SubSeed(std::uint64_t seed, std::uint64_t part);

struct ChannelTable {
  std::array<double, kChannels> pedestal{};
  std::array<double, kChannels> noise{};
};

// The four runs of the baseline-shift check, in the order ped1, ped2, las1, las2.
struct PedestalSet {
  ChannelTable ped1, ped2, las1, las2;
};

// Pedestals of each chip around its own offset, a channel-to-channel spread, a small drift
// between the two runs of one mode and a baseline shift between the modes (larger on the
// bonded channels); all pedestals stay within 455..595 ADC counts.
PedestalSet MakePedestals(std::uint64_t seed);

// Writes one table: 256 rows "channel pedestal noise", blank-separated, LF-terminated.
// The table is put in place only once complete; false (an earlier table kept) otherwise.
bool WritePedestalTable(const std::string& path, const ChannelTable& table);

// The four table file names, in the order ped1, ped2, las1, las2.
std::array<std::string, 4> PedestalTableNames();

// How the laser light reaches the sensor and how much signal it makes.
struct LaserModel {
  int hitStrip = 168;              // a bonded channel of the second chip, far from its edges
  double fullSignal = 80;          // ADC counts on the hit strip at full depletion
  double depletionVoltage = 180;   // V
  double intensitySpread = 0.05;   // relative pulse-to-pulse spread of the laser
  // Fraction of the hit strip's signal seen by the strips 4 and 8 channels away.
  double shareLow4 = 0.30, shareHigh4 = 0.12, shareLow8 = 0.06, shareHigh8 = 0.03;

  // Mean signal of the hit strip at a bias voltage: grows as sqrt(V) while the sensor
  // depletes, flat once it is fully depleted.
  double SignalAt(double voltage) const;
  // Fraction of the hit strip's signal that channel ch sees (1 on the hit strip).
  double ShareOf(int ch) const;
};

// The histogram binning of the per-channel distributions: 200 bins of 1 ADC count over
// -50..150, wide enough that no processed value falls outside it.
constexpr int kHistBins = 200;
constexpr double kHistLow = -50, kHistHigh = 150;

// "<stem>-<V>V-las.root"
std::string RunFileName(const std::string& stem, int voltage);

// Writes one processed laser run: the tree "EventInfo" with `events` entries of the branch
// "ADCProcessed" (256 pedestal-subtracted values each) and the 256 TH1D "hADCPedSub<ch>"
// filled with the same values. Raw ADC counts are integers (pedestal + signal + noise,
// rounded); the processed value is the raw count minus the channel's pedestal.
// Returns false when the file cannot be written.
bool WriteLaserRun(const std::string& path, int voltage, long events, std::uint64_t seed,
                   const LaserModel& laser, const ChannelTable& channels);

struct TreeOptions {
  std::string home;
  std::string sensor = "Tavo410";
  std::string stem = "Tavo410-scan";
  long events = 2000;
  std::uint64_t seed = 1;
  std::vector<int> voltages;  // empty: the whole scan grid
  // On a terminal: what will be written before starting, then the runs done with the time
  // left, on one line. Otherwise each file written is listed, one a line.
  bool progress = false;
};

// About how many bytes a laser run of `events` events takes on disk (its 256 doubles an
// event compress to about 1150 bytes; the histograms and headers add about 120 kB).
long long EstimatedRunBytes(long events);

// Directory of the baseline-shift tables and of the scan runs below home.
std::string PedestalDirectory(const std::string& home);
std::string ScanDirectory(const std::string& home, const std::string& sensor);

// Writes the whole tree; prints what it wrote (or its progress) to stdout and any failure to
// stderr.
bool WriteResultsTree(const TreeOptions& options);

}  // namespace demo

#endif
