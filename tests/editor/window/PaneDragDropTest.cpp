/*
 * Runs drags without the system's drag loop and judges them by the document's text, the effect
 * answered, the selections and the undo steps. A drop from outside calls a pane's drop target
 * directly with made-up data; a drag from inside replaces the source's loop by a function that
 * plays the calls of a drop on some pane and reports the outcome. The panes of one editor share
 * its kernel and drag state, so a drag between them stays within the document, while two editors
 * have separate documents. The loop must be set before the drag starts.
 */
#include "editor/window/PaneDragDrop.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "editor/control/ClipTextLayout.h"
#include "editor/window/MOXClipFormats.h"
#include "platform/gui/KeyState.h"
#include "platform/gui/Pane.h"
#include "platform/rtl/MemoryStream.h"
#include "editor/control/MOXControler.h"
#include "tests/editor/control/KernelTestSupport.h"
#include "tests/editor/window/FixedCells.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using test::kCell;
using test::kRow;

struct Offer {
  uint16_t format;
  std::string bytes;
  // The format is still listed as on offer, but asking for its bytes gives E_FAIL.
  bool fails = false;
};

// Offers fixed bytes in each format, streams for the private formats and memory for the rest.
class OfferedData : public TDataObject {
public:
  // The base is set up before the member, so the formats are read from the offers before those are
  // moved away.
  explicit OfferedData(std::vector<Offer> offers) : TDataObject(FormatsOf(offers)), offers_(std::move(offers)) {}

protected:
  HRESULT RenderData(const TFormatEtc& format, TStgMedium& medium) override {
    for (const Offer& offer : offers_) {
      if (offer.format != format.Format) continue;
      if (offer.fails) return E_FAIL;
      if (IsPrivate(offer.format)) {
        medium.Tymed = TYMED_ISTREAM;
        medium.Stream = std::make_shared<TMemoryStream>(offer.bytes);
      } else {
        medium.Tymed = TYMED_HGLOBAL;
        medium.Global = offer.bytes;
      }
      return S_OK;
    }
    return DV_E_FORMATETC;
  }

private:
  // Decides both the medium announced and the medium delivered, so the two cannot disagree.
  static bool IsPrivate(uint16_t format) { return format == PlaneTextFormat() || format == RectTextFormat(); }
  static std::vector<TFormatEtc> FormatsOf(const std::vector<Offer>& offers) {
    std::vector<TFormatEtc> formats;
    for (const Offer& offer : offers)
      formats.push_back({offer.format, DVASPECT_CONTENT, -1, IsPrivate(offer.format) ? TYMED_ISTREAM : TYMED_HGLOBAL});
    return formats;
  }

  std::vector<Offer> offers_;
};

std::string Bytes(std::string_view text) { return std::string(text); }
// The bytes carry no terminator, so a test that wants one for CF_UNICODETEXT appends two zero
// bytes.
std::string Plane(std::u16string_view text) { return EncodePlaneText(text); }

// One editor: a kernel of fixed metrics with its drag state and panes, each with its
// controller and drag and drop.
struct Editor {
  explicit Editor(int paneCount = 1) : state(*fixture.kernel) {
    fixture.kernel->SetReturnStyle(TReturnStyle::rsLF);
    for (int i = 0; i < paneCount; ++i) {
      controlers.push_back(std::make_unique<TMOXControler>(*fixture.kernel));
      // Controller and pane get the same size, as the points of a drag are worked out from the
      // controller's text area and mapped through the pane.
      controlers.back()->UpdateLayout(800, 160);
      panes.push_back(std::make_unique<TPane>());
      panes.back()->resize(800, 160);
      panes.back()->show();
      dragDrops.push_back(std::make_unique<TPaneDragDrop>(*panes.back(), *controlers.back(), state));
    }
  }

