// Option files of the group edit dialog: the bytes written, what loading
// refuses before touching the dialog, the clean-up after a load, and the
// file written whole or not at all.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "editor/group_edit_options.h"
#include "editor/group_edit_state.h"
#include "foundation/picture_streams.h"
#include "pictures/block_simple_disp.h"
#include "scheme/notify_holder.h"

namespace {

// A dialog for two simple blocks, an input port and a connection.
void PrepareGroupEditOptionsState(TGroupEditState& state) {
  // Blocks is the total of all kinds, 2 simple + 1 input = 3, and has to be kept in step by hand
  // because no scheme is counted here. UpdateControls reads these numbers, so they come first.
  state.Counts.Simple = 2;
  state.Counts.Inputs = 1;
  state.Counts.Blocks = 3;
  state.Counts.Connections = 1;
  state.LayerIds = {1, 2};
  // Two names for the two layer ids above; the ids and the box's items are separate lists and must
  // stay the same length, since a position stands for an entry in both.
  state.Find(QStringLiteral("LayerComboBox"))->Items = {QStringLiteral("L1"), QStringLiteral("L2")};
  state.SetPos("LayerComboBox", 0);
  // Has to come last: the enabled states follow from the counts and layer ids as they are at this
  // call. Without it the block boxes would not be offered, and a load drops the check of a box
  // that is disabled.
  state.UpdateControls();
}

// EXPECT and not ASSERT, because ASSERT can be used only in a function returning void. For a
// missing text the result is npos, the largest size_t: the search has then already failed the
// test, and a comparison with npos on its left fails too.
size_t OptionsAt(const std::string& text, const char* what) {
  const size_t at = text.find(what);
  EXPECT_NE(std::string::npos, at) << what;
  return at;
}

}  // namespace

// Searches carry the line ends on both sides of a text, so a match is a whole line and not part of
// a longer one. Order is checked through the offsets of the matches.
TEST(GroupEditOptions, FileHoldsTheControlsAndTheSectionsInOrder) {
  TGroupEditState state;
  PrepareGroupEditOptionsState(state);
  state.SetChecked("LayerCheckBox", true);
  // A colour button keeps its colour as its position, but the file writes it with the word "id"
  // where a combo box has "pos"; the expected lines below show both words.
  state.SetPos("ConnColorBitBtn", 255);
  state.SetChecked("IOVarTypeCheckBox", true);
  state.SetChecked("SearchRemarkCheckBox", true);
  // The second, empty pair is the grid's spare last row. The expected text closes its quote right
  // after " a ", so this row must not reach the file, while the blanks around "a" must.
  state.CommentRows = {{QStringLiteral(" a "), QStringLiteral("b")}, {QString(), QString()}};
  state.AddRename(QStringLiteral("x"), QStringLiteral("y"));
  state.AddAssignment(QStringLiteral("k"), QStringLiteral("1"));
  state.SetChecked("ConnTextCheckBox", true);
  // Written as one quoted value in which every entry, the last one included, is followed by an
  // escaped line end: five entries give five "\r\n" in the label searched for below.
  state.ConnTextRecord = {QStringLiteral("1"), QStringLiteral("hi"), QStringLiteral("1"),
                          QStringLiteral("0"), QStringLiteral("2")};
  const std::string text = GroupEditOptionsText(state);

  // A position of 0 makes this a test of the file's very first bytes. The literal is split after
  // the byte-order mark because E is a hexadecimal digit: joined, "\xBFE" would be read as one
  // longer escape.
  EXPECT_EQ(0u, text.find("\xEF\xBB\xBF" "EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\n"));
  EXPECT_NE(std::string::npos, text.find("\r\nctrl LayerCheckBox on\r\n"));
  // Neither this position nor the setup name below was set by the test. Controls still at their
  // defaults are written too, so a file does not depend on the defaults of the dialog that loads
  // it.
  EXPECT_NE(std::string::npos, text.find("\r\nctrl MoveComboBox pos 1\r\n"));
  EXPECT_NE(std::string::npos, text.find("\r\nctrl DllSetupNameEdit text \"Настройка\"\r\n"));
  EXPECT_NE(std::string::npos, text.find("\r\nctrl ConnColorBitBtn id 255\r\n"));
  // A frame's controls stand in a block of their own, opened by the frame's name, so that names
  // inside a frame are read in that frame's context.
  EXPECT_NE(std::string::npos, text.find("\r\ncontent Frame_BlockPicParams1\r\nbegin\r\nctrl AngleEdit"));
  // An empty structure name leaves a blank after the quoted type.
  const size_t type = OptionsAt(text, "\r\ntype \"I\" \r\n");
  // The doubled backslashes are characters of the file: a line break inside a value is written as
  // an escape, which keeps each quoted value on one line of the file. The rename x to y thus
  // becomes two lists of one entry.
  const size_t from = OptionsAt(text, "\r\nfrom \"x\\r\\n\"\r\nto \"y\\r\\n\"\r\n");
  const size_t var = OptionsAt(text, "\r\nvar \"k\\r\\n\"\r\ndata \"1\\r\\n\"\r\n");
  const size_t before = OptionsAt(text, "\r\nbefore \" a \\r\\n\"\r\nafter \"b\\r\\n\"\r\n");
  const size_t label = OptionsAt(text, "\r\nlabel \"1\\r\\nhi\\r\\n1\\r\\n0\\r\\n2\\r\\n\"\r\n");
  // find returns the first "end" line, so this places the sections after the first closed block.
  // The comparisons that follow form a chain, and each neighbour pair in order proves the whole
  // order.
  EXPECT_LT(OptionsAt(text, "\r\nend\r\n"), type);
  EXPECT_LT(type, from);
  EXPECT_LT(from, var);
  EXPECT_LT(var, before);
  EXPECT_LT(before, label);
}

