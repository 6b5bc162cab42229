// The editor status bar: its panels, their sizes and what they show.
#include "ui/EditorStatusBar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QProgressBar>
#include <qdrawutil.h>

#include <algorithm>

#include "platform/gui/ActionLink.h"
#include "ui/DelimitedText.h"

namespace qm {

namespace {

// The panels without the progress panel: three states, two positions and the text.
constexpr int32_t kPanelCount = 6;
// The state panels come first, so a panel number below this also indexes stateTexts_ and
// stateIndex_, and equals its TStatePanel value.
constexpr int32_t kStatePanelCount = 3;
// Between two panels, and above them.
constexpr int32_t kPanelGap = 2;
constexpr int32_t kTopBorder = 2;
constexpr int32_t kBottomBorder = 1;
// Room around a panel's text for its sunken border.
constexpr int32_t kPanelPadding = 8;
constexpr int32_t kTextInset = 2;
constexpr int32_t kHeightPadding = 6;
constexpr char kStateDelimiter = '|';

int32_t TextWidth(const QFontMetrics& metrics, const std::string& text) {
  return metrics.horizontalAdvance(QString::fromStdString(text));
}

}  // namespace

// The bar as a client of its action: on screen while it is visible; it takes nothing from the
// action, which only keeps the panels current in its update.
class TEditorStatusBar::TLink : public TActionLink {
public:
  // The bar owns its link, so the reference stays good for as long as the link exists.
  explicit TLink(const TEditorStatusBar& bar) : bar_(bar) {}
  void ActionChanged() override {}
  bool ClientShowing() const override { return bar_.isVisible(); }

private:
  const TEditorStatusBar& bar_;
};

// Starts with six panels of width 0. The state lists are still empty here, so measuring gives
// those panels only their padding until a host sets texts.
TEditorStatusBar::TEditorStatusBar(QWidget* parent)
    : QWidget(parent),
      progressBar_(std::make_unique<TInnerProgressBar>(*this)),
      progressControl_(new QProgressBar(this)),
      link_(std::make_unique<TLink>(*this)),
      panels_(kPanelCount) {
  // Qt no longer clears the background before painting, so paintEvent has to fill the whole bar
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  progressControl_->hide();
  progressControl_->setRange(0, 100);
  progressControl_->setValue(0);
  progressControl_->setTextVisible(false);
  UpdateHeight();
  MeasurePanels();
}

// Defined here because destroying link_ needs the complete TLink, which the header only declares.
TEditorStatusBar::~TEditorStatusBar() = default;

int32_t TEditorStatusBar::StateIndex(TStatePanel panel) const { return stateIndex_[static_cast<size_t>(panel)]; }

// The panel is already wide enough for its widest item, so a new index needs a repaint of that
// panel but no measuring. An index outside the list is kept and takes effect once a longer list
// reaches it.
void TEditorStatusBar::SetStateIndex(TStatePanel panel, int32_t index) {
  const auto at = static_cast<size_t>(panel);
  if (stateIndex_[at] == index) return;
  stateIndex_[at] = index;
  RefreshStateText(static_cast<int32_t>(at));
  RedrawPanel(static_cast<int32_t>(at));
}

std::string TEditorStatusBar::StateTexts(TStatePanel panel) const {
  const std::vector<std::string>& texts = stateTexts_[static_cast<size_t>(panel)];
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += kStateDelimiter;
    joined += texts[i];
  }
  return joined;
}

// The index is kept, so the new list's item at that place is shown. A new width shifts every panel
// to the right, hence the repaint of the whole bar.
void TEditorStatusBar::SetStateTexts(TStatePanel panel, std::string_view texts) {
  const auto at = static_cast<size_t>(panel);
  stateTexts_[at] = SplitDelimitedText(texts, kStateDelimiter);
  RefreshStateText(static_cast<int32_t>(at));
  MeasurePanel(static_cast<int32_t>(at));
  update();
}

void TEditorStatusBar::RefreshStateText(int32_t panel) {
  const std::vector<std::string>& texts = stateTexts_[static_cast<size_t>(panel)];
  const int32_t index = stateIndex_[static_cast<size_t>(panel)];
  const bool inList = index >= 0 && index < static_cast<int32_t>(texts.size());
  panels_[static_cast<size_t>(panel)].Text = inList ? texts[static_cast<size_t>(index)] : std::string();
}

void TEditorStatusBar::SetIndexDigitLength(int32_t digits) { SetDigitLength(indexFormat_, digits); }

void TEditorStatusBar::SetOffsetDigitLength(int32_t digits) { SetDigitLength(offsetFormat_, digits); }

