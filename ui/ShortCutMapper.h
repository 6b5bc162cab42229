// Pushes a shortcut map onto the commands of a program: each target is registered with a command
// code and receives the shortcuts the map binds to that code. Actions get their ShortCut set;
// any other target is served through OnShortCut.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/Action.h"
#include "platform/gui/KeyCodes.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/Object.h"
#include "ui/ShortCutData.h"

namespace qm {

using TShortCutMapEvent = TMethod<void(TObject* target, int32_t code, TShortCut shortCut)>;

class TShortCutMapper : public TObject {
public:
  TShortCutMapper();
  ~TShortCutMapper() override;
  // Deleted so that the free notifications of the actions reach one mapper.
  TShortCutMapper(const TShortCutMapper&) = delete;
  TShortCutMapper& operator=(const TShortCutMapper&) = delete;

  // An action that is destroyed leaves the mapper.
  void AddAction(TCustomAction* action, int32_t code);
  // Any object, or nullptr; it is only handed to OnShortCut.
  void AddTarget(TObject* target, int32_t code);
  int32_t TargetCount() const { return static_cast<int32_t>(targets_.size()); }

  // Every action gets ShortCut 0; every other target is told 0.
  void ClearShortCuts();
  // For every pair of the map in order, every target of its code in order gets the shortcut, so
  // the last shortcut of a code in the map stays on an action. Nothing is cleared first.
  void Apply(const TShortCutData& data);

  TShortCutMapEvent OnShortCut;

private:
  enum class TTargetKind { Callback, Action };
  struct TTarget {
    TTargetKind Kind;
    TObject* Object;
    int32_t Code;
  };
  class TActionWatch;

  void Give(const TTarget& target, TShortCut shortCut);
  void ActionDestroyed(TComponent* action);

  std::vector<TTarget> targets_;
  std::unique_ptr<TActionWatch> watch_;
};

}  // namespace qm
