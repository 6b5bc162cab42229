// A container whose face is a rectangle with a soft drop shadow; its children sit on the face.
#pragma once

#include <cstdint>

#include <QWidget>

#include "platform/gui/Color.h"

namespace qm {

class TShadowPanel : public QWidget {
public:
  explicit TShadowPanel(QWidget* parent = nullptr);

  // The face.
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // Around the face and the shadow.
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor color);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor color);
  // The shadow's offset; negative values put it left of or above the face.
  int32_t HorzOffset() const { return horzOffset_; }
  void SetHorzOffset(int32_t offset);
  int32_t VertOffset() const { return vertOffset_; }
  void SetVertOffset(int32_t offset);
  // The rings of the shadow's soft edge; taken as at least 1.
  int32_t Shade() const { return shade_; }
  void SetShade(int32_t shade);

  // The face: the client rectangle less the offsets, on the side away from the shadow.
  QRect FaceRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void Realign();

  TColor color_ = RGB(255, 255, 255);
  TColor backColor_ = clBtnFace;
  TColor shadowColor_ = cl3DDkShadow;
  int32_t horzOffset_ = 8;
  int32_t vertOffset_ = 8;
  int32_t shade_ = 5;
};

}  // namespace qm