// The settings cover each way a value is held: check boxes, positions, texts, a frame's edit, the
// rename list and the structure name. They are compared singly first and then through a second
// writing of the file.
TEST(GroupEditOptions, WhatIsSavedLoadsBack) {
  TGroupEditState saved;
  PrepareGroupEditOptionsState(saved);
  saved.SetChecked("NameCheckBox", true);
  saved.SetPos("ShowBlockNameComboBox", 1);
  saved.SetChecked("VarRenameCheckBox", true);
  saved.AddRename(QStringLiteral("a"), QStringLiteral("b"));
  saved.SetChecked("RemarkCheckBox", true);
  // A line break and quotation marks are the characters that would end a quoted value early if
  // they were written as they are; the comparison of Text below shows that they come back
  // unchanged.
  saved.SetText("RemarkMemo", QStringLiteral("line 1\nline \"2\""));
  saved.SetChecked("SearchRemarkCheckBox", false);
  saved.SetPos("ConnWidthUpDown", 4);
  saved.SetText("AngleEdit", QStringLiteral("1.5"));
  saved.SetChecked("IOVarTypeCheckBox", true);
  saved.PortStructName = QStringLiteral("Pair");
  // Settles what follows from the boxes just set before the text is made, so the controls compared
  // later are not in a state that the next update would change.
  saved.UpdateControls();
  const std::string text = GroupEditOptionsText(saved);

  TGroupEditState loaded;
  PrepareGroupEditOptionsState(loaded);
  loaded.SetChecked("LayerCheckBox", true);  // not in the file as checked: cleared
  // Differs from the saved name on purpose: the expectation at the end can be met only if the load
  // has replaced it.
  loaded.PortStructName = QStringLiteral("Other");
  // ASSERT, since after a failed load the comparisons below would report every control that
  // differs and hide the real cause.
  ASSERT_EQ(TGroupEditLoadResult::Ok, LoadGroupEditOptionsText(text, loaded, "t.egs"));
  // Checked, Pos and Text are what the file carries for a control. Whether it is enabled is left
  // out of the comparison, because that is derived from the objects counted and not read from a
  // file.
  for (const TGroupEditControl& c : saved.Controls()) {
    const TGroupEditControl* other = loaded.Find(c.Name);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(c.Checked, other->Checked) << c.Name.toStdString();
    EXPECT_EQ(c.Pos, other->Pos) << c.Name.toStdString();
    EXPECT_EQ(c.Text, other->Text) << c.Name.toStdString();
  }
  EXPECT_EQ(QStringList{QStringLiteral("a -> b")}, loaded.RenameLines());
  EXPECT_EQ(QStringLiteral("Pair"), loaded.PortStructName);
  // Equal bytes from the loaded dialog also cover what the loop does not visit, such as the rename
  // section and the structure name.
  EXPECT_EQ(text, GroupEditOptionsText(loaded));
}