void TEditorStatusBar::SetDigitLength(TPositionFormat& format, int32_t digits) {
  // Compares the digits the new format reports, not those asked for, so a request that ends in the
  // same count costs no measuring.
  const TPositionFormat changed(digits, format.Colon());
  if (changed.Digits() == format.Digits()) return;
  format = changed;
  // Measuring the first position panel sizes the second as well.
  MeasurePanel(kFirstPositionPanel);
  update();
}

void TEditorStatusBar::SetCaretInfo(bool showFirst, bool showSecond, int32_t firstIndex, int32_t firstOffset,
                                    int32_t secondIndex, int32_t secondOffset) {
  // The values lie in pairs, index then offset; DrawPositionPanel reads the second panel's pair at
  // 2 and 3.
  const std::array<bool, 2> show{showFirst, showSecond};
  const std::array<int32_t, 4> values{firstIndex, firstOffset, secondIndex, secondOffset};
  if (show == showPosition_ && values == positionValues_) return;
  showPosition_ = show;
  positionValues_ = values;
  RedrawPanel(kFirstPositionPanel);
  RedrawPanel(kSecondPositionPanel);
}

void TEditorStatusBar::SetText(std::string text) {
  text_ = std::move(text);
  // The text panel is one further right while the progress panel is in.
  RedrawPanel(TextPanel());
}

void TEditorStatusBar::SetAutoHeight(bool autoHeight) {
  autoHeight_ = autoHeight;
  // Switching it off leaves the bar at the height it has.
  if (autoHeight_) UpdateHeight();
}

TBasicAction* TEditorStatusBar::Action() const { return link_->Action(); }

void TEditorStatusBar::SetAction(TBasicAction* action) { link_->SetAction(action); }

int32_t TEditorStatusBar::PanelWidth(int32_t panel) const {
  if (panel < 0 || panel >= PanelCount()) return 0;
  return panels_[static_cast<size_t>(panel)].Width;
}

// With widths 50 and 40, panel 0 covers 0 to 50 and panel 1 covers 52 to 90, so the gap comes out
// of panel 1, which is 38 wide. A bar too narrow for its panels gives the text panel width 0, not
// a negative one.
QRect TEditorStatusBar::PanelRect(int32_t panel) const {
  if (panel < 0 || panel >= PanelCount()) return {};
  // Each panel ends where its width says; from the second on, its start gives up a gap.
  int32_t previousEdge = 0;
  for (int32_t i = 0; i < panel; ++i) previousEdge += panels_[static_cast<size_t>(i)].Width;
  const int32_t left = panel == 0 ? 0 : previousEdge + kPanelGap;
  const int32_t right = panel == TextPanel() ? width() : previousEdge + PanelWidth(panel);
  return {left, kTopBorder, std::max(0, right - left), std::max(0, height() - kTopBorder - kBottomBorder)};
}

std::string TEditorStatusBar::PanelText(int32_t panel) const {
  if (panel < 0 || panel >= kStatePanelCount) return {};
  return panels_[static_cast<size_t>(panel)].Text;
}

QSize TEditorStatusBar::sizeHint() const {
  int32_t widths = 0;
  // MeasurePanel gives the text panel no width, so the sum covers the panels before it.
  for (const TPanel& panel : panels_) widths += panel.Width;
  return {widths, height()};
}

void TEditorStatusBar::UpdateHeight() {
  if (!autoHeight_) return;
  const int32_t textHeight = QFontMetrics(font()).size(Qt::TextSingleLine, QStringLiteral("0")).height();
  if (textHeight <= 0) return;
  // A text height of 16 makes the bar 22 high. sizeHint reports the current height, so the resize
  // has to come before layouts are told to ask again.
  resize(width(), textHeight + kHeightPadding);
  updateGeometry();
}

void TEditorStatusBar::MeasurePanels() {
  // Stops at the first position panel, which sets the second one's width too.
  for (int32_t panel = 0; panel <= kFirstPositionPanel; ++panel) MeasurePanel(panel);
}

// A state panel gets its widest text plus padding: 42 becomes 50, and an empty list leaves 8. Both
// position panels get one width, so they stay equal whatever they show. Other panel numbers change
// no width.
void TEditorStatusBar::MeasurePanel(int32_t panel) {
  const QFontMetrics metrics(font());
  if (panel < kStatePanelCount) {
    int32_t widest = 0;
    for (const std::string& text : stateTexts_[static_cast<size_t>(panel)])
      widest = std::max(widest, TextWidth(metrics, text));
    panels_[static_cast<size_t>(panel)].Width = widest + kPanelPadding;
  } else if (panel == kFirstPositionPanel || panel == kSecondPositionPanel) {
    // Kept apart from the total because DrawPositionPanel splits the panel at this width.
    indexPartWidth_ = TextWidth(metrics, indexFormat_.WidestText());
    const int32_t width = indexPartWidth_ + TextWidth(metrics, offsetFormat_.WidestText()) + kPanelPadding;
    panels_[kFirstPositionPanel].Width = width;
    panels_[kSecondPositionPanel].Width = width;
  }
  // The progress panel starts where the panels before it end, so its control has to follow any
  // change of their widths.
  PlaceProgressBar();
}

