// The caret of one pane: its shape, position and nested visibility, drawn either as the
// window's own blinking caret or by inverting its rectangle in the window's pixels.
#pragma once

#include <cstdint>

#include "editor/control/CaretHost.h"

namespace qm {

enum class TCaretStyle : uint8_t { Insert = 0, Overwrite = 1, Thin = 2 };

struct TCaretShape {
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

class TCaretControler {
public:
  // blinkTime: the desktop's blink time when the caret is made; the window's caret blinks so
  // while this caret is attached.
  explicit TCaretControler(uint32_t blinkTime);
  virtual ~TCaretControler();
  // Deleted because the host's caret belongs to one controller at a time.
  TCaretControler(const TCaretControler&) = delete;
  TCaretControler& operator=(const TCaretControler&) = delete;

  // Takes the host's caret; nothing when attached already. The host must outlive the
  // attachment.
  void Attach(TCaretHost& host);
  void Detach();
  bool Attached() const { return host_ != nullptr; }

  // Nested: the caret is visible while the show count is above 0.
  void Show();
  void Hide();
  int32_t ShowCount() const { return showCount_; }
  bool Visible() const { return showCount_ > 0 && host_ != nullptr; }

  // The shape's offsets are added to the point: X and Y give the caret's corner.
  void SetPos(int32_t x, int32_t y);
  int32_t X() const { return x_ + Shape().OffsetX; }
  int32_t Y() const { return y_ + Shape().OffsetY; }

  void SetStyle(TCaretStyle style);
  void SetLineHeight(int32_t value);
  void SetCharWidth(int32_t value);
  void SetTopMargin(int32_t value);
  void SetBottomMargin(int32_t value);
  void SetUseSystemCaret(bool value);
  TCaretStyle Style() const { return style_; }
  int32_t LineHeight() const { return lineHeight_; }
  int32_t CharWidth() const { return charWidth_; }
  int32_t TopMargin() const { return topMargin_; }
  int32_t BottomMargin() const { return bottomMargin_; }
  bool UseSystemCaret() const { return useSystemCaret_; }
  uint32_t BlinkTime() const { return blinkTime_; }
  // The window's caret takes the new time at once while this caret is attached.
  void SetBlinkTime(uint32_t blinkTime);
  int32_t Width() const { return Shape().Width; }
  int32_t Height() const { return Shape().Height; }
  TCaretShape Shape() const { return GetCaretShape(); }

protected:
  virtual TCaretShape GetCaretShape() const = 0;
  virtual void FreeCaretShape() {}

private:
  void CreateShape();
  void FreeShape();
  // Draws or takes away the caret on the host without touching the show count.
  void Draw();
  void Erase();
  void Invert();
  // A shape change of a visible caret: taken away in the old shape, drawn in the new one.
  template <class Change>
  void Reshape(Change&& change);
  template <class Value>
  void SetShapeValue(Value& field, Value value);

  TCaretHost* host_ = nullptr;
  bool useSystemCaret_ = true;
  TCaretStyle style_ = TCaretStyle::Insert;
  int32_t lineHeight_ = 0;
  int32_t charWidth_ = 0;
  int32_t topMargin_ = 0;
  int32_t bottomMargin_ = 0;
  uint32_t blinkTime_;
  uint32_t savedBlinkTime_ = 0;
  // The shape the host's caret was made with, while attached.
  TCaretShape made_;
  // The point as given, without the shape's offsets.
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t showCount_ = 0;
  TCaretPoint saved_;
};

// The caret of the editor's panes: a solid bar whose size follows the style.
class TCaretControlerStd : public TCaretControler {
public:
  using TCaretControler::TCaretControler;
  ~TCaretControlerStd() override;

protected:
  TCaretShape GetCaretShape() const override;
};

}  // namespace qm
