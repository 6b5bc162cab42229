// The breakpoint and watch lists as stored files and the debugger module feed them: a store text
// loaded into each list must hold only entries it can use and come back the same after a save
// and a second load; watch answers in any character code must decode without harm.
#include <string>

#include "debug/session/BreakPointList.h"
#include "debug/session/WatchList.h"
#include "editor/codes/ConverterLibrary.h"
#include "platform/os/GuiCallQueue.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

std::string DescribeBreakPoints(const qm::TBreakPointList& list) {
  std::string text;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const qm::TBreakPoint& point = list.Items(i);
    text += point.GetFileName() + "|" + std::to_string(point.GetLine()) + "|" + (point.Enabled() ? "1" : "0") + "|" +
            std::to_string(point.PassCount()) + "|" + point.GetCondition() + "|" + std::to_string(point.Index) + "\n";
  }
  return text;
}

std::string DescribeWatches(const qm::TWatchList& list) {
  std::string text;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const qm::TWatchListItem& item = list.Items(i);
    text += std::to_string(item.Expression().size()) + "|" + (item.Enabled() ? "1" : "0") + "|" +
            std::to_string(static_cast<int>(item.Style())) + "|" + std::to_string(static_cast<int>(item.CharCode())) +
            "|" + std::to_string(static_cast<int>(item.ResultCharCode())) + "|" + std::to_string(item.Index) + "\n";
  }
  return text;
}

template <class List>
std::string SavedText(List& list) {
  qm::TMemoryStream stream;
  list.SaveToStream(stream);
  return stream.ToString();
}

template <class List>
void Load(List& list, std::string_view text) {
  qm::TMemoryStream stream(text);
  list.LoadFromStream(stream);
}

void BreakPoints(std::string_view text) {
  qm::TBreakPointList list;
  Load(list, text);
  bool commas = false;
  for (int32_t i = 0; i < list.Count(); ++i) {
    Check(list.Items(i).GetLine() >= 1, "a loaded breakpoint stands on a line", Shown(text));
    Check(list.Items(i).PassCount() >= 0, "a loaded pass count is not negative", Shown(text));
    commas = commas || list.Items(i).GetFileName().find(',') != std::string::npos;
  }
  // A file name holding "," cannot come back from the stored form.
  if (commas) return;
  const std::string saved = SavedText(list);
  qm::TBreakPointList again;
  Load(again, saved);
  Check(DescribeBreakPoints(again) == DescribeBreakPoints(list), "breakpoints come back as they were saved",
        Shown(text));
}

void Watches(std::string_view text) {
  qm::TWatchList list;
  Load(list, text);
  for (int32_t i = 0; i < list.Count(); ++i) {
    const qm::TWatchListItem& item = list.Items(i);
    Check(static_cast<int>(item.Style()) <= qm::kWatchStyleLast, "a loaded style is one of the six", Shown(text));
    Check(static_cast<int>(item.CharCode()) < qm::kCharCodeCount, "a loaded code is a code", Shown(text));
    Check(static_cast<int>(item.ResultCharCode()) < qm::kCharCodeCount, "a loaded result code is a code", Shown(text));
  }
  qm::TWatchList again;
  Load(again, SavedText(list));
  Check(DescribeWatches(again) == DescribeWatches(list), "watches come back as they were saved", Shown(text));
}

void Answers(qm::fuzz::TFuzzInput& input) {
  qm::TWatchList list;
  list.SetActive(true);
  while (!input.Empty()) {
    const auto code = static_cast<qm::TCharCode>(input.Number(qm::kCharCodeCount));
    const auto type = static_cast<int32_t>(input.Number(8)) - 1;
    const std::string_view value = input.Part();
    list.Clear();
    qm::TWatchListItem* item =
        list.AddWatch(u"$x", true, code, qm::TCharCode::ccUnknown, qm::TWatchStyle::Default);
    list.ModuleDidEvaluateWatch({0, type, value});
    qm::GuiCallQueue().ProcessPending();
    Check(item->ResultLines().size() <= value.size() / 4, "no more items than lengths fit", Shown(value));
    Check(item->RawResult().size() <= value.size(), "the raw result lies in the value", Shown(value));
  }
  list.SetActive(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each decoding loads and frees a converter library; held here, the libraries stay mapped, as
  // the fuzzer's coverage counters of an unloaded library would point nowhere.
  static const qm::TConverterLibrary kept[] = {qm::TConverterLibrary("libzebsjis.so"),
                                               qm::TConverterLibrary("libzebeuc.so"),
                                               qm::TConverterLibrary("libzebjis.so")};
  (void)kept;
  qm::fuzz::TFuzzInput input(data, size);
  switch (input.Number(3)) {
    case 0: BreakPoints(input.Rest()); break;
    case 1: Watches(input.Rest()); break;
    default: Answers(input); break;
  }
  return 0;
}
