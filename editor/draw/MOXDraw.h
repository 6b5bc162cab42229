// What every drawer shares: the canvas it paints on, its link to the kernel's information
// routine, and the copies of the kernel's values that the kernel's notifications keep current.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QFont>
#include <QRect>
#include <QRegion>

#include "editor/control/KernelDrawers.h"
#include "platform/gui/Canvas.h"

namespace qm {

// Interface: TKernelDrawer or one of its kinds, so that the kernel can bind the drawer.
template <class Interface>
class TMOXDrawOn : public Interface {
public:
  TMOXDrawOn() = default;
  // Unregisters only: the drawer's own parts are gone by the time this runs.
  ~TMOXDrawOn() override {
    if (source_) Tell(TKernelInfo::RemoveListener, ListenerAddress());
  }
  // Deleted because the kernel holds the listener record by value with this drawer's address.
  TMOXDrawOn(const TMOXDrawOn&) = delete;
  TMOXDrawOn& operator=(const TMOXDrawOn&) = delete;

  // Disconnects from the old routine, then connects to the new one and asks for every value.
  void SetInfoSource(TKernelInfoHook source) override {
    if (source_) {
      Tell(TKernelInfo::RemoveListener, ListenerAddress());
      source_ = {};
      KernelChanged(TKernelInfo::RemoveListener, 0);
    }
    source_ = source;
    if (!source_) return;
    Tell(TKernelInfo::AddListener, ListenerAddress());
    KernelChanged(TKernelInfo::AddListener, 0);
  }
  bool Connected() const { return static_cast<bool>(source_); }

  // Not owned; the row painter sets it to the canvas of the bitmap or pane it paints.
  void SetCanvas(TCanvas* canvas) { canvas_ = canvas; }
  TCanvas* Canvas() const { return canvas_; }

protected:
  // A kept value: the code it answers to and how a value is stored.
  void Keep(TKernelInfo code, std::function<void(intptr_t)> store) { kept_.push_back({code, std::move(store)}); }
  template <class T>
  void KeepInt(TKernelInfo code, T& field) {
    Keep(code, [&field](intptr_t value) { field = static_cast<T>(value); });
  }
  // Switches and styles arrive in the value's first byte.
  template <class T>
  void KeepByte(TKernelInfo code, T& field) {
    Keep(code, [&field](intptr_t value) { field = static_cast<T>(value & 0xFF); });
  }

  // The kernel's font: the value is the address of its QFont; 0 keeps the old copy.
  static void StoreFont(QFont& field, intptr_t value) {
    if (value) field = *reinterpret_cast<const QFont*>(value);
  }
  void KeepFont(QFont& field) {
    Keep(TKernelInfo::Font, [&field](intptr_t value) { StoreFont(field, value); });
  }

  // After the kept values took a change (code) or, on connecting, all of them (AddListener).
  virtual void ValuesChanged(TKernelInfo /*code*/) {}

  bool Ask(TKernelInfo code, intptr_t& value) const { return source_ && source_(code, value); }

private:
  // Registration and removal pass the listener record's address.
  void Tell(TKernelInfo code, intptr_t value) const {
    if (source_) source_(code, value);
  }
  intptr_t ListenerAddress() const { return reinterpret_cast<intptr_t>(&listener_); }

  void KernelChanged(TKernelInfo code, intptr_t value) {
    if (code == TKernelInfo::AddListener) {
      for (const TKeptValue& kept : kept_) {
        intptr_t answer = 0;
        if (Ask(kept.Code, answer)) kept.Store(answer);
      }
    } else {
      for (const TKeptValue& kept : kept_)
        if (kept.Code == code) kept.Store(value);
    }
    ValuesChanged(code);
  }

  struct TKeptValue {
    TKernelInfo Code;
    std::function<void(intptr_t)> Store;
  };

  TCanvas* canvas_ = nullptr;
  TKernelInfoHook source_;
  TKernelListener listener_ = TKernelListener::Of<&TMOXDrawOn::KernelChanged>(this);
  std::vector<TKeptValue> kept_;
};

using TMOXDraw = TMOXDrawOn<TKernelDrawer>;

// Limits a canvas to a rectangle for one drawing step and gives it its old clip back.
class TCanvasClipScope {
public:
  TCanvasClipScope(TCanvas& canvas, const QRect& rect)
      : canvas_(canvas), hadClip_(canvas.HasClip()), clip_(canvas.ClipRegion()) {
    canvas.IntersectClipRect(rect);
  }
  ~TCanvasClipScope() {
    if (hadClip_)
      canvas_.SetClipRegion(clip_);
    else
      canvas_.ClearClip();
  }
  TCanvasClipScope(const TCanvasClipScope&) = delete;
  TCanvasClipScope& operator=(const TCanvasClipScope&) = delete;

private:
  TCanvas& canvas_;
  bool hadClip_;
  QRegion clip_;
};

}  // namespace qm
