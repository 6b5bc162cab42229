/*
 * Checks how one record from the debugger module is split and handed on. The letter before the
 * first comma picks the handler, the fields after it are parsed, and a record that is unknown or
 * lacks a usable index is dropped. A recording handler writes each call as text, which the tests
 * compare.
 */
#include "debug/DebugRecordDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/debug/RecordingHandler.h"

namespace qm {
namespace {

using test::RecordingHandler;

struct RecordCase {
  const char* name;
  std::string payload;
  const char* handled;  // as RecordingHandler writes it; "" when dropped
};

TEST(DebugRecordDispatch, EachRecordReachesItsHandlerWithItsFields) {
  using namespace std::string_literals;
  // A line that is missing reads 0, but one that is not a number reads -1. An index that is not a
  // number drops the record, because no condition or watch could be meant. Last fields keep their
  // commas: "N,0,0,,abc,def" gives ",abc,def". The s suffix keeps the zero bytes of the array
  // items.
  const RecordCase cases[] = {
      {"statement", "D,main,12,t.pl", "D 12 t.pl"},
      {"statement in eval code", "D,x,12,(eval 3)[t.pl:5]", "D 12 (eval 3)[t.pl:5]"},
      {"line not a number", "D,x,abc,t.pl", "D -1 t.pl"},
      {"file with commas stays whole", "D,main,3,/home/u/a,b/t.pl", "D 3 /home/u/a,b/t.pl"},
      {"statement cut short", "D,x", "D 0 "},
      {"sub entered", "C", "C"},
      {"sub entered with fields", "C,main::f", "C"},
      {"sub left", "R", "R"},
      {"condition true", "B,2", "B 2"},
      {"condition index not a number", "B,x", ""},
      {"end of conditions", "Z", "Z"},
      {"plain scalar with commas", "N,0,0,,abc,def", "N 0 0 ,abc,def"},
      {"hash reference", "N,0,0,HASH,HASH(0x55d0)", "N 0 0 HASH,HASH(0x55d0)"},
      {"array items", "N,1,1,\1\0\0\0a"s, "N 1 1 \\x01\\x00\\x00\\x00a"},
      {"quick watch", "N,-1,3,", "N -1 3 "},
      {"type not a number", "N,0,x,v", "N 0 -1 v"},
      {"watch index not a number", "N,x,0,,v", ""},
      {"watch failed", "E,-1", "E -1"},
      {"watch failed with perl's reason", "E,2,syntax error, at EOF", "E 2 syntax error, at EOF"},
      {"empty watch index reads 0", "E,", "E 0"},
      {"file loaded", "L,/usr/lib/x,y.pm", "L /usr/lib/x,y.pm"},
      {"unknown letter", "Q,1", ""},
      {"letter in other case", "d,x,1,t.pl", ""},
      {"letter with more after it", "DX,x,1,t.pl", ""},
      {"empty frame", "", ""},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHandler handler;
    DispatchDebugRecord(c.payload, handler);
    const std::vector<std::string> handled = handler.TakeAll();
    if (*c.handled)
      EXPECT_EQ(handled, std::vector<std::string>{c.handled});
    else
      EXPECT_TRUE(handled.empty());
  }
}

// These payloads cover the eight known letters and are well formed, so only the handler's refusal
// can drop them.
TEST(DebugRecordDispatch, RecordsAreDroppedWhileTheSessionDoesNotAcceptThem) {
  RecordingHandler handler;
  handler.accepting = false;
  for (const char* payload : {"D,x,1,t.pl", "C", "R", "B,0", "Z", "N,0,0,,1", "E,0", "L,t.pl"}) {
    DispatchDebugRecord(payload, handler);
  }
  EXPECT_TRUE(handler.TakeAll().empty());
}

}  // namespace
}  // namespace qm
