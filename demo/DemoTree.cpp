#include "DemoTree.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "TFile.h"
#include "TH1D.h"
#include "TROOT.h"
#include "TTree.h"

namespace demo {

std::vector<int> ScanVoltages() {
  std::vector<int> v;
  for (int volts = 10; volts <= 350; volts += 10) v.push_back(volts);
  return v;
}

double Random::Uniform() {
  // The top 53 bits make an exactly representable double in [0, 1).
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

double Random::Gaus(double mean, double sigma) {
  if (haveSpare_) {
    haveSpare_ = false;
    return mean + sigma * spare_;
  }
  double u, v, s;
  do {
    u = 2 * Uniform() - 1;
    v = 2 * Uniform() - 1;
    s = u * u + v * v;
  } while (s >= 1 || s == 0);
  const double f = std::sqrt(-2 * std::log(s) / s);
  spare_ = v * f;
  haveSpare_ = true;
  return mean + sigma * u * f;
}

std::uint64_t SubSeed(std::uint64_t seed, std::uint64_t part) {
  // splitmix64 of the pair: nearby seeds and parts give unrelated streams.
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + part + 0x632BE59BD9B4E019ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

namespace {

bool Bonded(int ch) { return ch % kBondPitch == 0; }

double Clamp(double x, double lo, double hi) { return std::min(hi, std::max(lo, x)); }

// Noise of a channel: the strip's capacitance makes bonded channels noisier.
double ChannelNoise(Random& rng, int ch) {
  return Bonded(ch) ? rng.Gaus(3.0, 0.15) : rng.Gaus(2.0, 0.10);
}

}  // namespace

PedestalSet MakePedestals(std::uint64_t seed) {
  Random rng(SubSeed(seed, 0x7065640000000000ULL));
  const double chipOffset[2] = {518, 552};
  // Baseline shift of the laser-mode runs against the pedestal-mode runs, per chip.
  const double modeShift[2] = {4.0, -2.5};
  const double bondedExtraShift = 1.5;
  PedestalSet set;
  for (int ch = 0; ch < kChannels; ++ch) {
    const int chip = ch / kChipChannels;
    // A gentle slope across each chip and a channel-to-channel spread.
    const double base = chipOffset[chip] + 0.06 * (ch % kChipChannels - 64) + rng.Gaus(0, 9);
    const double shift = modeShift[chip] + (Bonded(ch) ? bondedExtraShift : 0);
    set.ped1.pedestal[ch] = Clamp(base + rng.Gaus(0, 0.6), 455, 595);
    set.ped2.pedestal[ch] = Clamp(base + 0.3 + rng.Gaus(0, 0.6), 455, 595);
    set.las1.pedestal[ch] = Clamp(base + shift + rng.Gaus(0, 0.8), 455, 595);
    set.las2.pedestal[ch] = Clamp(base + shift + 0.2 + rng.Gaus(0, 0.8), 455, 595);
    for (ChannelTable* t : {&set.ped1, &set.ped2, &set.las1, &set.las2})
      t->noise[ch] = ChannelNoise(rng, ch);
  }
  return set;
}

bool WritePedestalTable(const std::string& path, const ChannelTable& table) {
  // Written to a hidden temporary beside the table and renamed over it once complete, as the
  // ROOT files are: a full disk or a killed run never leaves a table cut short.
  const std::filesystem::path target(path);
  const std::filesystem::path temp =
      target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".part");
  std::FILE* f = std::fopen(temp.c_str(), "w");
  if (!f) return false;
  bool ok = true;
  for (int ch = 0; ch < kChannels; ++ch)
    ok = ok && std::fprintf(f, "%d %.3f %.3f\n", ch, table.pedestal[ch], table.noise[ch]) > 0;
  ok = std::fflush(f) == 0 && ok;
  ok = ok && ::fsync(::fileno(f)) == 0;
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, target, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::array<std::string, 4> PedestalTableNames() {
  return {"Valdry-20141113-ped.dat", "Valdry-20141113-2-ped.dat",
          "Valdry-20141113-laserOffSensor-las.dat", "Valdry-20141113-2-laserOffSensor-las.dat"};
}

double LaserModel::SignalAt(double voltage) const {
  if (voltage <= 0) return 0;
  if (voltage >= depletionVoltage) return fullSignal;
  return fullSignal * std::sqrt(voltage / depletionVoltage);
}

double LaserModel::ShareOf(int ch) const {
  const int d = ch - hitStrip;
  switch (d) {
    case 0: return 1;
    case -4: return shareLow4;
    case 4: return shareHigh4;
    case -8: return shareLow8;
    case 8: return shareHigh8;
    default: return 0;
  }
}

std::string RunFileName(const std::string& stem, int voltage) {
  return stem + "-" + std::to_string(voltage) + "V-las.root";
}

bool WriteLaserRun(const std::string& path, int voltage, long events, std::uint64_t seed,
                   const LaserModel& laser, const ChannelTable& channels) {
  TDirectory* previous = gDirectory;
  TFile* file = TFile::Open(path.c_str(), "RECREATE");
  if (!file || file->IsZombie()) {
    delete file;
    if (previous) previous->cd();
    return false;
  }
  auto* tree = new TTree("EventInfo", "Processed events");
  auto* adc = new std::vector<double>(kChannels);
  tree->Branch("ADCProcessed", &adc);

  std::vector<TH1D*> hists(kChannels);
  for (int ch = 0; ch < kChannels; ++ch)
    hists[ch] = new TH1D(Form("hADCPedSub%d", ch),
                         Form("Channel %d;ADC counts (pedestal subtracted);Events", ch),
                         kHistBins, kHistLow, kHistHigh);

  std::array<double, kChannels> mean{};
  for (int ch = 0; ch < kChannels; ++ch) mean[ch] = laser.SignalAt(voltage) * laser.ShareOf(ch);

  Random rng(SubSeed(seed, static_cast<std::uint64_t>(voltage)));
  for (long ev = 0; ev < events; ++ev) {
    const double intensity = std::max(0.0, rng.Gaus(1, laser.intensitySpread));
    for (int ch = 0; ch < kChannels; ++ch) {
      const double ped = channels.pedestal[ch];
      const double raw = std::floor(ped + mean[ch] * intensity + rng.Gaus(0, channels.noise[ch]) + 0.5);
      const double value = raw - ped;
      (*adc)[ch] = value;
      hists[ch]->Fill(value);
    }
    tree->Fill();
  }
  const bool written = file->Write() > 0;
  file->Close();
  delete file;
  delete adc;
  if (previous) previous->cd();
  return written;
}

std::string PedestalDirectory(const std::string& home) {
  return home + "/TestStand/AnalysisResults/Tavo410/Morvane";
}

std::string ScanDirectory(const std::string& home, const std::string& sensor) {
  return home + "/TestStand/AnalysisResults/" + sensor + "/Tessily";
}

long long EstimatedRunBytes(long events) { return 1150LL * events + 120000; }

namespace {

std::string HumanBytes(double bytes) {
  const char* units[] = {"B", "kB", "MB", "GB", "TB"};
  int u = 0;
  while (bytes >= 1000 && u < 4) {
    bytes /= 1000;
    ++u;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, bytes < 10 && u > 0 ? "%.1f %s" : "%.0f %s", bytes, units[u]);
  return buf;
}

std::string HumanSeconds(double s) {
  char buf[32];
  if (s < 60) std::snprintf(buf, sizeof buf, "%.0f s", s);
  else if (s < 3600) std::snprintf(buf, sizeof buf, "%d min %02d s", int(s) / 60, int(s) % 60);
  else std::snprintf(buf, sizeof buf, "%d h %02d min", int(s) / 3600, int(s) % 3600 / 60);
  return buf;
}

}  // namespace

bool WriteResultsTree(const TreeOptions& o) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string pedDir = PedestalDirectory(o.home);
  const std::string scanDir = ScanDirectory(o.home, o.sensor);
  for (const std::string& dir : {pedDir, scanDir}) {
    fs::create_directories(dir, ec);
    if (ec) {
      std::cerr << "demo-make-tree: cannot create " << dir << ": " << ec.message() << "\n";
      return false;
    }
  }

  const std::vector<int> voltages = o.voltages.empty() ? ScanVoltages() : o.voltages;
  const size_t runs = voltages.size();
  if (o.progress) {
    std::cout << "Writing " << runs << " laser run" << (runs == 1 ? "" : "s") << " of " << o.events
              << " events (about " << HumanBytes(double(EstimatedRunBytes(o.events)) * double(runs))
              << ") into " << scanDir << "\n"
              << "and the four pedestal tables into " << pedDir << std::endl;
  }
  const PedestalSet peds = MakePedestals(o.seed);
  const std::array<const ChannelTable*, 4> tables = {&peds.ped1, &peds.ped2, &peds.las1, &peds.las2};
  const auto names = PedestalTableNames();
  for (int i = 0; i < 4; ++i) {
    const std::string path = pedDir + "/" + names[i];
    if (!WritePedestalTable(path, *tables[i])) {
      std::cerr << "demo-make-tree: cannot write " << path << "\n";
      return false;
    }
    if (!o.progress) std::cout << path << "\n";
  }

  // The scan runs see the laser-mode pedestals of the same chips.
  const LaserModel laser;
  const auto start = std::chrono::steady_clock::now();
  for (size_t k = 0; k < runs; ++k) {
    const int v = voltages[k];
    const std::string path = scanDir + "/" + RunFileName(o.stem, v);
    if (!WriteLaserRun(path, v, o.events, o.seed, laser, peds.las1)) {
      if (o.progress) std::cout << std::endl;
      std::cerr << "demo-make-tree: cannot write " << path << "\n";
      return false;
    }
    if (!o.progress) {
      std::cout << path << "\n";
      continue;
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double left = elapsed / double(k + 1) * double(runs - k - 1);
    std::cout << "\r\033[K" << (k + 1) << " of " << runs << " runs written";
    if (k + 1 < runs) std::cout << ", about " << HumanSeconds(left) << " left";
    std::cout << std::flush;
  }
  if (o.progress) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << " in " << HumanSeconds(elapsed) << "\n";
  }
  std::cout.flush();
  return true;
}

}  // namespace demo
