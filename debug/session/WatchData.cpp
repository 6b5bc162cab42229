/*
 * Holds the state of one evaluated expression and turns the module's raw bytes into display text.
 * SetValues fixes the expression and drops everything derived from the old one; ExpressionBytes
 * then encodes it on demand, and SetResult stores an answer, decodes it if it is new and signals
 * its arrival. The kind is derived from style and expression together, so it is renewed only in
 * SetValues.
 */
#include "debug/session/WatchData.h"

#include "debug/session/WatchTextCodes.h"

namespace qm {

TWatchStyle WatchKindOf(TWatchStyle style, std::u16string_view expression) {
  // An explicit style wins over the sigil: "@a" shown as Scalar stays Scalar, while " @a" in the
  // default style becomes Array.
  if (style != TWatchStyle::Default) return style;
  const size_t first = expression.find_first_not_of(u" \t\r\n");
  if (first == std::u16string_view::npos) return style;
  if (expression[first] == u'@') return TWatchStyle::Array;
  if (expression[first] == u'%') return TWatchStyle::Hash;
  return style;
}

int32_t WatchKindCode(TWatchStyle kind) {
  switch (kind) {
    case TWatchStyle::Array: return 1;
    case TWatchStyle::Hash: return 2;
    default: return 0;
  }
}

void TWatchData::SetValues(std::u16string expression, TCharCode resultCharCode, TCharCode charCode,
                           TWatchStyle style) {
  expression_ = std::move(expression);
  resultCharCode_ = resultCharCode;
  charCode_ = charCode;
  style_ = style;
  kind_ = WatchKindOf(style, expression_);
  // The cached bytes belong to the old expression; without this the next send would repeat it.
  bytesValid_ = false;
  ClearResult();
}

const std::string& TWatchData::ExpressionBytes(TCharCode defaultCode) {
  // An expression with its own code ignores defaultCode, so a change of the executed file's code
  // re-encodes only those left at ccUnknown.
  const TCharCode used = charCode_ != TCharCode::ccUnknown ? charCode_ : defaultCode;
  if (!bytesValid_ || used != bytesCode_) {
    bytes_ = EncodeWatchText(expression_, used);
    bytesCode_ = used;
    bytesValid_ = true;
  }
  return bytes_;
}

bool TWatchData::SetResult(TWatchResultState state, std::string_view value) {
  const TWatchResultState oldState = state_;
  // The old bytes are moved out for the comparison below, so every case has to give rawResult_ a
  // new value.
  const std::string oldRaw = std::move(rawResult_);
  switch (state) {
    case TWatchResultState::Scalar: {
      const TScalarValue scalar = SplitScalarValue(value);
      // The split can replace the state as well as strip the text, so the comparison uses state_,
      // not the state passed in.
      state_ = scalar.state;
      rawResult_ = std::string(scalar.text);
      break;
    }
    case TWatchResultState::Array:
    case TWatchResultState::Hash:
      state_ = state;
      rawResult_ = std::string(value);
      break;
    case TWatchResultState::NotAvailable:
      // Why, when the module said so.
      state_ = state;
      rawResult_ = std::string(value);
      break;
    default:
      state_ = state;
      rawResult_.clear();
      break;
  }
  const bool changed = state_ != oldState || rawResult_ != oldRaw;
  if (changed) DecodeDisplay();
  // Called for an unchanged result too, since a waiter needs the arrival and not the difference.
  ResultArrived();
  return changed;
}

void TWatchData::ClearResult() {
  state_ = TWatchResultState::None;
  rawResult_.clear();
  displayText_.clear();
  resultLines_.clear();
  changed_ = false;
}

void TWatchData::DecodeDisplay() {
  resultLines_.clear();
  displayText_.clear();
  switch (state_) {
    case TWatchResultState::Scalar:
    case TWatchResultState::NotAvailable: displayText_ = DecodeWatchText(rawResult_, resultCharCode_); break;
    case TWatchResultState::Array:
    case TWatchResultState::Hash: {
      const std::vector<std::string_view> items = CutValueItems(rawResult_);
      TCharCode code = resultCharCode_;
      if (code == TCharCode::ccUnknown) {
        std::string joined;
        // The code is detected once over all items together, so that short items cannot each be
        // taken for a different code. The length prefixes are left out of the sample.
        for (const std::string_view item : items) joined += item;
        code = DetectWatchTextCode(joined);
      }
      for (const std::string_view item : items) resultLines_.push_back(DecodeWatchText(item, code));
      break;
    }
    default: break;
  }
}

}  // namespace qm
