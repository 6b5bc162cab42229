// The status line at the bottom of the IDE's main window: the character code, the input state
// and the selection state, two text positions (the caret, or a selection's start and end), and
// a free text; while a long operation runs, a progress bar in a panel of its own before the
// text. Its hosts set the values; the bar knows nothing of editors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QRect>
#include <QWidget>

#include "ui/InnerProgressBar.h"
#include "ui/PositionFormat.h"

class QPainter;
class QProgressBar;

namespace qm {

class TBasicAction;

// The three panels that show one of a list of texts.
enum class TStatePanel : uint8_t { CharCode = 0, InputState = 1, SelectState = 2 };

class TEditorStatusBar : public QWidget {
public:
  // Panels 0 to 2 are the state panels, 3 and 4 the positions; the text panel is 5, or 6
  // while the progress panel is 5.
  static constexpr int32_t kFirstPositionPanel = 3;
  static constexpr int32_t kSecondPositionPanel = 4;
  static constexpr int32_t kProgressPanel = 5;
  static constexpr int32_t kDefaultDigitLength = 4;

  explicit TEditorStatusBar(QWidget* parent = nullptr);
  ~TEditorStatusBar() override;

  // The text shown of a state panel's list; -1, or any index outside the list, shows nothing.
  int32_t StateIndex(TStatePanel panel) const;
  void SetStateIndex(TStatePanel panel, int32_t index);
  // The list as one text, its items separated by "|" (an item may be double-quoted; outside
  // quotes a blank ends an item too). Setting it sizes the panel for its widest item.
  std::string StateTexts(TStatePanel panel) const;
  void SetStateTexts(TStatePanel panel, std::string_view texts);

  int32_t CharCodeIndex() const { return StateIndex(TStatePanel::CharCode); }
  void SetCharCodeIndex(int32_t index) { SetStateIndex(TStatePanel::CharCode, index); }
  std::string CharCodeTexts() const { return StateTexts(TStatePanel::CharCode); }
  void SetCharCodeTexts(std::string_view texts) { SetStateTexts(TStatePanel::CharCode, texts); }
  int32_t InputStateIndex() const { return StateIndex(TStatePanel::InputState); }
  void SetInputStateIndex(int32_t index) { SetStateIndex(TStatePanel::InputState, index); }
  std::string InputStateTexts() const { return StateTexts(TStatePanel::InputState); }
  void SetInputStateTexts(std::string_view texts) { SetStateTexts(TStatePanel::InputState, texts); }
  int32_t SelectStateIndex() const { return StateIndex(TStatePanel::SelectState); }
  void SetSelectStateIndex(int32_t index) { SetStateIndex(TStatePanel::SelectState, index); }
  std::string SelectStateTexts() const { return StateTexts(TStatePanel::SelectState); }
  void SetSelectStateTexts(std::string_view texts) { SetStateTexts(TStatePanel::SelectState, texts); }

  // The digits a position's index part and offset part are sized for, 0 to 18; a number with
  // more digits is still shown whole.
  int32_t IndexDigitLength() const { return indexFormat_.Digits(); }
  void SetIndexDigitLength(int32_t digits);
  int32_t OffsetDigitLength() const { return offsetFormat_.Digits(); }
  void SetOffsetDigitLength(int32_t digits);

  // The first position panel shows the caret or a selection's start when showFirst is set, the
  // second a selection's end when showSecond is; a panel not shown stays empty. Repaints only
  // when something changed, as it comes with every caret move.
  void SetCaretInfo(bool showFirst, bool showSecond, int32_t firstIndex, int32_t firstOffset,
                    int32_t secondIndex, int32_t secondOffset);

  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  // The height follows the font: the height of a line of text plus 6.
  bool AutoHeight() const { return autoHeight_; }
  void SetAutoHeight(bool autoHeight);

  TInnerProgressBar& ProgressBar() { return *progressBar_; }
  const TInnerProgressBar& ProgressBar() const { return *progressBar_; }
  QProgressBar* ProgressControl() const { return progressControl_; }

  // An action whose update runs in the idle pass while the bar is on screen (the host keeps the
  // state panels current in it); null for none.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* action);

  int32_t PanelCount() const { return static_cast<int32_t>(panels_.size()); }
  int32_t TextPanel() const { return PanelCount() - 1; }
  // The width a panel was given; the text panel takes whatever is left of the bar.
  int32_t PanelWidth(int32_t panel) const;
  // Where the panel is on the bar, its sunken border included; empty for no such panel.
  QRect PanelRect(int32_t panel) const;
  // What a state panel shows; empty for the other panels, which draw themselves.
  std::string PanelText(int32_t panel) const;
  // The width of a position's index part, within which it is right-aligned.
  int32_t IndexPartWidth() const { return indexPartWidth_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  friend class TInnerProgressBar;
  struct TPanel {
    int32_t Width = 0;
    std::string Text;
  };
  class TLink;

  void UpdateHeight();
  void MeasurePanels();
  void MeasurePanel(int32_t panel);
  void PlaceProgressBar();
  void RedrawPanel(int32_t panel);
  void InsertProgressPanel();
  void RemoveProgressPanel();
  void ResizeProgressPanel();
  void RefreshStateText(int32_t panel);
  void SetDigitLength(TPositionFormat& format, int32_t digits);
  void DrawStatePanel(QPainter& painter, int32_t panel) const;
  void DrawPositionPanel(QPainter& painter, int32_t panel) const;
  void DrawTextPanel(QPainter& painter) const;

  std::unique_ptr<TInnerProgressBar> progressBar_;
  QProgressBar* progressControl_;  // a child of the bar
  std::unique_ptr<TLink> link_;
  std::vector<TPanel> panels_;
  std::array<int32_t, 3> stateIndex_{-1, -1, -1};
  std::array<std::vector<std::string>, 3> stateTexts_;
  TPositionFormat indexFormat_{kDefaultDigitLength, true};
  TPositionFormat offsetFormat_{kDefaultDigitLength, false};
  int32_t indexPartWidth_ = 0;
  std::array<bool, 2> showPosition_{false, false};
  std::array<int32_t, 4> positionValues_{0, 0, 0, 0};
  std::string text_;
  bool autoHeight_ = true;
};

}  // namespace qm
