// Test helpers for the editor kernel: a font of fixed metrics, a kernel on a private work
// memory, and recorders of what the kernel broadcasts and announces.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/control/MOXKernel.h"
#include "editor/draw/ShareWorkMemory.h"

namespace qm::test {

// Every unit is Width pixels wide, CJK ideographs twice that; the emulation key is recorded.
class FixedKernelFont : public TKernelFont {
public:
  struct Settings {
    TKernelFontMetrics Metrics{16, 8, 16};
    std::vector<std::string> Applied;
  };
  explicit FixedKernelFont(std::shared_ptr<Settings> settings) : settings_(std::move(settings)) {}
  void Apply(const std::string& key) override { settings_->Applied.push_back(key); }
  TKernelFontMetrics Metrics() override { return settings_->Metrics; }
  intptr_t Handle() override { return reinterpret_cast<intptr_t>(settings_.get()); }
  int32_t GetCharWidth(char16_t ch) override {
    const int32_t cell = std::max(settings_->Metrics.AverageWidth, 1);
    return ch >= 0x4E00 && ch <= 0x9FFF ? 2 * cell : cell;
  }

private:
  std::shared_ptr<Settings> settings_;
};

// Every view code with its value, and what the kernel told its listeners.
struct KernelRecorder {
  explicit KernelRecorder(TMOXKernel& kernel);
  ~KernelRecorder();
  void View(TViewCode code, intptr_t value);
  void Listen(TKernelInfo code, intptr_t value);
  std::vector<int32_t> ViewCodes(std::initializer_list<int32_t> only = {}) const;
  std::vector<int32_t> InfoCodes() const;
  void Clear();

  TMOXKernel& kernel;
  std::vector<std::pair<int32_t, intptr_t>> views;
  std::vector<std::pair<int32_t, intptr_t>> infos;
};

// A kernel on its own work memory, with a fixed font measured once.
struct KernelFixture {
  KernelFixture();
  void SetText(std::u16string_view text);
  std::u16string Text();

  TShareWorkMemory memory;
  std::shared_ptr<FixedKernelFont::Settings> font = std::make_shared<FixedKernelFont::Settings>();
  std::unique_ptr<TMOXKernel> kernel;
};

}  // namespace qm::test