// A bad signature is found before anything is touched, so the box set beforehand stays. Once the
// signature is accepted the old checks are cleared, and a later error does not bring them back:
// such a load returns ReadError with whatever it had read by then.
TEST(GroupEditOptions, RefusedFilesLeaveTheDialogAlone) {
  struct Case {
    const char* name;
    std::string bytes;
    TGroupEditLoadResult result;
    // The box's state after the load. True means untouched for a BadFormat file, but for an
    // accepted one it means that the file itself switched the box on again, as in the case of the
    // structure cut short.
    bool boxStays;
  };
  // The byte-order mark may be missing. A value word must suit its control: "pos" on a check box
  // is a read error. Unknown names are passed over together with their nested block, up to its own
  // "end", so in that case LayerCheckBox on the line after NoSuchFrame is still read as part of
  // the form.
  const Case cases[] = {
      {"other signature", "\xEF\xBB\xBF" "EXPGROUPSEL\r\ncontent GroupEditForm\r\nbegin\r\nend\r\n",
       TGroupEditLoadResult::BadFormat, true},
      {"shorter than the signature", "EXPGROUP", TGroupEditLoadResult::BadFormat, true},
      {"empty", "", TGroupEditLoadResult::BadFormat, true},
      {"no byte-order mark", "EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\nend\r\n",
       TGroupEditLoadResult::Ok, false},
      {"unknown section", "EXPGROUPSET\r\nmystery 1\r\n", TGroupEditLoadResult::ReadError, false},
      {"value word that does not fit",
       "EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\nctrl LayerCheckBox pos 1\r\nend\r\n",
       TGroupEditLoadResult::ReadError, false},
      {"unknown control ignored",
       "EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\nctrl NoSuchBox on\r\n"
       "content NoSuchFrame\r\nbegin\r\nctrl X on\r\nend\r\nctrl LayerCheckBox on\r\nend\r\n",
       TGroupEditLoadResult::Ok, true},
      {"structure cut short",
       "EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\nctrl LayerCheckBox on\r\nend\r\n"
       "vars\r\nbegin\r\n double name \"k\" default \"1\"\r\n",
       TGroupEditLoadResult::ReadError, true},
      {"block not ended", "EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\nctrl LayerCheckBox on\r\n",
       TGroupEditLoadResult::ReadError, true},
  };
  // Each case gets a new dialog, because a load that fails halfway leaves its changes behind and
  // would spoil the next case.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TGroupEditState state;
    PrepareGroupEditOptionsState(state);
    // Checked before the load so that a false afterwards can come only from the load clearing it.
    state.SetChecked("LayerCheckBox", true);
    EXPECT_EQ(k.result, LoadGroupEditOptionsText(k.bytes, state, "t.egs"));
    EXPECT_EQ(k.boxStays, state.Checked("LayerCheckBox"));
  }
}

