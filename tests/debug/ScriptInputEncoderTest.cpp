// What the script receives for text typed in the IDE: the bytes of each input code, where UTF-16
// may go, and the count of characters a code cannot hold, by place.
#include "debug/session/ScriptInputEncoder.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

enum class Form { Value, Stream };

struct EncodeCase {
  const char* name;
  TCharCode code;
  Form form;
  std::string text;
  std::string bytes;
  int64_t lost;
};

// "表" ends in 0x5C in Shift_JIS: a backslash to anything that reads the bytes as ASCII.
const EncodeCase kEncodeCases[] = {
    {"Shift_JIS", TCharCode::ccSJIS, Form::Value, "日本表", "\x93\xFA\x96\x7B\x95\x5C", 0},
    {"EUC-JP", TCharCode::ccEUCJP, Form::Value, "日本表", "\xC6\xFC\xCB\xDC\xC9\xBD", 0},
    {"JIS", TCharCode::ccJIS, Form::Value, "日本表", "\x1B$BF|K\\I=\x1B(B", 0},
    {"UTF-8 with mark gives no mark", TCharCode::ccUTF8, Form::Stream, "日本", "\xE6\x97\xA5\xE6\x9C\xAC", 0},
    {"UTF-16LE stream", TCharCode::ccUTF16le, Form::Stream, "日本a", std::string("\xE5\x65\x2C\x67" "a\0", 6), 0},
    {"UTF-16BE stream", TCharCode::ccUTF16be, Form::Stream, "日本", "\x65\xE5\x67\x2C", 0},
    {"UTF-16 value is UTF-8", TCharCode::ccUTF16le, Form::Value, "日本", "\xE6\x97\xA5\xE6\x9C\xAC", 0},
    {"Hangul in Shift_JIS", TCharCode::ccSJIS, Form::Value, "a한b한", "a?b?", 2},
    {"Hangul in EUC-JP stream", TCharCode::ccEUCJP, Form::Stream, "한\n", "?\n", 1},
    {"Shift_JIS bytes a script set stay", TCharCode::ccEUCJP, Form::Value, "\x93\xFA\x96\x7B", "\x93\xFA\x96\x7B", 0},
    {"ASCII in Shift_JIS", TCharCode::ccSJIS, Form::Stream, "a=1&b=\\", "a=1&b=\\", 0},
};

TEST(ScriptInputEncoder, EachCodeGivesItsBytesAndCountsWhatItCannotHold) {
  for (const EncodeCase& row : kEncodeCases) {
    SCOPED_TRACE(row.name);
    TScriptInputEncoder encoder(row.code);
    const std::string bytes = row.form == Form::Value ? encoder.Value(row.text, TScriptInputPlace::Arguments)
                                                      : encoder.Stream(row.text, TScriptInputPlace::InputText);
    EXPECT_EQ(bytes, row.bytes);
    EXPECT_EQ(encoder.Lost(), row.lost);
  }
}

TEST(ScriptInputEncoder, LostCharactersAreCountedWhereTheyWere) {
  TScriptInputEncoder encoder(TCharCode::ccSJIS);
  encoder.Stream("한 line\n한\n", TScriptInputPlace::InputText);
  encoder.Value("name한", TScriptInputPlace::Cookies);
  encoder.Value("日本", TScriptInputPlace::Arguments);
  EXPECT_EQ(encoder.Lost(TScriptInputPlace::InputText), 2);
  EXPECT_EQ(encoder.Lost(TScriptInputPlace::Cookies), 1);
  EXPECT_EQ(encoder.Lost(TScriptInputPlace::Arguments), 0);
  EXPECT_EQ(encoder.Lost(TScriptInputPlace::Environment), 0);
  EXPECT_EQ(encoder.Lost(), 3);
}

}  // namespace
}  // namespace qm
