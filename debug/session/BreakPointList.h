// The breakpoints of the program, kept by file and line and saved with the desktop or project
// (section "BreakPoint"). While a session runs the conditions are mirrored into the debugger
// module and a session copy answers the frame reader's question whether a statement stops.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/session/BreakPoint.h"
#include "debug/session/BreakPointCondition.h"
#include "debug/session/DbgBreakPointList.h"
#include "debug/session/DbgObject.h"
#include "foundation/CharCode.h"

namespace qm {

struct TBreakPointLine {
  int32_t line = 0;
  TBreakPointChain chain;  // the newest first
  TBreakPointFile* file = nullptr;
};

struct TBreakPointFile {
  std::string name;
  std::vector<std::unique_ptr<TBreakPointLine>> lines;  // sorted by line
};

class TBreakPointList : public TDbgObject {
public:
  TBreakPointList();
  ~TBreakPointList() override;

  TBreakPoint* AddBreakPoint(const std::string& fileName, int32_t line);
  // The breakpoint also joins the session copy at sessionLine, the line the interpreter knows.
  TBreakPoint* AddBreakPointDuringSession(const std::string& fileName, int32_t line, int32_t sessionLine);
  // Frees the breakpoint (and its condition, "DELB" while a session runs).
  void DeleteBreakPoint(TBreakPoint* breakPoint);
  void Clear();

  int32_t Count() const { return static_cast<int32_t>(breakPoints_.size()); }
  TBreakPoint& Items(int32_t index) const { return *breakPoints_[static_cast<size_t>(index)]; }
  const TBreakPointFile* FindFile(const std::string& fileName) const;
  // Calls method for every breakpoint of the file, lines in order, each chain newest first.
  // False when method is empty or the file has none.
  bool ForEachInFile(const std::string& fileName, const std::function<void(TBreakPoint&)>& method) const;
  // False when oldName has no breakpoints.
  bool RenameFile(const std::string& oldName, const std::string& newName);
  const TExpressionList& Conditions() const { return conditions_; }
  // Conditions reach the module in this code, the run's debugger code, as the script's own
  // literals are written in it; UTF-8 until set.
  void SetConditionCode(TCharCode code) { conditionCode_ = code; }
  TCharCode ConditionCode() const { return conditionCode_; }
  // A condition's bytes as the module gets them; what the code cannot hold becomes "?" and is
  // counted into lost.
  std::string ConditionBytes(std::string_view text, int64_t& lost) const;
  // The characters of every condition that the condition code cannot hold.
  int64_t UnencodableConditionCharacters() const;

  // The session side, on the frame reader; the caller holds the list's lock from FindCandidates
  // until the decision. file is the normalised full path the interpreter reports.
  const TBreakPointChain* FindCandidates(const std::string& file, int32_t line) const;
  // Counts the hits of the breakpoints without condition; sends "GETB" for those with one and
  // returns true when the decision has to wait for the module's "Z".
  bool PrepareConditions(const TBreakPointChain* candidates);
  // "B": condition index was true.
  void CountConditionHit(int32_t index);
  bool AnyHit(const TBreakPointChain* candidates) const;
  // At each break, on the GUI thread: one change notification when any pass text changed.
  void RefreshPassTexts();

  void SendAll() override;
  void SetActive(bool value) override;

protected:
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  friend class TBreakPoint;
  friend class TExpressionList;

  TBreakPoint* NewBreakPoint(const std::string& fileName, int32_t line);
  TBreakPointFile& FileRecord(const std::string& fileName);
  // Puts the breakpoint first at line of file, making the node when missing.
  void Link(TBreakPoint& breakPoint, TBreakPointFile& file, int32_t line);
  // Takes it out of its chain, removing a node (and a file record) left empty.
  void Unlink(TBreakPoint& breakPoint);
  void AddTwin(TBreakPoint& breakPoint, const std::string& fileName, int32_t sessionLine);
  void RemoveTwin(TBreakPoint& breakPoint);
  void FreeCondition(TBreakPoint& breakPoint);

  std::vector<std::unique_ptr<TBreakPointFile>> files_;  // sorted by name
  std::vector<std::unique_ptr<TBreakPoint>> breakPoints_;  // in creation order
  TDbgBreakPointList sessionCopy_;
  TExpressionList conditions_;
  std::atomic<TCharCode> conditionCode_{TCharCode::ccUTF8n};
};

}  // namespace qm