// The same file is loaded into a dialog without blocks and into one with blocks, which separates
// what is dropped because it is disabled from what is dropped because the choices exclude each
// other.
TEST(GroupEditOptions, LoadingCleansUpWhatDoesNotFit) {
  TGroupEditState state;  // nothing counted: every block box disabled
  // A pair the file does not hold, to show that the load does not merge its lists into the
  // dialog's.
  state.Renames.Add("keep", "me");
  const std::string text =
      "EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\n"
      "ctrl VarRenameCheckBox on\r\nctrl DllMouseCheckBox on\r\nctrl HideOrShowCheckBox on\r\n"
      "ctrl RemarkCheckBox on\r\nctrl AddRemarkCheckBox on\r\nend\r\n"
      "from \"a\\r\\nb\\r\\nc\\r\\n\"\r\nto \"x\\r\\ny\\r\\n\"\r\n";
  ASSERT_EQ(TGroupEditLoadResult::Ok, LoadGroupEditOptionsText(text, state, "t.egs"));
  // The file has three old names, a, b and c, but two new ones, x and y. Lists of unequal length
  // give no renames at all, not the two pairs that would match, and the dialog's own pair is gone
  // as well.
  EXPECT_EQ(0, state.Renames.Count());
  EXPECT_FALSE(state.Checked("VarRenameCheckBox"));
  EXPECT_FALSE(state.Checked("DllMouseCheckBox"));  // disabled here
  EXPECT_FALSE(state.Checked("AddRemarkCheckBox"));
  // Visibility can be set with no object counted, so this box is enabled here and keeps the check
  // the file gave it.
  EXPECT_TRUE(state.Checked("HideOrShowCheckBox"));

  TGroupEditState blocks;
  PrepareGroupEditOptionsState(blocks);
  ASSERT_EQ(TGroupEditLoadResult::Ok, LoadGroupEditOptionsText(text, blocks, "t.egs"));
  // Now that blocks are counted the mouse box is enabled, and the check that was dropped above
  // survives.
  EXPECT_TRUE(blocks.Checked("DllMouseCheckBox"));
  EXPECT_TRUE(blocks.Checked("RemarkCheckBox"));
  // Setting and appending a comment exclude each other. The file has both on, and of the two the
  // setting stays.
  EXPECT_FALSE(blocks.Checked("AddRemarkCheckBox"));
}

// Blanks at the ends of a search or replacement text are part of it, so these texts are not
// trimmed as the names of renames are.
TEST(GroupEditOptions, SearchPairsKeepTheirBlanks) {
  TGroupEditState state;
  PrepareGroupEditOptionsState(state);
  const std::string text =
      "EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\nctrl SearchRemarkCheckBox on\r\nend\r\n"
      "before \" a \\r\\n\\r\\nc\\r\\nd\\r\\n\"\r\nafter \"b \\r\\nz\\r\\ne\\r\\n\"\r\n";
  ASSERT_EQ(TGroupEditLoadResult::Ok, LoadGroupEditOptionsText(text, state, "t.egs"));
  // Three pairs: the one with an empty search text is dropped.
  ASSERT_EQ(3u, state.CommentRows.size());
  // The lists pair up by position: " a " with "b ", an empty text with "z", "c" with "e", while
  // "d" has no partner. The empty search text is dropped and "d" is not kept, which leaves two
  // pairs and the empty row that ends the grid.
  EXPECT_EQ(QStringLiteral(" a "), state.CommentRows[0].first);
  EXPECT_EQ(QStringLiteral("b "), state.CommentRows[0].second);
  EXPECT_EQ(QStringLiteral("c"), state.CommentRows[1].first);
  // The grid needs its empty last row after a load as well, as the place where the next pair is
  // typed.
  EXPECT_TRUE(state.CommentRows[2].first.isEmpty());
}

