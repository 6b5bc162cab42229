// The property list's in-place editor: layout by style, painting of the name part, and the
// routing of keys, wheel turns and name-part presses to the list.
#include "ui/CustomPropEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/Cursors.h"
#include "platform/gui/KeyCodes.h"
#include "ui/ListGuard.h"
#include "ui/NBComboBox.h"
#include "ui/ROComboBox.h"
#include "ui/ReferButton.h"
#include "ui/StackListBox.h"
#include "ui/UnknownListBox.h"
#include "ui/WheelStep.h"

namespace qm {

namespace {

// A null or non-widget object casts to null and gives false, so a focus that left the application
// counts as outside. The outer widget is compared by itself because isAncestorOf does not count a
// widget as its own ancestor.
bool IsWithin(const QWidget* outer, const QObject* object) {
  const QWidget* widget = qobject_cast<const QWidget*>(object);
  return widget && (widget == outer || outer->isAncestorOf(widget));
}

}  // namespace

TCustomPropEdit::TCustomPropEdit(TUnknownListBox& list, QWidget* parent)
    : QWidget(parent), list_(list), edit_(new QLineEdit(this)), button_(new TReferButton(this)),
      holder_(new TNBComboBox(this)) {
  // Qt no longer clears the background before a paint, so paintEvent has to fill the frame, the
  // name part and the value part itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves arrive only while a button is held, and the split cursor would not
  // show on a mere hover.
  setMouseTracking(true);
  edit_->setFrame(false);
  // Neither inner control is a tab stop: the list hands the focus on to them.
  edit_->setFocusPolicy(Qt::ClickFocus);
  ComboBox()->setFocusPolicy(Qt::ClickFocus);
  button_->hide();
  holder_->hide();
  // The combo box's edit part is an object of its own and needs its own filter. OwnsInput tests
  // for these same three, so the two lists must stay in step.
  for (QObject* input : {static_cast<QObject*>(edit_), static_cast<QObject*>(ComboBox()),
                         static_cast<QObject*>(ComboBox()->lineEdit())})
    input->installEventFilter(this);
  // textChanged also fires when the program sets the text, so TextEdited relies on the loading
  // flag to tell a refill from typing.
  connect(edit_, &QLineEdit::textChanged, this, [this] { TextEdited(); });
  connect(ComboBox(), &QComboBox::editTextChanged, this, [this] { TextEdited(); });
  button_->OnClick = [this] { Refer(); };
  setFocusProxy(edit_);
  LayOut();
}

TCustomPropEdit::~TCustomPropEdit() = default;

TROComboBox* TCustomPropEdit::ComboBox() const { return holder_->ComboBox(); }

QWidget* TCustomPropEdit::FocusTarget() const {
  return editStyle_ == TPropEditStyle::DropDown ? static_cast<QWidget*>(ComboBox()) : edit_;
}

QRect TCustomPropEdit::ClientRect() const { return rect().adjusted(kFrame, kFrame, -kFrame, -kFrame); }

void TCustomPropEdit::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void TCustomPropEdit::SetNameWidth(int32_t width) {
  if (width == nameWidth_) return;
  nameWidth_ = width;
  LayOut();
  update();
}

// The control's text is not carried over to the new style, so a caller sets the style first and
// the text after it.
void TCustomPropEdit::SetEditStyle(TPropEditStyle style) {
  if (style == editStyle_) return;
  // Read before anything is hidden. Only an editor that already holds the focus moves it to the
  // new control; otherwise a style change would take the focus from some other widget.
  const QWidget* focus = QApplication::focusWidget();
  const bool focused = focus && isAncestorOf(focus);
  editStyle_ = style;
  LayOut();
  setFocusProxy(FocusTarget());
  // The new control shows and takes the focus before the old one hides, so that the focus
  // never leaves the editor.
  const bool withEdit = style != TPropEditStyle::DropDown;
  const bool withButton = style == TPropEditStyle::Refer;
  const bool withList = style == TPropEditStyle::DropDown;
  if (withEdit) edit_->show();
  if (withButton) button_->show();
  if (withList) holder_->show();
  // The old control's FocusOut arises here, with the focus already inside the editor, so
  // eventFilter does not report it as a lost focus.
  if (focused) FocusTarget()->setFocus(Qt::OtherFocusReason);
  if (!withEdit) edit_->hide();
  if (!withButton) button_->hide();
  if (!withList) holder_->hide();
  update();
}

void TCustomPropEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  edit_->setReadOnly(value);
  ComboBox()->SetReadOnly(value);
}