  TMOXControler& Pane(int pane = 0) { return *controlers[static_cast<size_t>(pane)]; }
  // Latin-1 text with '\n' line ends, '|' where a wrapped line goes on in the next row, and a
  // stream selection of pane 0 between '[' and ']'; the undo history starts empty.
  void Setup(std::string_view marked) {
    std::u16string text;
    TMOXSelectionInfo info;
    TLinePosition at;
    // The position advances with the characters and the row marks, while the text gets only the
    // characters. "ab[cd|e]fgh|ij" gives the text "abcdefghij" with a selection from {0, 2} to {1,
    // 1}. A '|' must stand where the kernel wraps, as it only moves the position and makes no
    // break.
    for (char ch : marked) {
      if (ch == '[' || ch == ']') {
        (ch == '[' ? info.SelStart : info.SelEnd) = at;
        info.Mode = TSelectionMode::Stream;
        continue;
      }
      if (ch == '|') {
        at = {at.Index + 1, 0};
        continue;
      }
      // The cast to unsigned char makes \xE9 become U+00E9 even where char is signed.
      text.push_back(static_cast<unsigned char>(ch));
      at = ch == '\n' ? TLinePosition{at.Index + 1, 0} : TLinePosition{at.Index, at.Offset + 1};
    }
    fixture.SetText(text);
    // Setting the text must not count as a step to undo, since the tests check that one step takes
    // a drop back.
    fixture.kernel->Recorder().Clear();
    for (auto& controler : controlers) controler->SetSelection({});
    info.Caret = info.SelEnd;
    Pane().SetSelection(info);
  }
  // The text, characters beyond ASCII as <code>.
  std::string Text() {
    std::string out;
    for (char16_t ch : fixture.Text())
      out += ch < 0x80 ? std::string(1, static_cast<char>(ch)) : "<" + std::to_string(static_cast<int>(ch)) + ">";
    return out;
  }
  TPaneDragDrop& DragDrop(int pane = 0) { return *dragDrops[static_cast<size_t>(pane)]; }
  // The screen point over the boundary before pos.
  QPoint ScreenAt(TLinePosition pos, int pane = 0) {
    // Offsets are turned into cells, so pos must count one-cell characters, and rows are counted
    // from the top of the text area, so the view must not be scrolled. The point lies halfway down
    // the row, clear of its neighbours.
    const TPaneRect& text = Pane(pane).TextRect();
    return panes[static_cast<size_t>(pane)]->mapToGlobal(
        QPoint(text.Left + pos.Offset * kCell, text.Top + pos.Index * kRow + kRow / 2));
  }
  // Plays a whole drag over a pane with the effects the source allows; the effect chosen.
  uint32_t DragOnto(const std::shared_ptr<TDataObject>& data, TLinePosition pos, bool ctrl,
                    uint32_t okEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE, int pane = 0) {
    // The effect goes in as what the source allows and comes out as what the target chose, so it
    // is filled anew before each call.
    TDropTarget& target = DragDrop(pane).DropTarget();
    const uint32_t keys = MK_LBUTTON | (ctrl ? MK_CONTROL : 0);
    uint32_t effect = okEffects;
    target.DragEnter(data, keys, ScreenAt(pos, pane), effect);
    effect = okEffects;
    target.DragOver(keys, ScreenAt(pos, pane), effect);
    if (effect == DROPEFFECT_NONE) {
      target.DragLeave();
      return effect;
    }
    effect = okEffects;
    target.Drop(data, keys, ScreenAt(pos, pane), effect);
    return effect;
  }

  test::KernelFixture fixture;
  std::vector<std::unique_ptr<TMOXControler>> controlers;
  TKernelDragState state;
  std::vector<std::unique_ptr<TPane>> panes;
  std::vector<std::unique_ptr<TPaneDragDrop>> dragDrops;
};

// A drag loop that plays the drop on a pane of some editor and remembers what it was offered.
struct PlayedDrag {
  Editor& target;
  TLinePosition pos;
  bool ctrl = false;
  int pane = 0;
  uint32_t offered = 0;

  TPaneDragDrop::TDragLoop Loop() {
    // The loop reads the members when it runs, so a test can change ctrl between two drags; the
    // struct has to outlive the loop.
    return [this](const std::shared_ptr<TDataObject>& data, TDropSource&, uint32_t okEffects, uint32_t& effect) {
      offered = okEffects;
      effect = target.DragOnto(data, pos, ctrl, okEffects, pane);
      return effect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
    };
  }
};