void TEditorStatusBar::PlaceProgressBar() {
  if (!progressBar_->Visible()) return;
  // Styles draw the control's own frame, so it keeps clear of the panel's border.
  progressControl_->setGeometry(PanelRect(kProgressPanel).adjusted(1, 1, -1, -1));
}

// A number that names no panel gives an empty rectangle, and nothing is repainted.
void TEditorStatusBar::RedrawPanel(int32_t panel) { update(PanelRect(panel)); }

// The text panel moves from 5 to 6, and TextPanel follows through the panel count. progressBar_
// must already report itself visible, or PlaceProgressBar returns early and the control is shown
// with its old geometry.
void TEditorStatusBar::InsertProgressPanel() {
  panels_.insert(panels_.begin() + kProgressPanel, TPanel{progressBar_->Width(), {}});
  PlaceProgressBar();
  progressControl_->show();
  update();
}

// Must be paired with an earlier InsertProgressPanel: without one, index 5 is the text panel, and
// that would be erased.
void TEditorStatusBar::RemoveProgressPanel() {
  panels_.erase(panels_.begin() + kProgressPanel);
  progressControl_->hide();
  update();
}

// Valid only while the progress panel is in, as index 5 is otherwise the text panel.
void TEditorStatusBar::ResizeProgressPanel() {
  panels_[kProgressPanel].Width = progressBar_->Width();
  PlaceProgressBar();
  update();
}

void TEditorStatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The control is as high as its panel, which follows the bar's height.
  PlaceProgressBar();
}

void TEditorStatusBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A font of its own or the desktop's, and a change of the desktop's style, change sizes.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // Height and widths both come from the font's metrics, so all of them are taken anew.
    UpdateHeight();
    MeasurePanels();
    update();
  }
}

void TEditorStatusBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().windowText().color());
  for (int32_t panel = 0; panel < PanelCount(); ++panel) {
    const QRect area = PanelRect(panel);
    if (area.isEmpty()) continue;
    qDrawShadePanel(&painter, area, palette(), true, 1);
    // The progress panel matches no branch and gets only its border; the child control on top
    // draws the rest.
    if (panel < kStatePanelCount) {
      DrawStatePanel(painter, panel);
    } else if (panel == kFirstPositionPanel || panel == kSecondPositionPanel) {
      DrawPositionPanel(painter, panel);
    } else if (panel == TextPanel()) {
      DrawTextPanel(painter);
    }
  }
}

void TEditorStatusBar::DrawStatePanel(QPainter& painter, int32_t panel) const {
  const QRect area = PanelRect(panel).adjusted(kTextInset, 0, -kTextInset, 0);
  painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                   QString::fromStdString(panels_[static_cast<size_t>(panel)].Text));
}

void TEditorStatusBar::DrawPositionPanel(QPainter& painter, int32_t panel) const {
  // 0 or 1: picks the flag in showPosition_ and the pair in positionValues_.
  const auto second = static_cast<size_t>(panel - kFirstPositionPanel);
  if (!showPosition_[second]) return;
  const QRect area = PanelRect(panel);
  const QRect indexBox(area.left() + kTextInset, area.top(), indexPartWidth_, area.height());
  // QRect::right is the last column inside, so adding 1 makes the boxes adjoin without overlap: an
  // index box from 2, 30 wide, ends at 31, and the offset starts at 32.
  const QRect offsetBox(QPoint(indexBox.right() + 1, area.top()), QPoint(area.right() - kTextInset, area.bottom()));
  const int flags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
  painter.save();
  // Both parts are right-aligned, so a number too wide for its box would run out to the left; the
  // clip keeps it off its neighbour.
  painter.setClipRect(indexBox);
  painter.drawText(indexBox, flags, QString::fromStdString(indexFormat_.Format(positionValues_[second * 2])));
  painter.setClipRect(offsetBox);
  painter.drawText(offsetBox, flags, QString::fromStdString(offsetFormat_.Format(positionValues_[second * 2 + 1])));
  // Lifts the clip, which would otherwise hide the panels painted next.
  painter.restore();
}

void TEditorStatusBar::DrawTextPanel(QPainter& painter) const {
  if (text_.empty()) return;
  const QRect area = PanelRect(TextPanel()).adjusted(kTextInset, 0, -kTextInset, 0);
  // A text too long for the panel is cut at its end and marked with an ellipsis; text_ itself
  // stays whole, so a wider bar shows more of it.
  const QString shown = painter.fontMetrics().elidedText(QString::fromStdString(text_), Qt::ElideRight, area.width());
  painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

}  // namespace qm