// Edit and Refer share one line edit while DropDown has its own text, so the current style decides
// which of the two texts is the value.
std::string TCustomPropEdit::Text() const {
  const QString text = editStyle_ == TPropEditStyle::DropDown ? ComboBox()->currentText() : edit_->text();
  return text.toStdString();
}

void TCustomPropEdit::SetText(const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (editStyle_ == TPropEditStyle::DropDown)
    ComboBox()->setEditText(value);
  else
    edit_->setText(value);
  if (editStyle_ != TPropEditStyle::DropDown) edit_->setCursorPosition(static_cast<int>(value.size()));
}

// The flag is set before the callback, so a handler that asks Modified already gets true.
void TCustomPropEdit::TextEdited() {
  if (loading_) return;
  modified_ = true;
  if (OnChangeText) ListGuard("text change", [&] { OnChangeText(); });
}

void TCustomPropEdit::Refer() {
  if (OnRefer) ListGuard("reference", [&] { OnRefer(); });
}

// Places only the controls of the current style, which is why a change of style must run it as
// well as a change of size or name width.
void TCustomPropEdit::LayOut() {
  const QRect client = ClientRect();
  const int w = std::max(0, client.width()), h = std::max(0, client.height());
  const int n = nameWidth_;
  const QPoint origin = client.topLeft();
  switch (editStyle_) {
    case TPropEditStyle::Edit:
      // Client 200 by 20 with a name width of 80: the edit starts at 81, 1 inside the client and
      // is 119 by 18. The clamps keep a narrow editor from giving negative sizes.
      edit_->setGeometry(QRect(origin + QPoint(n + 1, 1), QSize(std::max(0, w - n - 1), std::max(0, h - 2))));
      break;
    case TPropEditStyle::DropDown:
      holder_->setGeometry(QRect(origin + QPoint(n, 0), QSize(std::max(0, w - n), h)));
      break;
    case TPropEditStyle::Refer: {
      const int b = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
      button_->setGeometry(QRect(origin + QPoint(w - b, 0), QSize(b, h)));
      // With the same client and a button 16 wide, the button starts at 184 and the edit is 200 -
      // 80 - 16 - 1 = 103 wide, ending just where the button begins.
      edit_->setGeometry(QRect(origin + QPoint(n + 1, 1), QSize(std::max(0, w - n - b - 1), std::max(0, h - 2))));
      break;
    }
  }
}

bool TCustomPropEdit::OwnsInput(QObject* object) const {
  return object == edit_ || object == ComboBox() || object == ComboBox()->lineEdit();
}

bool TCustomPropEdit::eventFilter(QObject* watched, QEvent* event) {
  if (!OwnsInput(watched)) return false;
  bool handled = false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // A key reaches the focus widget first; the combo box passes it on to its edit part.
      if (watched != QApplication::focusWidget()) return false;
      ListGuard("keys", [&] {
        handled = RouteKey(watched, static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
      });
      return handled;
    case QEvent::Wheel:
      ListGuard("wheel", [&] { handled = RouteWheel(static_cast<QWheelEvent*>(event)); });
      return handled;
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The combo box's own list, and a move between the editor's controls, keep the edit open.
      if (reason == Qt::PopupFocusReason || IsWithin(this, QApplication::focusWidget())) return false;
      if (OnFocusLost) ListGuard("commit", [&] { OnFocusLost(reason); });
      // Not swallowed, since the control still has its own work to do on losing the focus.
      return false;
    }
    default: return false;
  }
}