TEST(PaneDragDrop, DroppedUnicodeTextGoesInAsOneUndoStep) {
  Editor editor;
  editor.Setup("abcd");
  auto data = std::make_shared<OfferedData>(std::vector<Offer>{{CF_UNICODETEXT, Plane(u"x\ny") + Bytes({"\0\0", 2})}});
  EXPECT_EQ(editor.DragOnto(data, {0, 1}, false), DROPEFFECT_MOVE);
  EXPECT_EQ(editor.Text(), "ax\nybcd");
  // After one Undo nothing is left to take back, so the drop was a single step although it brought
  // in a line end.
  ASSERT_TRUE(editor.Pane().Undo());
  EXPECT_EQ(editor.Text(), "abcd");
  EXPECT_FALSE(editor.fixture.kernel->CanUndo());
}

TEST(PaneDragDrop, ReadsTheFirstFormatOnOfferAndDecodesIt) {
  const std::string zero(1, '\0'), zero2(2, '\0');
  struct Case {
    const char* name;
    // The order here is not the order of choice: stream text wins although the Unicode text is
    // listed first. Once a format is chosen, a failure or empty content ends the attempt and no
    // other format is tried.
    std::vector<Offer> offers;
    // An unchanged "abcd" stands for nothing inserted. The box case puts "X" in the caret's row
    // and, as there is no second row, adds one and fills it with two spaces so that "Y" stands
    // under "X".
    std::string expected;  // "ab|cd" with the text inserted at the caret
  } cases[] = {
      {"stream text before Unicode text", {{CF_UNICODETEXT, Plane(u"U") + zero2}, {PlaneTextFormat(), Plane(u"P\r\n")}}, "abP\r\ncd"},
      {"box text as a box", {{RectTextFormat(), EncodeRectText({u"X", u"Y"})}}, "abXcd\n  Y"},
      {"Unicode text up to its first zero", {{CF_UNICODETEXT, Plane(u"u") + zero2 + Plane(u"v") + zero2}}, "abucd"},
      {"Unicode text without a terminator", {{CF_UNICODETEXT, Plane(u"uv")}}, "abuvcd"},
      {"Unicode block of 2 bytes: nothing, not the next format", {{CF_UNICODETEXT, zero2}, {CF_TEXT, "t" + zero}}, "abcd"},
      {"ANSI text as UTF-8", {{CF_TEXT, "\xC3\xA9" + zero}}, "ab<233>cd"},
      {"ANSI text up to its first zero, the last byte dropped", {{CF_TEXT, "t" + zero + "u" + zero}}, "abtcd"},
      {"ANSI text of 1 byte: nothing", {{CF_TEXT, "t"}}, "abcd"},
      {"a failing stream text: nothing, not the next format",
       {{PlaneTextFormat(), Plane(u"P"), true}, {CF_UNICODETEXT, Plane(u"U") + zero2}},
       "abcd"},
      {"empty stream text: nothing", {{PlaneTextFormat(), ""}}, "abcd"},
      {"stream text of an odd length: the last byte dropped", {{PlaneTextFormat(), Plane(u"P") + "Q"}}, "abPcd"},
      {"box text with more rows counted than given: nothing", {{RectTextFormat(), EncodeRectText({u"X"}).replace(0, 1, "\x02")}}, "abcd"},
      {"box text with a row longer than the stream: nothing",
       {{RectTextFormat(), std::string("\x01\0\0\0\xff\xff\xff\x7f", 8) + Plane(u"X")}},
       "abcd"},
      {"box text cut inside its row count: nothing", {{RectTextFormat(), std::string("\x01\0", 2)}}, "abcd"},
  };
  Editor editor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.Setup("a[b]cd");
    OfferedData data(c.offers);
    // The position is the end of the selected "b", which stays in the text: data put in here does
    // not replace the selection.
    const bool inserted = editor.DragDrop().InsertDataObject(data, {0, 2});
    EXPECT_EQ(editor.Text(), c.expected);
    EXPECT_EQ(inserted, c.expected != "abcd");
    // The selection goes with the text; without text nothing changes.
    EXPECT_EQ(editor.Pane().Selection().Mode(), inserted ? TSelectionMode::None : TSelectionMode::Stream);
  }
  OfferedData text({{CF_UNICODETEXT, Plane(u"U") + zero2}});
  // The text has one row, so row 1 lies just past it. A refused position must leave the selection
  // alone.
  for (TLinePosition outside : {TLinePosition{1, 0}, TLinePosition{-1, 0}, TLinePosition{0, -1}}) {
    editor.Setup("a[b]cd");
    EXPECT_FALSE(editor.DragDrop().InsertDataObject(text, outside));
    EXPECT_EQ(editor.Text(), "abcd");
    EXPECT_EQ(editor.Pane().Selection().Mode(), TSelectionMode::Stream);
  }
}