// Everything happens in a temporary directory that is removed with its object, so the listing at
// the end sees nothing but this test's files.
TEST(GroupEditOptions, FilesAreWrittenWholeOrNotAtAll) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TGroupEditState state;
  PrepareGroupEditOptionsState(state);
  state.SetChecked("LayerCheckBox", true);
  const QString path = dir.filePath(QStringLiteral("set.egs"));
  ASSERT_TRUE(SaveGroupEditOptions(path, state));
  TGroupEditState loaded;
  PrepareGroupEditOptionsState(loaded);
  EXPECT_EQ(TGroupEditLoadResult::Ok, LoadGroupEditOptions(path, loaded));
  EXPECT_TRUE(loaded.Checked("LayerCheckBox"));
  // A missing file has a result of its own, so a caller can tell it from a file that exists but
  // cannot be read as options.
  EXPECT_EQ(TGroupEditLoadResult::NotFound,
            LoadGroupEditOptions(dir.filePath(QStringLiteral("none.egs")), loaded));
  // The directory "missing" does not exist, so no file can be created at this path. The save must
  // report that and must not create the directory with a file in it.
  const QString unwritable = dir.filePath(QStringLiteral("missing/set.egs"));
  EXPECT_FALSE(SaveGroupEditOptions(unwritable, state));
  EXPECT_FALSE(QFile::exists(unwritable));
  // Exactly one file is left after a save that succeeded and one that failed: neither leaves a
  // helper file beside the result.
  EXPECT_EQ(QStringList{QStringLiteral("set.egs")}, QDir(dir.path()).entryList(QDir::Files));
}

// These sections hold objects rather than control values: the auto-connections, the connection
// parameters and the wallpaper. The test follows each into the text and back.
TEST(GroupEditOptions, OwnedValuesLoadBack) {
  TGroupEditState saved;
  PrepareGroupEditOptionsState(saved);
  saved.SetChecked("VarStructCheckBox", true);
  // The state owns the holder through a unique_ptr that may be null, which means that there are no
  // auto-connections to set.
  saved.NewAutoConns = std::make_unique<TNotifyHolder>();
  saved.NewAutoConns->Add("u", "Start");
  saved.SetChecked("ConnExtParamsSetCheckBox", true);
  TConnectionExternalParam* param = nullptr;
  saved.ConnParams.AddFromText("Pressure", 'D', &param, true, 0, "1.5");
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::blue);
  saved.SetWallpaperImage(image);
  const std::string text = GroupEditOptionsText(saved);
  // The auto section is indented and the parameter section is not. The searched texts repeat the
  // blanks exactly, so a change of the indentation fails here before any order is compared.
  const size_t autoAt = OptionsAt(text, "\r\nauto\r\n begin\r\n  var \"u\" ctrl \"Start\"\r\n end\r\n");
  const size_t paramAt = OptionsAt(text, "\r\nparam\r\nbegin\r\n");
  EXPECT_LT(OptionsAt(text, "\r\nwallpaper "), autoAt);
  EXPECT_LT(autoAt, paramAt);

  TGroupEditState loaded;
  PrepareGroupEditOptionsState(loaded);
  TConnectionExternalParam* stale = nullptr;
  // Of another type and name than the saved parameter, so the count of 1 below fails if the load
  // were to add to the list.
  loaded.ConnParams.AddFromText("Stale", 'I', &stale, true, 0, "1");
  ASSERT_EQ(TGroupEditLoadResult::Ok, LoadGroupEditOptionsText(text, loaded, "t.egs")) << text;
  ASSERT_NE(nullptr, loaded.NewAutoConns);
  // Compared by content, since the loaded dialog must have a holder of its own.
  EXPECT_TRUE(loaded.NewAutoConns->Equals(*saved.NewAutoConns));
  ASSERT_EQ(1u, loaded.ConnParams.Items.size());  // the file's list replaces the dialog's
  EXPECT_EQ("Pressure", loaded.ConnParams.Items[0].Name);
  EXPECT_EQ(1.5, loaded.ConnParams.Items[0].DoubleValue);
  // The picture may come back in another pixel format than it was made in, and QImage compares
  // formats too, so it is converted before the comparison.
  EXPECT_EQ(image, loaded.WallpaperImage().convertToFormat(image.format()));
  EXPECT_EQ(text, GroupEditOptionsText(loaded));
}

