// Actions and menu items that record what the shortcut machinery does to them.
#pragma once

#include "ui/ShortCutTargets.h"

namespace qm::test {

class TRecordingAction : public TShortCutAction {
public:
  explicit TRecordingAction(bool runs = true) : runs_(runs) {}
  TShortCut ShortCut() const override { return shortCut_; }
  void SetShortCut(TShortCut shortCut) override {
    shortCut_ = shortCut;
    ++shortCutsSet;
  }
  bool Execute() override {
    ++executions;
    return runs_;
  }

  int executions = 0;
  int shortCutsSet = 0;

private:
  bool runs_;
  TShortCut shortCut_ = 0xFFFF;
};

class TRecordingMenuItem : public TShortCutMenuItem {
public:
  TShortCut ShortCut() const override { return shortCut_; }
  void SetShortCut(TShortCut shortCut) override { shortCut_ = shortCut; }
  void Click() override { ++clicks; }

  int clicks = 0;

private:
  TShortCut shortCut_ = 0;
};

}  // namespace qm::test
