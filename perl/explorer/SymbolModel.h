// The symbol model that one analysis hands to the IDE shell: packages, each with its variables
// and subroutines, every symbol with the places where it occurs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TNameObject {
public:
  virtual ~TNameObject() = default;
  const std::u16string& Name() const { return name_; }
  // The name as UTF-8.
  std::string GetName() const;
  void SetName(std::u16string_view name) { name_.assign(name); }

private:
  // Keeps its capacity when the object is pooled and reused.
  std::u16string name_;
};

// A position in the document: the row index and the UTF-16 column in that row. The shell tells
// subroutine occurrences from variable occurrences by their class.
struct TSymbolInfo {
  virtual ~TSymbolInfo() = default;
  int32_t Row = 0;
  int32_t Column = 0;
};

struct TVarInfo : TSymbolInfo {
  static constexpr uint8_t kUsed = 0;
  static constexpr uint8_t kAssigned = 1;  // the variable is assigned in this statement
  uint8_t Kind = kUsed;
};

struct TSubInfo : TSymbolInfo {};

class TSymbol : public TNameObject {
public:
  virtual int32_t InfoCount() const = 0;
  virtual const TSymbolInfo& GetInfo(int32_t index) const = 0;
  // Empties the symbol for reuse; capacity is kept.
  virtual void Recycle() = 0;
};

class TVarSymbol : public TSymbol {
public:
  int32_t InfoCount() const override { return static_cast<int32_t>(Infos.size()); }
  const TVarInfo& GetInfo(int32_t index) const override { return Infos.at(index); }
  void Recycle() override { Infos.clear(); }
  std::vector<TVarInfo> Infos;
};

class TSubSymbol : public TSymbol {
public:
  int32_t InfoCount() const override { return static_cast<int32_t>(Infos.size()); }
  const TSubInfo& GetInfo(int32_t index) const override { return Infos.at(index); }
  void Recycle() override { Infos.clear(); }
  std::vector<TSubInfo> Infos;
};

// Names compared unit by unit as unsigned 16-bit values, shorter first on an equal prefix.
bool NameLessOrdinal(std::u16string_view a, std::u16string_view b);
// The same with the ASCII letters compared without case: the order the shell receives.
bool NameLessCaseFolded(std::u16string_view a, std::u16string_view b);

// A list of named objects kept in the ordinal order while it is filled.
template <class T>
class TNameList {
public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const T& Items(int32_t index) const { return *items_.at(index); }
  T& Items(int32_t index) { return *items_.at(index); }

  T* Find(std::u16string_view name) const;
  // Inserted after any equal names.
  T& Insert(std::unique_ptr<T> item);
  // Stable, so that names equal but for case keep their ordinal order.
  void SortCaseFolded();
  std::vector<std::unique_ptr<T>> TakeAll() { return std::move(items_); }

private:
  std::vector<std::unique_ptr<T>> items_;
};

using TVarList = TNameList<TVarSymbol>;
using TSubList = TNameList<TSubSymbol>;

class TPackage : public TNameObject {
public:
  TVarList Vars;
  TSubList Subs;
};

// The result of one analysis.
class TPackageList : public TNameList<TPackage> {};

}  // namespace qm