// A section that starts but lacks its "end" must fail the load and not be taken as complete.
TEST(GroupEditOptions, BrokenOwnedSectionsFailTheLoad) {
  struct Case {
    const char* name;
    const char* section;
  };
  const Case cases[] = {
      {"auto-connections without their end", "auto\r\n begin\r\n  var \"u\" ctrl \"Start\"\r\n"},
      {"parameters without their end", "param\r\nbegin\r\n name \"P\" int 1\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TGroupEditState state;
    PrepareGroupEditOptionsState(state);
    // The form's block is left out here. That is no error in itself, as the wallpaper text below
    // loads without it too, so the ReadError comes from the section.
    const std::string text = "EXPGROUPSET\r\n" + std::string(k.section);
    EXPECT_EQ(TGroupEditLoadResult::ReadError, LoadGroupEditOptionsText(text, state, "t.egs"));
  }
  // Bytes that are no bitmap are no wallpaper.
  TGroupEditState state;
  // The dialog starts with a wallpaper so that the empty one at the end shows a replacement. The
  // pixels are not filled because nothing looks at them.
  state.SetWallpaperImage(QImage(2, 2, QImage::Format_RGB32));
  // Three bytes as six hexadecimal digits: well formed as a section, which is why the load
  // succeeds, and yet no image, so the wallpaper is cleared.
  const std::string text = "EXPGROUPSET\r\nwallpaper 3 414243\r\n";
  EXPECT_EQ(TGroupEditLoadResult::Ok, LoadGroupEditOptionsText(text, state, "t.egs"));
  EXPECT_TRUE(state.Wallpaper.isEmpty());
}

// The frame keeps part of a text rectangle: text, size, border, colours, line width and
// translation. The test checks that these travel through the file and that the rest of the
// dialog's rectangle is left as it was.
TEST(GroupEditOptions, TextRectFrameLoadsBackAndKeepsWhatItDoesNotHold) {
  TGroupEditState saved;
  PrepareGroupEditOptionsState(saved);
  saved.SetChecked("SimpleDispCheckBox", true);
  saved.SimpleDisp.reset(NewGroupEditTextRect());
  saved.SimpleDisp->SetSize(70, 40);
  saved.SimpleDisp->Translate = false;
  // The rectangle's parameters are changed on a copy that is then assigned back, rather than
  // through the pointer that Params returns.
  TSharedTextRectParams value(*saved.SimpleDisp->TextRect.Params());
  value.Text = QStringLiteral("two\nlines");
  // The flag says "no border" while the box says "frame", so the two are opposites: with the flag
  // set the file has "CB_Frame off".
  value.Flags |= trNoBorder;
  value.LineColor = 255;
  value.FillColor = 0xFF00000F;  // a system colour stays its tag
  value.LineWidth = 3;
  saved.SimpleDisp->TextRect.Assign(value);
  const std::string text = GroupEditOptionsText(saved);
  // The frame's lines are searched as one piece, which fixes their order and their place right
  // after the check box. The fill colour 0xFF00000F is written as a signed number: 0xFF00000F -
  // 0x100000000 = -16777201.
  EXPECT_NE(std::string::npos,
            text.find("\r\nctrl SimpleDispCheckBox on\r\ncontent Fr_BlockSimpleDisp1\r\nbegin\r\n"
                      "ctrl Memo1 text \"two\\r\\nlines\"\r\nctrl Edit1 text \"70\"\r\n"
                      "ctrl Edit2 text \"40\"\r\nctrl CB_Frame off\r\nctrl BitBtn5 id 255\r\n"
                      "ctrl UpDown1 pos 3\r\nctrl CB_Fill on\r\nctrl BitBtn1 id -16777201\r\n"
                      "ctrl CB_Translate off\r\nend\r\n"))
      << text;

  // The alignment and the font are the frame's buttons, which the file does
  // not hold: the dialog keeps its own.
  TGroupEditState loaded;
  PrepareGroupEditOptionsState(loaded);
  loaded.SimpleDisp.reset(NewGroupEditTextRect());
  TSharedTextRectParams own(*loaded.SimpleDisp->TextRect.Params());
  // Both values differ from the saved rectangle's, and the border flag is not among them, so the
  // result shows which flags came from the file and which from the dialog.
  own.Flags = trAlignLeft | trAlignBottom;
  own.Font.Height = -20;
  loaded.SimpleDisp->TextRect.Assign(own);
  ASSERT_EQ(TGroupEditLoadResult::Ok, LoadGroupEditOptionsText(text, loaded, "t.egs")) << text;
  ASSERT_NE(nullptr, loaded.SimpleDisp);
  const TSharedTextRectParams* got = loaded.SimpleDisp->TextRect.Params();
  ASSERT_NE(nullptr, got);
  EXPECT_EQ(70, loaded.SimpleDisp->Width);
  EXPECT_EQ(40, loaded.SimpleDisp->Height);
  EXPECT_FALSE(loaded.SimpleDisp->Translate);
  EXPECT_EQ(QStringLiteral("two\nlines"), got->Text);
  EXPECT_EQ(255, got->LineColor);
  EXPECT_EQ(static_cast<int32_t>(0xFF00000F), got->FillColor);
  EXPECT_EQ(3, got->LineWidth);
  // A merge of both sides: the two alignment flags are the dialog's own, and trNoBorder was added
  // because the file has the frame off. Replacing all flags at once would lose the alignment.
  EXPECT_EQ(trAlignLeft | trAlignBottom | trNoBorder, got->Flags);
  EXPECT_EQ(-20, got->Font.Height);

  // Without the frame's block (files written before it was kept) the frame
  // stays as it was.
  TGroupEditState old;
  PrepareGroupEditOptionsState(old);
  old.SimpleDisp.reset(NewGroupEditTextRect());
  ASSERT_EQ(TGroupEditLoadResult::Ok,
            LoadGroupEditOptionsText("EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\n"
                                     "ctrl SimpleDispCheckBox on\r\nend\r\n",
                                     old, "t.egs"));
  ASSERT_NE(nullptr, old.SimpleDisp);
  // The width a new rectangle starts with, not one from the file.
  EXPECT_EQ(30, old.SimpleDisp->Width);
}

// The colour's top bit is set, so it is negative as an int32_t. The file must hold that signed
// number and reading must give the same bits back: 0xFF000005 is written as -16777211.
TEST(GroupEditOptions, SystemColourTagsLoadBack) {
  TGroupEditState saved;
  PrepareGroupEditOptionsState(saved);
  saved.SetPos("BackgroundColorBitBtn", static_cast<int32_t>(kGroupEditWindowColor));
  const std::string text = GroupEditOptionsText(saved);
  EXPECT_NE(std::string::npos, text.find("\r\nctrl BackgroundColorBitBtn id -16777211\r\n")) << text;
  TGroupEditState loaded;
  PrepareGroupEditOptionsState(loaded);
  // Overwrites the dialog's own value first, so that the last expectation cannot be met by a
  // default.
  loaded.SetPos("BackgroundColorBitBtn", 0);
  ASSERT_EQ(TGroupEditLoadResult::Ok, LoadGroupEditOptionsText(text, loaded, "t.egs"));
  EXPECT_EQ(static_cast<int32_t>(kGroupEditWindowColor), loaded.Pos("BackgroundColorBitBtn"));
}
