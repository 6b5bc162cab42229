// The editor option dialog: its pages write the options only on OK, the colours from its own
// copy; a new font asks before it clears the open pages' undo; the preview's clicks choose what
// the colour pages edit.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "editor/control/MOXView.h"
#include "editor/draw/ProgNumberDraw.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/optdlg/EditOptColorFrames.h"
#include "ide/optdlg/EditOptDialog.h"
#include "ide/optdlg/EditOptEditFrames.h"
#include "ide/optdlg/EditOptFontFrame.h"
#include "ide/optdlg/EditOptPreview.h"
#include "ide/optdlg/EditOptViewFrames.h"
#include "platform/gui/LogFont.h"
#include "tests/ide/dialogs/RunDialogsSupport.h"
#include "ui/ControlSlider.h"

namespace qm::test {
namespace {

class EditOptDialogTest : public ::testing::Test {
protected:
  TRunDialogsSwapped<TEditorOption> editorOption_{EditorOption};
  TRunDialogsSwapped<TColorOption> colorOption_{ColorOption};
};

// Presses and releases the left button at a point of the preview's pane.
void EditOptClick(TEditOptDialog& dialog, QPoint at) {
  QWidget* pane = dialog.MOXWindowEx1->GetActivePane();
  // A failed assertion leaves only this helper, not the test that called it; the test goes on
  // without the click.
  ASSERT_NE(pane, nullptr);
  const QPointF local(at);
  const QPointF global(pane->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pane, &press);
  // The release names the left button as the one that changed, but no button as still held, as Qt
  // reports a real release.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(pane, &release);
}

// The middle of a character of the sample.
QPoint EditOptCharPoint(TEditOptDialog& dialog, int line, int column) {
  TMOXView* view = dialog.MOXWindowEx1->GetActiveView();
  // The rectangle covers the one cell from the column to the next. Its centre keeps the click
  // clear of the cell's borders, where rounding could pick the neighbour.
  TPaneRect rect;
  EXPECT_TRUE(view->PosToRect({line, column}, {line, column + 1}, rect));
  return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

// A dialog shown large enough for the whole sample.
std::unique_ptr<TEditOptDialog> EditOptShownDialog() {
  auto dialog = std::make_unique<TEditOptDialog>();
  // The height makes room for the lines the tests click on, and the events are processed so that
  // the layout is done before any position is read.
  dialog->resize(900, 1500);
  dialog->show();
  QApplication::processEvents();
  return dialog;
}

TEST_F(EditOptDialogTest, CancelLeavesTheOptionsAndOkWritesThem) {
  // The value is set before the dialog is made, as the pages take their values from the options
  // when the dialog is built.
  EditorOption->TabLength = 2;
  {
    TEditOptDialog dialog;
    EXPECT_EQ(NumberOf(*dialog.GeneralFrame->CxNumEdit1), 2);
    SetNumber(*dialog.GeneralFrame->CxNumEdit1, 8);
    // The Edit page shows nothing in the preview.
    EXPECT_EQ(dialog.MOXWindowEx1->Config().Kernel().GetTabLength(), 2);
    dialog.Button2->click();
    EXPECT_EQ(dialog.ModalResult(), TModalResult::mrCancel);
  }
  // The edited 8 was dropped together with the dialog, so the option still holds the 2 from
  // before.
  EXPECT_EQ(EditorOption->TabLength, 2);

  TEditOptDialog dialog;
  SetNumber(*dialog.GeneralFrame->CxNumEdit1, 8);
  dialog.ViewFrame->CheckBox2->setChecked(false);
  dialog.Button1->click();
  EXPECT_EQ(dialog.ModalResult(), TModalResult::mrOk);
  EXPECT_EQ(EditorOption->TabLength, 8);
  EXPECT_FALSE(EditorOption->ShowLineNumber);
}

TEST_F(EditOptDialogTest, ThePreviewFollowsTheLookPagesAtOnce) {
  TEditOptDialog dialog;
  TMOXWindowEx& w = *dialog.MOXWindowEx1;
  TMOXKernel& kernel = w.Config().Kernel();
  // The options do not change while the dialog is open, so "differs from the option" means that
  // the preview has taken over the new value.
  struct Row {
    const char* what;
    std::function<void()> change;
    std::function<bool()> shown;
  } rows[] = {
      {"gauge", [&] { dialog.ViewFrame->CheckBox1->setChecked(!EditorOption->ShowGauge); },
       [&] { return kernel.GetShowGauge() != EditorOption->ShowGauge; }},
      {"line numbers", [&] { dialog.ViewFrame->CheckBox2->setChecked(!EditorOption->ShowLineNumber); },
       [&] { return dialog.Preview().NumberDraw().ShowNumber() != EditorOption->ShowLineNumber; }},
      {"left margin", [&] { SetNumber(*dialog.MarginFrame->CxNumEdit1, 17); }, [&] { return kernel.GetMargin() == 17; }},
      {"space mark", [&] { dialog.StyleFrame->ComboBox1->setCurrentIndex(0); },
       [&] { return w.Config().GetSpaceMarkStyle() == TMOXDrawMarkStyle::msBox; }},
      {"scroll bar", [&] { dialog.WindowFrame->CheckBox1->setChecked(!EditorOption->ShowHorzScrollBar); },
       [&] { return w.ShowHorzScrollBar() != EditorOption->ShowHorzScrollBar; }},
      {"fixed pitch", [&] { dialog.EmuFrame->CheckBox3->setChecked(!EditorOption->EmuFixedPitch); },
       [&] { return w.FixedEmulation() != EditorOption->EmuFixedPitch; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The condition must be false before the change, or a value that happened to be there already,
    // such as a margin of 17, would pass without the page doing anything.
    EXPECT_FALSE(row.shown());
    row.change();
    EXPECT_TRUE(row.shown());
  }
}

TEST_F(EditOptDialogTest, ColoursChangeTheCopyAndReachTheOptionsOnlyOnOk) {
  // The old colour is kept because the test compares against it after the page has changed the
  // dialog's copy.
  const TColor before = ColorOption->Styles()[2].ForeColor;
  TEditOptDialog dialog;
  dialog.SyntaxFrame->SelectStyle(2);
  dialog.SyntaxFrame->ColorPane1->SetColor(0x0000FF);
  EXPECT_EQ(dialog.Preview().Colors().Styles()[2].ForeColor, 0x0000FFu);
  EXPECT_EQ(ColorOption->Styles()[2].ForeColor, before);
  dialog.MarkFrame->Select(static_cast<int>(TOtherColor::EOFMark));
  // The first radio button chooses the default colour, so what reaches the options is the special
  // value kDefaultStyleColor and not a colour picked in the pane.
  dialog.MarkFrame->RadioButton1->setChecked(true);
  ASSERT_TRUE(dialog.Confirm());
  EXPECT_EQ(ColorOption->Styles()[2].ForeColor, 0x0000FFu);
  EXPECT_EQ(ColorOption->OtherColor(TOtherColor::EOFMark), kDefaultStyleColor);
}

TEST_F(EditOptDialogTest, WithAModifiedPageOnlyAFontChangeAsksAndNoKeepsTheDialog) {
  // A known starting size makes the later 14 a real change of font, which is the condition for the
  // question.
  EditorOption->FontSize = 10;
  TEditOptDialog dialog;
  dialog.SetPageModified(true);
  {
    // No answer is prepared, since a changed colour must not raise a question even though a page
    // is marked as modified.
    TRunDialogsBoxAnswers answers({});
    dialog.ColorFrame->ColorPane1->SetColor(0x123456);
    EXPECT_TRUE(dialog.Confirm());
    EXPECT_TRUE(answers.Texts().empty());
  }
  // The font and the tab length are edited together, to see whether one answer decides for both.
  SetNumber(*dialog.FontFrame->CxNumEdit1, 14);
  SetNumber(*dialog.GeneralFrame->CxNumEdit1, 6);
  {
    TRunDialogsBoxAnswers answers({QMessageBox::No});
    // With No, Confirm returns false, so the dialog is to stay open. The refusal covers the whole
    // dialog: the font size in the options remains 10.
    EXPECT_FALSE(dialog.Confirm());
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_NE(answers.Texts()[0].find("Undoバッファ"), std::string::npos);
  }
  EXPECT_EQ(EditorOption->FontSize, 10);
  // The pages keep what was edited.
  EXPECT_EQ(NumberOf(*dialog.FontFrame->CxNumEdit1), 14);
  EXPECT_EQ(NumberOf(*dialog.GeneralFrame->CxNumEdit1), 6);
  {
    TRunDialogsBoxAnswers answers({QMessageBox::Yes});
    // The second question is answered with Yes, and both edits, still held by the pages, are
    // written in one go.
    EXPECT_TRUE(dialog.Confirm());
  }
  EXPECT_EQ(EditorOption->FontSize, 14);
  EXPECT_EQ(EditorOption->TabLength, 6);
}

TEST_F(EditOptDialogTest, TheSyntaxPageEnablesWhatTheStyleHas) {
  TEditOptDialog dialog;
  TEditOptColorFrame& page = *dialog.SyntaxFrame;
  // Each row gives a style, its caption in the list and which of the three groups may be used.
  // Style 0 has no entry in the list, so no caption is expected and every group is off.
  struct Row {
    int style;
    const char* caption;
    bool fore, back, attributes;
  } rows[] = {
      {0, "", false, false, false},
      {2, "コメント", true, true, true},
      {14, "ホワイトスペース", false, true, false},
      {16, "警告＆エラー", true, true, false},
      {21, "選択文字列", true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.style);
    page.SelectStyle(row.style);
    const QListWidgetItem* item = page.ListBox1->currentItem();
    // No current item is turned into an empty text, so the row of style 0 can be compared like the
    // others.
    EXPECT_EQ(item ? item->text().toStdString() : std::string(), row.caption);
    EXPECT_EQ(page.ForeGroup->isEnabled(), row.fore);
    EXPECT_EQ(page.BackGroup->isEnabled(), row.back);
    EXPECT_EQ(page.AttributeGroup->isEnabled(), row.attributes);
  }
  // A style without a colour of its own shows the default with the pane disabled.
  page.SelectStyle(1);
  EXPECT_TRUE(page.RadioButton1->isChecked());
  EXPECT_FALSE(page.ColorPane1->isEnabled());
  // Leaving the default enables the pane and gives the style a colour of its own at once, even
  // before one is picked. The test asks only that it is no longer the default.
  page.RadioButton2->setChecked(true);
  EXPECT_TRUE(page.ColorPane1->isEnabled());
  EXPECT_NE(dialog.Preview().Colors().Styles()[1].ForeColor, kDefaultStyleColor);
}

TEST_F(EditOptDialogTest, PreviewClicksChooseTheStyleOrTheMark) {
  auto dialog = EditOptShownDialog();
  TEditOptColorFrame& syntax = *dialog->SyntaxFrame;
  TEditOptMarkFrame& marks = *dialog->MarkFrame;
  for (int line = kPreviewFirstMarkedLine; line <= kPreviewLastMarkedLine; ++line) {
    SCOPED_TRACE(line);
    // Going back to the Edit page before each click makes sure that the click itself brings up the
    // Syntax page.
    dialog->SelectPage("Edit");
    EditOptClick(*dialog, EditOptCharPoint(*dialog, line, 2));
    // The marked lines and their styles run in parallel: the first marked line stands for
    // kFirstLineColorStyle, the next one for the style after it.
    EXPECT_EQ(syntax.Style(), kFirstLineColorStyle + line - kPreviewFirstMarkedLine);
    EXPECT_EQ(dialog->CurrentPage().toStdString(), "Syntax");
  }
  // One column past the start of the selection is surely inside it, so the selection colour has to
  // win over that of the text below.
  EditOptClick(*dialog, EditOptCharPoint(*dialog, kPreviewSelectionLine, kPreviewSelectionStart + 1));
  EXPECT_EQ(syntax.Style(), kSelectionColorStyle);
  // "sub" on line 3 is a reserved word, "#コメント" on line 5 a comment.
  EditOptClick(*dialog, EditOptCharPoint(*dialog, 3, 1));
  EXPECT_EQ(syntax.Style(), 10);
  EditOptClick(*dialog, EditOptCharPoint(*dialog, 5, 3));
  EXPECT_EQ(syntax.Style(), 2);

  // Just past the end of "sub main {": the line-end mark.
  TPaneRect last;
  TMOXView* view = dialog->MOXWindowEx1->GetActiveView();
  // "sub main {" has ten characters, columns 0 to 9, so this is the cell of the brace. One pixel
  // to the right of it the line's text has ended.
  ASSERT_TRUE(view->PosToRect({3, 9}, {3, 10}, last));
  EditOptClick(*dialog, {last.Right + 1, (last.Top + last.Bottom) / 2});
  EXPECT_EQ(marks.Selected(), static_cast<int>(TOtherColor::ReturnMark));
  EXPECT_EQ(dialog->CurrentPage().toStdString(), "Mark");
  // Two columns past the last line's end: the end-of-file mark. The last lines scroll to the
  // top, so that the pane shows empty rows below them.
  view->SetTopRow(20);
  ASSERT_TRUE(view->PosToRect({23, 0}, {23, 1}, last));
  const int width = dialog->MOXWindowEx1->Config().Kernel().CharWidth();
  marks.Select(0);
  EditOptClick(*dialog, {last.Right + 2 * width + 1, (last.Top + last.Bottom) / 2});
  EXPECT_EQ(marks.Selected(), static_cast<int>(TOtherColor::EOFMark));

  // The line-number column.
  TPaneRect numbers;
  // Only the horizontal centre of this area is used. The height of each click comes from a
  // character of the wanted line, so the two meet in that line's number.
  ASSERT_TRUE(view->GetAreaRect(static_cast<int32_t>(TPaneArea::Number), numbers));
  const int x = (numbers.Left + numbers.Right) / 2;
  struct Row {
    int line;
    TOtherColor mark;
  } rows[] = {{13, TOtherColor::ExecutionLineMark},
              {14, TOtherColor::BreakpointMark},
              {16, TOtherColor::BreakpointMark},
              {3, TOtherColor::StoppableLineMark}};
  view->SetTopRow(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EditOptClick(*dialog, {x, EditOptCharPoint(*dialog, row.line, 0).y()});
    EXPECT_EQ(marks.Selected(), static_cast<int>(row.mark));
  }
  view->SetTopRow(20);
  ASSERT_TRUE(view->PosToRect({23, 0}, {23, 1}, last));
  // Half a row below the last line the click is in the number column but beside no line, so no
  // line's own mark can claim it and the plain line-number colour is chosen.
  const int rowHeight = dialog->MOXWindowEx1->Config().Kernel().RowHeight();
  EditOptClick(*dialog, {x, last.Bottom + rowHeight / 2});
  EXPECT_EQ(marks.Selected(), static_cast<int>(TOtherColor::LineNumber));
}

TEST_F(EditOptDialogTest, TheFontFiltersStartFromTheOptionsAndAreNotStored) {
  EditorOption->FixedPitchFont = true;
  EditorOption->SJISFont = true;
  EditorOption->TrueTypeFont = false;
  // The first run turns every filter round and confirms. The second shows that a new dialog still
  // begins with the same filters, so confirming has left them alone.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    TEditOptDialog dialog;
    TEditOptFontFrame& page = *dialog.FontFrame;
    EXPECT_FALSE(page.CheckBox1->isChecked());
    EXPECT_TRUE(page.CheckBox2->isChecked());
    EXPECT_FALSE(page.CheckBox3->isChecked());
    page.CheckBox1->setChecked(true);
    page.CheckBox2->setChecked(false);
    page.CheckBox3->setChecked(true);
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_TRUE(EditorOption->FixedPitchFont);
    EXPECT_TRUE(EditorOption->SJISFont);
    EXPECT_FALSE(EditorOption->TrueTypeFont);
  }
}

TEST_F(EditOptDialogTest, TheJapaneseFilterListsOnlyFamiliesWithTheJapaneseSet) {
  TEditOptDialog dialog;
  TEditOptFontFrame& page = *dialog.FontFrame;
  // The other two filters are set first and then left as they are, so the two counts differ only
  // through CheckBox2.
  page.CheckBox1->setChecked(true);
  page.CheckBox3->setChecked(true);
  page.CheckBox2->setChecked(false);
  const int all = page.TreeView1->topLevelItemCount();
  page.CheckBox2->setChecked(true);
  const int japanese = page.TreeView1->topLevelItemCount();
  if (japanese == 0) GTEST_SKIP() << "no Japanese font is installed";
  // Strictly fewer families must remain, so this also needs at least one installed family without
  // the Japanese set.
  EXPECT_LT(japanese, all);
  // Choosing a Japanese family offers its Japanese set.
  ASSERT_TRUE(page.PickFamily(page.TreeView1->topLevelItem(0)->text(0)));
  ASSERT_GE(page.ComboBox1->count(), 1);
  EXPECT_EQ(page.ComboBox1->itemText(0).toStdString(), "日本語");
  // The chosen set is checked twice, on the page and in the preview's font, since picking a family
  // has to reach both.
  EXPECT_EQ(page.FontCharset(), 128);
  EXPECT_EQ(dialog.MOXWindowEx1->Font().CharSet, 128);
}

TEST_F(EditOptDialogTest, AWindowsFaceSelectsItsSubstituteAndIsKeptUntilAFamilyIsPicked) {
  EditorOption->FontName = "ＭＳ ゴシック";
  EditorOption->FontCharset = DEFAULT_CHARSET;
  // The face name belongs to Windows and need not exist here; the substitute is the family that
  // stands in for it when drawing.
  const std::string substitute = SubstituteFaceName(EditorOption->FontName);
  {
    TEditOptDialog dialog;
    TEditOptFontFrame& page = *dialog.FontFrame;
    // This first dialog only finds out whether the substitute is installed. It is never confirmed,
    // so the pick leaves the options as they were for the dialogs below.
    if (!page.PickFamily(QString::fromStdString(substitute)))
      GTEST_SKIP() << substitute << " is not installed";
  }
  {
    TEditOptDialog dialog;
    TEditOptFontFrame& page = *dialog.FontFrame;
    ASSERT_NE(page.TreeView1->currentItem(), nullptr);
    EXPECT_EQ(page.TreeView1->currentItem()->text(0).toStdString(), substitute);
    // The tree points to the substitute, but the edit field still shows the stored name.
    // Confirming without a pick must write back that name and not the substitute's, or the setting
    // would lose its original font.
    EXPECT_EQ(page.Edit2->text().toStdString(), "ＭＳ ゴシック");
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(EditorOption->FontName, "ＭＳ ゴシック");
    EXPECT_EQ(EditorOption->FontCharset, DEFAULT_CHARSET);
  }
  TEditOptDialog dialog;
  // The substitute is already the current item, yet picking it counts as a choice, and from here
  // on its own name is what gets stored.
  ASSERT_TRUE(dialog.FontFrame->PickFamily(QString::fromStdString(substitute)));
  EXPECT_EQ(dialog.MOXWindowEx1->Font().FaceName, substitute);
  ASSERT_TRUE(dialog.Confirm());
  EXPECT_EQ(EditorOption->FontName, substitute);
}

TEST_F(EditOptDialogTest, TheTreeHoldsThirteenPagesEachShowingItsFrame) {
  TEditOptDialog dialog;
  const char* pages[] = {"Edit",  "Cursor", "Indent",    "Scroll", "View",  "Color",  "Mark",
                         "Syntax", "Font",  "Emulation", "Margin", "Style", "Window"};
  EXPECT_EQ(dialog.ControlSlider1->PageCount(), 13);
  for (const char* page : pages) {
    SCOPED_TRACE(page);
    // Choosing a page by its name must change both the tree's current page and the slider's active
    // one. The frames are told apart by their object names, "Edit" giving "EditFrame".
    dialog.SelectPage(page);
    EXPECT_EQ(dialog.CurrentPage().toStdString(), page);
    EXPECT_EQ(dialog.ControlSlider1->ActivePage()->objectName().toStdString(), std::string(page) + "Frame");
  }
}

TEST_F(EditOptDialogTest, EveryOptionThePagesShowComesBackUnchangedOnOk) {
  TEditorOption& o = *EditorOption;
  // Pointers to members let one loop flip the flags and another check them. A flag listed twice
  // would be flipped back to its default, so each stands here once.
  bool TEditorOption::*const flags[] = {
      &TEditorOption::SmartReturn,     &TEditorOption::OWReturnStyle,   &TEditorOption::FreeCursor,
      &TEditorOption::LoopCursor,      &TEditorOption::AutoHideCursor,  &TEditorOption::SyncScrollCursor,
      &TEditorOption::AutoIndent,      &TEditorOption::BSUnindent,      &TEditorOption::ShowCaretLine,
      &TEditorOption::ShowGauge,       &TEditorOption::ShowLineNumber,  &TEditorOption::FullSelect,
      &TEditorOption::InvertCaretLine, &TEditorOption::InvertSelect,    &TEditorOption::ShowNarrowSpace,
      &TEditorOption::ShowWideSpace,   &TEditorOption::ShowTab,         &TEditorOption::ShowReturn,
      &TEditorOption::ShowEOF,         &TEditorOption::ShowRightLine,   &TEditorOption::EmuBackSlash,
      &TEditorOption::EmuZeroSlash,    &TEditorOption::EmuFixedPitch,   &TEditorOption::OSWheel,
      &TEditorOption::ShowHorzScrollBar, &TEditorOption::ShowHorzSeparater, &TEditorOption::ShowHorzSkipButton,
      &TEditorOption::ShowVertScrollBar, &TEditorOption::ShowVertSeparater, &TEditorOption::ShowVertSkipButton,
  };
  // Every flag away from its default, so a page that lost or swapped one cannot pass.
  std::vector<bool> set;
  // The assignment yields the new value, so one step flips the flag and records what must come
  // back after OK.
  for (bool TEditorOption::*flag : flags) set.push_back(o.*flag = !(o.*flag));
  o.FileExt = "pl;t";
  o.TabLength = 7;
  o.WheelScrollCount = 5;
  o.LeftMargin = 9;
  o.RightMargin = 120;
  o.TopMargin = 3;
  o.BottomMargin = 2;
  o.WhiteFillStyle = TWhiteSpaceStyle::wsTab;
  o.TabStyle = TWhiteSpaceStyle::wsSpace;
  o.IndentFillStyle = TWhiteSpaceStyle::wsTab;
  o.EmuBasePitch = TFontEmuBasePitch::bpZero;
  o.EmuRoundStyle = TFontEmuRoundStyle::rsRoundWidth;
  // The four scroll settings each get a different kind, so a page that mixed up horizontal and
  // vertical, or page and skip, would bring back a wrong one.
  o.HorzPageScroll = TPageScrollKind::psk4Page;
  o.HorzSkipScroll = TPageScrollKind::psk3Page;
  o.VertPageScroll = TPageScrollKind::psk2Page;
  o.VertSkipScroll = TPageScrollKind::psk1of4Page;
  o.SpaceMarkStyle = TMOXDrawMarkStyle::msTriangleRight;
  o.WideSpaceMarkStyle = TMOXDrawMarkStyle::msCup;
  o.TabMarkStyle = TMOXDrawMarkStyle::msDotLeft;

  // The dialog is made only now, so its pages load the changed values; nothing is edited before
  // OK.
  TEditOptDialog dialog;
  EXPECT_EQ(dialog.CursorFrame->RadioButton1->isChecked(), o.OWReturnStyle);
  EXPECT_TRUE(dialog.GeneralFrame->RadioButton2->isChecked());
  EXPECT_TRUE(dialog.GeneralFrame->RadioButton3->isChecked());
  EXPECT_TRUE(dialog.EmuFrame->RadioButton3->isChecked());
  EXPECT_TRUE(dialog.EmuFrame->RadioButton5->isChecked());
  // This box stands for the opposite of the option. A lost negation would turn the flag round on
  // loading or on writing.
  EXPECT_EQ(dialog.ScrollFrame->CheckBox1->isChecked(), !o.OSWheel);
  // The position in the combo box is the numeric value of the mark style, so its entries must keep
  // the order of the enum.
  EXPECT_EQ(dialog.StyleFrame->ComboBox1->currentIndex(), static_cast<int>(TMOXDrawMarkStyle::msTriangleRight));
  dialog.Button1->click();
  ASSERT_EQ(dialog.ModalResult(), TModalResult::mrOk);

  // The index ties each flag to its recorded value and is printed on failure, because the pointer
  // itself would not tell which flag was lost.
  for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(o.*flags[i], set[i]) << "flag " << i;
  EXPECT_EQ(o.FileExt, "pl;t");
  EXPECT_EQ(o.TabLength, 7);
  EXPECT_EQ(o.WheelScrollCount, 5);
  EXPECT_EQ(o.LeftMargin, 9);
  EXPECT_EQ(o.RightMargin, 120);
  EXPECT_EQ(o.TopMargin, 3);
  EXPECT_EQ(o.BottomMargin, 2);
  EXPECT_EQ(o.WhiteFillStyle, TWhiteSpaceStyle::wsTab);
  EXPECT_EQ(o.TabStyle, TWhiteSpaceStyle::wsSpace);
  EXPECT_EQ(o.IndentFillStyle, TWhiteSpaceStyle::wsTab);
  EXPECT_EQ(o.EmuBasePitch, TFontEmuBasePitch::bpZero);
  EXPECT_EQ(o.EmuRoundStyle, TFontEmuRoundStyle::rsRoundWidth);
  EXPECT_EQ(o.HorzPageScroll, TPageScrollKind::psk4Page);
  EXPECT_EQ(o.HorzSkipScroll, TPageScrollKind::psk3Page);
  EXPECT_EQ(o.VertPageScroll, TPageScrollKind::psk2Page);
  EXPECT_EQ(o.VertSkipScroll, TPageScrollKind::psk1of4Page);
  EXPECT_EQ(o.SpaceMarkStyle, TMOXDrawMarkStyle::msTriangleRight);
  EXPECT_EQ(o.WideSpaceMarkStyle, TMOXDrawMarkStyle::msCup);
  EXPECT_EQ(o.TabMarkStyle, TMOXDrawMarkStyle::msDotLeft);
}

}  // namespace
}  // namespace qm::test
