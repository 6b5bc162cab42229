// One breakpoint: a file and line, an enabled flag, a pass count and an optional Perl condition,
// with the hit count of the running session.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/Object.h"

namespace qm {

class TBreakPointList;
class TBPExpression;
struct TBreakPointFile;
struct TBreakPointLine;

class TBreakPoint : public TObject {
public:
  TBreakPoint(const TBreakPoint&) = delete;
  TBreakPoint& operator=(const TBreakPoint&) = delete;
  ~TBreakPoint() override;

  TBreakPointList& Owner() const { return *owner_; }
  const std::string& GetFileName() const;
  int32_t GetLine() const;
  // Empty when the breakpoint has none.
  std::string GetCondition() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // 0: every hit stops. N: every N-th hit of the line stops.
  int32_t PassCount() const { return passCount_; }
  // Also starts the hits again from 0.
  void SetPassCount(int32_t value);
  int32_t HitCount() const { return hitCount_; }
  // The hits and the pass count as the breakpoint window shows them: "2/3", or "0" without a pass count.
  const std::string& PassText() const { return passText_; }

  // An empty text removes the condition.
  void SetCondition(const std::string& text);
  // Moves the breakpoint to another line of its file, as lines are inserted or deleted above it.
  // The running interpreter still knows it at its session line.
  void SetLine(int32_t line);
  // Moves it to line of fileName; while a session runs, the interpreter knows it at sessionLine.
  void MoveTo(const std::string& fileName, int32_t line, int32_t sessionLine);

  // The session copy: whether the running interpreter knows the breakpoint, and at which line.
  bool HasSessionTwin() const { return hasTwin_; }
  int32_t SessionLine() const { return twinLine_; }

  // The hit counting of the session; the caller holds the list's lock.
  void IncHit();
  // Starts the counting again once the breakpoint has stopped the run.
  void ResetIfPassed();
  bool IsHit() const;
  // Rebuilds the pass text when the counts changed; true when it did.
  bool UpdatePassText();

  // The breakpoint's place in the breakpoint window; stored, not interpreted here.
  int32_t Index = 0;

private:
  friend class TBreakPointList;
  friend class TExpressionList;
  explicit TBreakPoint(TBreakPointList& owner) : owner_(&owner) {}

  TBreakPointList* owner_;
  TBreakPointLine* node_ = nullptr;
  bool hasTwin_ = false;
  std::string twinFile_;  // normalised
  int32_t twinLine_ = 0;
  bool enabled_ = true;
  std::unique_ptr<TBPExpression> condition_;
  int32_t hitCount_ = 0;
  int32_t passCount_ = 0;
  std::string passText_ = "0";
  bool passTextStale_ = true;
};

}  // namespace qm