// True keeps the key from the control. The list sees the key first and may clear it to 0 to claim
// it, so vk keeps the original for comparison.
bool TCustomPropEdit::RouteKey(QObject* watched, QKeyEvent* event, bool press) {
  const bool inList = watched != edit_;
  // While the drop-down list is open, the arrows and Enter belong to it and must not move the row
  // beneath.
  if (inList && ComboBox()->DroppedDown()) return false;
  const TVirtualKey vk = VirtualKeyOf(*event);
  // Other flags, such as the keypad one, are masked out; they would defeat the exact comparisons
  // below.
  const Qt::KeyboardModifiers shift = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  TVirtualKey key = vk;
  if (!press) {
    if (key != 0) list_.KeyUp(key, shift);
    return vk != 0 && key == 0;
  }
  if (key != 0) list_.KeyDown(key, shift);
  if (vk != 0 && key == 0) return true;
  // The list moved its row on these; the edit must not move its caret as well.
  if (shift == Qt::NoModifier && (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN)) return true;
  if (!inList && shift == Qt::AltModifier && key == VK_DOWN && editStyle_ == TPropEditStyle::Refer) {
    Refer();
    return true;
  }
  const QString text = event->text();
  if (!text.isEmpty()) {
    // Only the first UTF-16 unit is offered to the list. The control later gets the original
    // event, so a changed character has no effect here unless it is 0 or Enter.
    char16_t typed = text.at(0).unicode();
    list_.KeyPress(typed);
    // Enter has done its work in the list: the row stays and nothing else sees it.
    if (typed == 0 || typed == u'\r') return true;
  }
  return false;
}

bool TCustomPropEdit::RouteWheel(QWheelEvent* event) {
  if (ComboBox()->DroppedDown()) return false;
  const Qt::KeyboardModifiers shift = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Small turns add up until they make a step. Were the step 120, three turns of 50 would send one
  // Up and leave 30, and one of -250 would send two Downs and leave -10.
  wheelRest_ += event->angleDelta().y();
  while (wheelRest_ <= -kWheelStep || wheelRest_ >= kWheelStep) {
    const bool down = wheelRest_ < 0;
    wheelRest_ += down ? kWheelStep : -kWheelStep;
    // Set anew for each step, because KeyDown may clear the key it is given.
    TVirtualKey key = down ? VK_DOWN : VK_UP;
    list_.KeyDown(key, shift);
  }
  event->accept();
  return true;
}

// Focus that lands on the editor itself is handed on with its reason, so that typing goes to the
// control in use.
void TCustomPropEdit::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusTarget()->setFocus(event->reason());
}

void TCustomPropEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void TCustomPropEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  canvas.DrawEdge(rect(), EDGE_SUNKEN, BF_RECT);
  const QRect client = ClientRect();
  // A name width beyond the client is cut to it: 300 in a client of 196 paints 196 of name and
  // leaves the value part empty.
  const int n = std::clamp(nameWidth_, 0, std::max(0, client.width()));
  const QRect name(client.left(), client.top(), n, client.height());
  canvas.FillRect(name, list_.Color());
  canvas.FillRect(QRect(client.left() + n, client.top(), client.width() - n, client.height()), clWindow);
  canvas.SetFont(font());
  canvas.SetTextColor(clWindowText);
  DrawCellText(canvas, name, 1, caption_);
}

// Takes only a left press with no other button down, measured from inside the frame. mapTo needs
// the list's client to be an ancestor of the editor, as it is when the list creates it.
void TCustomPropEdit::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint() - ClientRect().topLeft();
  if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton || at.x() < 0 || at.x() >= nameWidth_)
    return;
  // The press belongs to the list, at the same place, so that the split can be dragged here.
  const QPoint inList = mapTo(list_.Client(), event->position().toPoint());
  ListGuard("mouse", [&] { list_.ClientMousePress(inList, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier); });
}

void TCustomPropEdit::mouseMoveEvent(QMouseEvent* event) {
  const int x = event->position().toPoint().x() - ClientRect().left();
  // For a name width of 80, the columns 79 and 80 show the split cursor.
  ApplyCursor(this, x >= nameWidth_ - 1 && x <= nameWidth_ ? crHSplit : crDefault);
}

void TCustomPropEdit::wheelEvent(QWheelEvent* event) {
  ListGuard("wheel", [&] { RouteWheel(event); });
}

}  // namespace qm
