// The hint that shows a variable's value during a break: the variable's name on a header band,
// then the picture of the value's kind and the value. The hint machinery hands it a placeholder
// text; what it shows is set beforehand with SetVarHint.
#pragma once

#include <string>

#include "debug/session/VarCache.h"
#include "platform/gui/HintWindow.h"
#include "ui/SysHintWindow.h"

namespace qm {

// The name and value the next variable hint shows.
void SetVarHint(std::u16string header, const TVarCacheItem& item);

class TVarHintWindow : public TSysHintWindow {
public:
  QRect CalcHintRect(int maxWidth, const QString& hint) override;

protected:
  void PaintHint(QPainter& painter) override;
};

class TFadeVarHintWindow : public TVarHintWindow {
public:
  TFadeVarHintWindow() { FadeEnabled = true; }
};

// The class variable hints show in: the fading one while hints animate, else the plain one.
THintWindowClass VarHintWindowClass();
THintWindowClass PlainVarHintWindowClass();
THintWindowClass FadeVarHintWindowClass();

}  // namespace qm