TEST(PaneDragDrop, DraggingWithinTheDocumentMovesOrCopiesTheTextOnce) {
  struct Case {
    const char* name;
    TLinePosition drop;
    bool ctrl;
    int pane;
    // Drop positions are those before the move. At {1, 1} the "ab" lands after the "x" and leaves
    // "cd" in the first row; the copy at {0, 1} lands between the very "a" and "b" it was taken
    // from.
    std::string expected;
  } cases[] = {
      {"move behind the selection", {1, 1}, false, 0, "cd\nxaby"},
      {"move before the selection", {0, 0}, false, 0, "abcd\nxy"},
      {"move into another pane of the document", {1, 2}, false, 1, "cd\nxyab"},
      {"move onto itself: nothing", {0, 1}, false, 0, "abcd\nxy"},
      {"move onto its own end: nothing", {0, 2}, false, 0, "abcd\nxy"},
      {"copy onto itself", {0, 1}, true, 0, "aabbcd\nxy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both panes work on one document and the drag starts in pane 0, so a drop on pane 1 is still
    // a move within it and must delete the source just once.
    Editor editor(2);
    editor.Setup("[ab]cd\nxy");
    PlayedDrag drag{editor, c.drop, c.ctrl, c.pane};
    editor.DragDrop().SetDragLoop(drag.Loop());
    editor.DragDrop().StartDrag();
    EXPECT_EQ(editor.Text(), c.expected);
    EXPECT_FALSE(editor.state.Dragging());
    if (c.expected != "abcd\nxy") {
      // No pane keeps a selection of text that has moved.
      EXPECT_EQ(editor.Pane(0).Selection().Mode(), TSelectionMode::None);
      EXPECT_EQ(editor.Pane(1).Selection().Mode(), TSelectionMode::None);
      // One undo step takes the whole move back.
      ASSERT_TRUE(editor.Pane().Undo());
      EXPECT_EQ(editor.Text(), "abcd\nxy");
    }
  }
}

// Another pane edits the document while the drag runs (a reload, say): the dragged range no
// longer names the dragged text, so a drop onto the document copies the text it had and
// deletes nothing.
TEST(PaneDragDrop, AnEditDuringTheDragTurnsAMoveWithinTheDocumentIntoACopy) {
  Editor editor(2);
  editor.Setup("[ab]cd\nxy");
  editor.DragDrop().SetDragLoop([&](const std::shared_ptr<TDataObject>& data, TDropSource&, uint32_t okEffects,
                                    uint32_t& effect) {
    const char16_t zz[] = u"zz";
    EXPECT_TRUE(editor.Pane(1).InsertText({0, 0}, zz, 2));
    // The old range {0, 0} to {0, 2} now holds "zz", and deleting by it would remove the wrong
    // letters. The drop adds "ab" at the end of the second row and leaves the rest.
    effect = editor.DragOnto(data, {1, 2}, false, okEffects);
    return effect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
  });
  editor.DragDrop().StartDrag();
  EXPECT_EQ(editor.Text(), "zzabcd\nxyab");
  EXPECT_FALSE(editor.state.Dragging());
}

TEST(PaneDragDrop, AMoveWithinTheDocumentLandsWhereItWasDropped) {
  struct Case {
    const char* name;
    bool wrap;
    std::string marked;
    // Deleting the source shifts the place the drop names. {0, 3} lies between "c" and "d", which
    // is offset 1 once "ab" is gone. In the wrapped text {2, 1} follows the "i"; without "cde" the
    // rows are "abfg" and "hij", so the same place becomes {1, 2}. {4, 2} lies below the text and
    // counts as its end.
    TLinePosition drop;
    std::string expected;
  } cases[] = {
      {"behind the selection on its row", false, "[ab]cd\nxy", {0, 3}, "cabd\nxy"},
      {"at the end of the document", false, "[ab]cd\nxy", {1, 2}, "cd\nxyab"},
      {"below the last row", false, "[ab]cd\nxy", {4, 2}, "cd\nxyab"},
      {"a line end moved to the end", false, "a[b\n]cd", {1, 2}, "acdb\n"},
      {"wrapped: behind the selection", true, "ab[cd|e]fgh|ij", {2, 1}, "abfghicdej"},
      {"wrapped: before the selection", true, "ab[cd|e]fgh|ij", {0, 1}, "acdebfghij"},
      {"wrapped: at the end of the document", true, "ab[cd|e]fgh|ij", {2, 2}, "abfghijcde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor editor;
    if (c.wrap) {
      editor.fixture.kernel->SetMaxLength(4);
      editor.fixture.kernel->SetWordWrap(true);
    }
    editor.Setup(c.marked);
    PlayedDrag drag{editor, c.drop};
    editor.DragDrop().SetDragLoop(drag.Loop());
    editor.DragDrop().StartDrag();
    EXPECT_EQ(editor.Text(), c.expected);
  }
}

TEST(PaneDragDrop, AMoveIntoAnotherEditorDeletesTheSourceAfterTheDrop) {
  Editor source, target;
  source.Setup("[ab]cd");
  target.Setup("xy");
  PlayedDrag drag{target, {0, 1}};
  source.DragDrop().SetDragLoop(drag.Loop());
  // The documents are separate, so the drop cannot delete the source's text; that happens on the
  // source's side once the loop has reported a move.
  source.DragDrop().StartDrag();
  EXPECT_EQ(target.Text(), "xaby");
  EXPECT_EQ(source.Text(), "cd");

  // Only the source is set up again: the target still reads "xaby", and the copy at {0, 1} makes
  // it "xababy".
  source.Setup("[ab]cd");
  drag.ctrl = true;
  source.DragDrop().StartDrag();
  EXPECT_EQ(target.Text(), "xababy");
  EXPECT_EQ(source.Text(), "abcd");
}

TEST(PaneDragDrop, AMovingDropThatInsertsNothingAnswersNoEffect) {
  Editor editor;
  editor.Setup("ab");
  auto data = std::make_shared<OfferedData>(std::vector<Offer>{{CF_UNICODETEXT, Plane(u"U"), true}});
  // Answering a move here would let the source delete text that never arrived.
  EXPECT_EQ(editor.DragOnto(data, {0, 1}, false), DROPEFFECT_NONE);
  EXPECT_EQ(editor.Text(), "ab");
}

TEST(PaneDragDrop, BoxSelectionsAreNotDragged) {
  Editor editor;
  editor.Setup("abcd\nefgh");
  TMOXSelectionInfo box;
  box.Mode = TSelectionMode::Box;
  box.SelStart = {0, 1};
  box.SelEnd = {1, 3};
  editor.Pane().SetSelection(box);
  bool ran = false;
  editor.DragDrop().SetDragLoop([&](const std::shared_ptr<TDataObject>&, TDropSource&, uint32_t, uint32_t&) {
    ran = true;
    return DRAGDROP_S_CANCEL;
  });
  editor.DragDrop().StartDrag();
  EXPECT_FALSE(ran);
}

TEST(PaneDragDrop, TheDraggedTextIsRenderedInEveryTextFormat) {
  const std::string zero(1, '\0'), zero2(2, '\0');
  struct Case {
    const char* name;
    std::string marked;
    TFormatEtc format;
    // Stream text comes without a terminator, Unicode text ends in two zero bytes and ANSI text in
    // one. An empty selection still gives the Unicode terminator.
    std::string expected;
  } cases[] = {
      {"stream text", "[a\xE9]b", MakePlaneTextFormatEtc(), Plane(u"a\u00e9")},
      {"Unicode text", "[a\xE9]b", MakeUnicodeTextFormatEtc(), Plane(u"a\u00e9") + zero2},
      {"ANSI text as UTF-8", "[a\xE9]b", MakeAnsiTextFormatEtc(), "a\xC3\xA9" + zero},
      {"Unicode text of an empty selection", "a[]b", MakeUnicodeTextFormatEtc(), zero2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor editor;
    editor.Setup(c.marked);
    const std::shared_ptr<TMOXDataObject> data = editor.state.Begin(editor.Pane().Selection());
    TStgMedium medium;
    TDataObject& object = *data;
    ASSERT_EQ(object.GetData(c.format, medium), S_OK);
    EXPECT_EQ(medium.Bytes(), c.expected);
    // A partner that keeps the object past the drag gets nothing more.
    editor.state.End();
    EXPECT_NE(object.GetData(c.format, medium), S_OK);
  }
}

TEST(PaneDragDrop, ThePaneOrWindowGoingDuringTheDragEndsItAndDeletesNothing) {
  Editor editor;
  editor.Setup("[ab]cd");
  HRESULT renderedAfter = S_OK;
  editor.DragDrop().SetDragLoop([&](const std::shared_ptr<TDataObject>& data, TDropSource&, uint32_t, uint32_t& effect) {
    // Destroys the drag and drop whose StartDrag is still running. The loop then reports a
    // completed move, and the text must stay all the same, since from here on nothing may act on
    // that drag.
    editor.dragDrops[0].reset();
    TStgMedium medium;
    renderedAfter = data->GetData(MakePlaneTextFormatEtc(), medium);
    effect = DROPEFFECT_MOVE;
    return DRAGDROP_S_DROP;
  });
  editor.DragDrop().StartDrag();
  EXPECT_NE(renderedAfter, S_OK);
  EXPECT_EQ(editor.Text(), "abcd");
  EXPECT_FALSE(editor.state.Dragging());
  // The pane's next drag and drop drags again.
  editor.dragDrops[0] = std::make_unique<TPaneDragDrop>(*editor.panes[0], editor.Pane(), editor.state);
  PlayedDrag drag{editor, {0, 4}};
  editor.DragDrop().SetDragLoop(drag.Loop());
  editor.DragDrop().StartDrag();
  EXPECT_EQ(editor.Text(), "cdab");

  // The window's drag state going leaves a partner's object without its text.
  auto state = std::make_unique<TKernelDragState>(*editor.fixture.kernel);
  editor.Setup("[ab]cd");
  const std::shared_ptr<TMOXDataObject> data = state->Begin(editor.Pane().Selection());
  // The test still holds the object, which outlives the state, so it must fail the request rather
  // than read from what is gone.
  state.reset();
  TStgMedium medium;
  TDataObject& object = *data;
  EXPECT_NE(object.GetData(MakeUnicodeTextFormatEtc(), medium), S_OK);
}

TEST(PaneDragDrop, ADocumentBeingLoadedRefusesDragsAndDrops) {
  const auto file = test::TestFolder() / "drag-drop-load.txt";
  test::WriteWholeFile(file, "one\n");
  Editor editor;
  editor.Setup("ab");
  auto data = std::make_shared<OfferedData>(std::vector<Offer>{{CF_UNICODETEXT, Plane(u"U") + std::string(2, '\0')}});
  TDropTarget& target = editor.DragDrop().DropTarget();
  uint32_t effect = DROPEFFECT_MOVE;
  target.DragEnter(data, MK_LBUTTON, editor.ScreenAt({0, 1}), effect);
  effect = DROPEFFECT_MOVE;
  target.DragOver(MK_LBUTTON, editor.ScreenAt({0, 1}), effect);
  // The drop caret has to be up before loading starts, or its absence later would prove nothing.
  ASSERT_TRUE(editor.DragDrop().DropCaret().Shown());
  struct Loading {
    Editor& editor;
    std::shared_ptr<TDataObject> data;
    // The starting values are the opposite of what is expected, so a refusal has to be written by
    // the target itself.
    uint32_t over = DROPEFFECT_MOVE, dropped = DROPEFFECT_MOVE;
    bool caretShown = true;
    void View(TViewCode code, intptr_t) {
      // Runs inside LoadFromFile, at the start of the load, and plays the rest of the drag while
      // the document is in that state.
      if (code != TViewCode::DocLoadStart) return;
      TDropTarget& target = editor.DragDrop().DropTarget();
      target.DragOver(MK_LBUTTON, editor.ScreenAt({0, 1}), over);
      caretShown = editor.DragDrop().DropCaret().Shown();
      target.Drop(data, MK_LBUTTON, editor.ScreenAt({0, 1}), dropped);
    }
  } loading{editor, data};
  editor.fixture.kernel->AddView(TViewHandler::Of<&Loading::View>(&loading));
  ASSERT_TRUE(editor.fixture.kernel->Document().LoadFromFile(file, TCharCode::ccUTF8, TCharCode::ccUTF8));
  // The kernel must not keep the handler past the life of the local object it points to.
  editor.fixture.kernel->RemoveView(TViewHandler::Of<&Loading::View>(&loading));
  EXPECT_EQ(loading.over, DROPEFFECT_NONE);
  EXPECT_FALSE(loading.caretShown);
  EXPECT_EQ(loading.dropped, DROPEFFECT_NONE);
  EXPECT_EQ(editor.fixture.kernel->DropState, 0);
  EXPECT_EQ(editor.Text(), "one\n");
}

TEST(PaneDragDrop, WriteProtectionRefusesDropsAndDragsOnlyCopies) {
  Editor source, target;
  source.Setup("[ab]cd");
  target.Setup("xy");
  target.fixture.kernel->Options.WriteProtect = true;
  // Set by hand so that the 0 below shows that the refusal clears it.
  target.fixture.kernel->DropState = 1;
  auto data = std::make_shared<OfferedData>(std::vector<Offer>{{CF_UNICODETEXT, Plane(u"U") + std::string(2, '\0')}});
  EXPECT_EQ(target.DragOnto(data, {0, 1}, false), DROPEFFECT_NONE);
  EXPECT_EQ(target.fixture.kernel->DropState, 0);
  EXPECT_EQ(target.Text(), "xy");

  // Now the source is the protected one. It may not lose text, so it offers copying only, and the
  // drop without Ctrl turns into a copy.
  target.fixture.kernel->Options.WriteProtect = false;
  source.fixture.kernel->Options.WriteProtect = true;
  PlayedDrag drag{target, {0, 1}};
  source.DragDrop().SetDragLoop(drag.Loop());
  source.DragDrop().StartDrag();
  EXPECT_EQ(drag.offered, DROPEFFECT_COPY);
  EXPECT_EQ(target.Text(), "xaby");
  EXPECT_EQ(source.Text(), "abcd");
}

TEST(PaneDragDrop, TheDropCaretFollowsTheDragInsideTheTextAreaAndGoesWhenItLeaves) {
  Editor editor;
  editor.Setup("abcd\nefgh");
  auto data = std::make_shared<OfferedData>(std::vector<Offer>{{CF_UNICODETEXT, Plane(u"U") + std::string(2, '\0')}});
  TDropTarget& target = editor.DragDrop().DropTarget();
  TDropCaret& caret = editor.DragDrop().DropCaret();
  const TPaneRect& text = editor.Pane().TextRect();
  uint32_t effect = DROPEFFECT_MOVE;
  target.DragEnter(data, MK_LBUTTON, editor.ScreenAt({0, 2}), effect);
  EXPECT_FALSE(caret.Shown());
  for (TLinePosition pos : {TLinePosition{0, 2}, TLinePosition{1, 3}, TLinePosition{1, 1}}) {
    effect = DROPEFFECT_MOVE;
    target.DragOver(MK_LBUTTON, editor.ScreenAt(pos), effect);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    // A move gives 1; further down Ctrl gives 2 for a copy, and 0 follows once the drag has left.
    EXPECT_EQ(editor.fixture.kernel->DropState, 1);
    ASSERT_TRUE(caret.Shown());
    // The caret is two pixels wide and one row high, with its left edge on the boundary before the
    // character: {1, 3} puts it three cells in and one row down.
    EXPECT_EQ(caret.geometry(), QRect(text.Left + pos.Offset * kCell, text.Top + pos.Index * kRow, 2, kRow));
  }
  // Scrolled so that the drop row lies above the pane: no mark.
  editor.Pane().SetTopRow(1);
  effect = DROPEFFECT_COPY;
  // The point is four pixels above the text area, where the row scrolled out of view would be. The
  // drop state still follows the keys although no caret is shown.
  target.DragOver(MK_LBUTTON | MK_CONTROL, editor.panes[0]->mapToGlobal(QPoint(text.Left, text.Top - 4)), effect);
  EXPECT_EQ(editor.fixture.kernel->DropState, 2);
  EXPECT_FALSE(caret.Shown());
  editor.Pane().SetTopRow(0);
  target.DragOver(MK_LBUTTON, editor.ScreenAt({0, 1}), effect);
  EXPECT_TRUE(caret.Shown());
  target.DragLeave();
  EXPECT_FALSE(caret.Shown());
  EXPECT_EQ(caret.ShowCount(), 0);
  EXPECT_EQ(editor.fixture.kernel->DropState, 0);
}

// Takes file lists only, as the window around the editor does.
class FileDropWindow : public QWidget {
public:
  FileDropWindow() { setAcceptDrops(true); }
  std::vector<QUrl> dropped;

protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    // Text without a file list is left unaccepted, so Qt does not make this window the target of
    // such a drag.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    if (!event->mimeData()->hasUrls()) return;
    for (const QUrl& url : event->mimeData()->urls()) dropped.push_back(url);
    event->acceptProposedAction();
  }
};

TEST(PaneDragDrop, FileListsPassThePaneToTheWindowWhileTextLandsInThePane) {
  FileDropWindow window;
  window.resize(800, 200);
  Editor editor;
  editor.panes[0]->setParent(&window);
  editor.panes[0]->move(0, 0);
  window.show();
  editor.Setup("ab");
  // Qt drop events carry positions in the coordinates of the widget they are sent to, not of the
  // screen.
  const QPoint at = editor.panes[0]->mapFromGlobal(editor.ScreenAt({0, 1}));
  auto play = [&](QMimeData& mime) {
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Goes through QApplication, which offers an enter event the pane turns down to its parent; a
    // direct call of the pane's handler would never reach the window.
    QApplication::sendEvent(editor.panes[0].get(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.panes[0].get(), &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.panes[0].get(), &drop);
    return drop.isAccepted();
  };
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/tmp/a.pl")});
  // The file list carries text too, so the pane cannot simply take whatever has text in it.
  files.setText("/tmp/a.pl");
  EXPECT_TRUE(play(files));
  EXPECT_EQ(window.dropped, std::vector<QUrl>{QUrl::fromLocalFile("/tmp/a.pl")});
  EXPECT_EQ(editor.Text(), "ab");

  QMimeData text;
  text.setText("T");
  EXPECT_TRUE(play(text));
  EXPECT_EQ(editor.Text(), "aTb");
  EXPECT_EQ(window.dropped.size(), 1u);
  editor.dragDrops.clear();
  editor.panes[0]->setParent(nullptr);
}

}  // namespace
}  // namespace qm
