// The body lines every block kind shares in the scheme text format.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/dll_load_params.h"
#include "scheme_files/block_text_writer.h"
#include "scheme_text_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"

namespace {

// Splits at "\r\n" and drops the line ends: "a\r\nb\r\n" gives "a" and "b", with no empty piece
// after the last line end. Empty text gives no lines, and a last piece without a line end is still
// returned.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    // Has to come before the next step: npos + 2 wraps round to 1, and the loop would start over
    // near the beginning of the text.
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// Counts messages, not occurrences: a message holding the part twice counts once.
int CountContaining(const std::vector<std::string>& errors, const std::string& part) {
  int n = 0;
  for (const std::string& e : errors)
    if (e.find(part) != std::string::npos) ++n;
  return n;
}

class BlockTextForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts below declare double and signal variables, so the kinds are registered before
    // anything is read.
    RegisterBuiltInVarKinds();
    root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
  }
  // A block of `kind` in the root read from its text; the source keeps the
  // errors.
  TRecordingBlock* Read(int32_t kind, TSchemeTextSource& source,
                        TLoadParameters params = TLoadParameters()) {
    // The block is made as a child of root under the name "Created" and stays there unless the
    // test deletes it, so later reads in the same test can clash with its name. The parameters
    // come by value: what the load changes in them, such as DupCounter, does not reach the caller.
    auto* block = new TRecordingBlock(root.get(), "Created", nullptr, kind);
    LoadBlockText(*block, source, params);
    return block;
  }

  // Declared before root and therefore destroyed after it, so the services are still there while
  // root goes away.
  TFakeSchemeProgramServices program;
  std::unique_ptr<TMacroBlock> root;
};

// Each full line comes to 104 characters. The first has 4 blanks, 9 characters of keyword and
// opening quote, 89 letters and the closing quote with its plus sign; the second has 5 blanks, the
// plus sign and quote, 95 letters and the same ending. The last piece takes what is left: 250 - 89
// - 95 = 66.
TEST_F(BlockTextForm, LongRemarkIsWrappedIntoPiecesThatFitTheLine) {
  TRecordingBlock block(nullptr, "B", nullptr, bkModel);
  block.Remark.SetUtf8(std::string(250, 'a'));
  const auto lines = TextLines(
      SchemeTextOf([&](TBaseIO* io) { EXPECT_TRUE(SaveTextCommon(block, io, 4, true, "", false)); }));
  // Fatal, because the lines are indexed right after.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "    comment \"" + std::string(89, 'a') + "\"+");
  EXPECT_EQ(lines[1], "     +\"" + std::string(95, 'a') + "\"+");
  EXPECT_EQ(lines[2], "     +\"" + std::string(66, 'a') + "\"");
}

// The words come in a fixed order whatever flags are combined. The offset is set in every case but
// is written just with boNameAtOffset, as the "name up" row shows, and a block without flags gives
// no line at all.
TEST_F(BlockTextForm, NameAndOptionWordsFollowTheFlags) {
  struct Case {
    uint32_t options;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0, {}},
      {boNameAtOffset, {"name pos 3 -4"}},
      {boNameAtOffset | boNameUp, {"name up pos 3 -4"}},
      {boNameUp, {"name up"}},
      {boNameHidden | boNameTranslated, {"name hidden translate"}},
      {boSizeable | boPositionFixed | boShowCross | boHidden,
       {"options sizeable fixpos showcross hidden"}},
  };
  for (const Case& c : cases) {
    TRecordingBlock block(nullptr, "B", nullptr, bkModel);
    block.Options = c.options;
    block.NameDx = 3;
    block.NameDy = -4;
    EXPECT_EQ(TextLines(SchemeTextOf([&](TBaseIO* io) { SaveTextCommon(block, io, -1, false, "", false); })),
              c.lines)
        << c.options;
  }
}

// The side a moved label goes back to when it is placed anew (an insertion
// places it so) comes back from the text with the offset, as it does from
// the binary form.
TEST_F(BlockTextForm, NameLabelPlaceReadsBackAsWritten) {
  // The comparison is limited to the two flags that describe the label's place.
  const uint32_t placeFlags = boNameAtOffset | boNameUp;
  for (const uint32_t options : {0u, uint32_t(boNameUp), uint32_t(boNameAtOffset),
                                 uint32_t(boNameAtOffset | boNameUp)}) {
    TRecordingBlock written(nullptr, "B", nullptr, bkModel);
    written.Options = options;
    written.NameDx = 3;
    written.NameDy = -4;
    // Position and layer are left out of this body, so it holds what the label needs and can be
    // put between any "begin" and "end".
    const std::string body =
        SchemeTextOf([&](TBaseIO* io) { SaveTextCommon(written, io, 2, true, "", false); });
    TSchemeTextSource source("dllblock\r\n begin\r\n" + body + " end\r\n");
    TRecordingBlock* read = Read(bkModel, source);
    EXPECT_TRUE(source.Errors().empty()) << body;
    EXPECT_EQ(read->Options & placeFlags, options) << body;
    // Without the flag no offset is in the text, and the reader places the label itself; 3 and -4
    // can't be expected then.
    if (options & boNameAtOffset) {
      EXPECT_EQ(read->NameDx, 3) << body;
      EXPECT_EQ(read->NameDy, -4) << body;
    }
    // Writing the block read must give the same text again, which also catches a word lost or
    // added outside the two flags.
    EXPECT_EQ(
        SchemeTextOf([&](TBaseIO* io) { SaveTextCommon(*read, io, 2, true, "", false); }), body);
  }
}

TEST_F(BlockTextForm, ModelLineNeedsALibraryAndAFunction) {
  TRecordingBlock block(nullptr, "B", nullptr, bkModel);
  // Slot 0 holds the plain names, slot 1 those written as file64 and func64.
  block.Model.SetSlotNames(0, "lib.so", "");
  block.ModelFlags = bmCycle | bmDraw;
  block.BlockData.Width = 5;
  block.BlockData.Height = 6;
  // Library without function: no model line, and no size, which goes with
  // the "draw" word the next read would not have.
  EXPECT_EQ(TextLines(SchemeTextOf([&](TBaseIO* io) { SaveTextCommon(block, io, -1, true, "", false); })),
            std::vector<std::string>{});
  // One complete pair is enough for the model line. The library without a function in slot 0 stays
  // out of the text even now, while the flags and the size appear.
  block.Model.SetSlotNames(1, "lib64.so", "f");
  EXPECT_EQ(TextLines(SchemeTextOf([&](TBaseIO* io) { SaveTextCommon(block, io, -1, true, "", false); })),
            (std::vector<std::string>{"dll file64 \"lib64.so\" func64 \"f\" cycle draw", "rect 5 6"}));
}

// Three cases: no parent, a parent with ids omitted, and a parent with ids kept. The last alone
// writes the position, and the layer line along with it.
TEST_F(BlockTextForm, BlockWithoutParentOrWithIdsOmittedHasNoPosition) {
  TRecordingBlock loose(nullptr, "B", nullptr, bkModel);
  loose.X = 5;
  EXPECT_EQ(SchemeTextOf([&](TBaseIO* io) { SaveTextCommon(loose, io, 0, false, "", false); }), "");
  auto* child = new TRecordingBlock(root.get(), "C", nullptr, bkModel);
  child->X = 5;
  EXPECT_EQ(SchemeTextOf([&](TBaseIO* io) { SaveTextCommon(*child, io, 0, true, "", false); }), "");
  EXPECT_EQ(SchemeTextOf([&](TBaseIO* io) { SaveTextCommon(*child, io, 0, false, "", false); }),
            "pos 5 0\r\nlayer id 1\r\n");
}

// A faulty word costs one error and the block is still read. "name pos x 2" sets boNameAtOffset
// although the first number is bad, and "fixed" is accepted without an error and without setting a
// flag, so that row keeps boSizeable alone. The last row has its bad number in the head line
// instead of the body.
TEST_F(BlockTextForm, BodyLinesSetFlagsAndReportProblems) {
  struct Case {
    const char* text;
    uint32_t options;
    int errors;
  };
  const Case cases[] = {
      {"dllblock\n begin\n  name bold\n end\n", 0, 1},
      {"dllblock\n begin\n  name hidden up translate\n end\n", boNameHidden | boNameUp | boNameTranslated, 0},
      {"dllblock\n begin\n  name pos x 2\n end\n", boNameAtOffset, 1},
      {"dllblock\n begin\n  options fixed sizeable\n end\n", boSizeable, 0},
      {"dllblock\n begin\n  options wide\n end\n", 0, 1},
      {"dllblock\n begin\n  sparkle\n end\n", 0, 1},
      {"dllblock pos 1 x\n begin\n end\n", 0, 1},
  };
  for (const Case& c : cases) {
    TSchemeTextSource source(c.text);
    TRecordingBlock* block = Read(bkModel, source);
    EXPECT_EQ(block->Options, c.options) << c.text;
    EXPECT_EQ(static_cast<int>(source.Errors().size()), c.errors) << c.text;
    delete block;
  }
}

// bmCycle is the default for a missing model line, not something added to one that is there: "draw
// key" gives exactly those two flags, and a complete line without flag words gives 0. An
// incomplete line counts as missing, so its "draw" is dropped and the default comes back.
TEST_F(BlockTextForm, ModelBlockWithoutModelLineRunsEveryCycle) {
  TSchemeTextSource without("dllblock\n begin\n end\n");
  EXPECT_EQ(Read(bkModel, without)->ModelFlags, bmCycle);
  TSchemeTextSource with("dllblock\n begin\n  dll file \"a\" func \"b\" draw key\n end\n");
  TRecordingBlock* block = Read(bkModel, with);
  EXPECT_EQ(block->ModelFlags, bmDraw | bmKey);
  // Names given without the 64 suffix land in the 32-bit pair.
  EXPECT_EQ(block->Model->Pair32.Func.GetUtf8(), "b");
  TSchemeTextSource plain("dllblock\n begin\n  dll file \"a\" func \"b\"\n end\n");
  EXPECT_EQ(Read(bkModel, plain)->ModelFlags, 0u);
  // Flags on a model line without a library and a function are not kept:
  // they would never be written.
  TSchemeTextSource incomplete("dllblock\n begin\n  dll file \"a\" draw\n  rect 3 3\n end\n");
  EXPECT_EQ(Read(bkModel, incomplete)->ModelFlags, bmCycle);
}

TEST_F(BlockTextForm, ModelBlockPlacesItsNameLabelUnlessTheTextPlacedIt) {
  TSchemeTextSource sized("dllblock\n begin\n  rect 80 50\n end\n");
  TRecordingBlock* read = Read(bkModel, sized);
  // The expected offsets come from a second block of the same size and PlaceNameLabel, not from
  // fixed numbers, so the test does not depend on the placement rule itself.
  TRecordingBlock same(root.get(), "Same", nullptr, bkModel);
  same.BlockData.Width = 80;
  same.BlockData.Height = 50;
  same.PlaceNameLabel();
  EXPECT_EQ(read->NameDx, same.NameDx);
  EXPECT_EQ(read->NameDy, same.NameDy);
  // Here the offset in the text wins: the placement done for a model block after reading must not
  // overwrite 3 and 4.
  TSchemeTextSource placed("dllblock\n begin\n  rect 80 50\n  name pos 3 4\n end\n");
  TRecordingBlock* kept = Read(bkModel, placed);
  EXPECT_EQ(kept->NameDx, 3);
  EXPECT_EQ(kept->NameDy, 4);
}

// An input block is meant to have one variable. The surplus one is reported but not thrown away,
// so both fields and their values exist afterwards. One message covers the whole section, and the
// total of 1 rules out a further error per variable.
TEST_F(BlockTextForm, InputBlockKeepsEveryVariableButReportsThemOnce) {
  TSchemeTextSource source(
      "input\n begin\n  vars\n   begin\n    double name \"a\" out\n    double name \"b\" out\n"
      "   end\n end\n");
  TRecordingBlock* block = Read(bkInput, source);
  ASSERT_NE(block->VarStruct, nullptr);
  EXPECT_EQ(block->VarStruct->FieldCount(), 2);
  EXPECT_NE(block->VarValues(), nullptr);
  EXPECT_EQ(CountContaining(source.Errors(), "только одна переменная"), 1);
  EXPECT_EQ(source.Errors().size(), 1u);
}

TEST_F(BlockTextForm, LayerByNameFallsBackToTheDefaultLayer) {
  TLayer* second = nullptr;
  root->AddLayer("Second", false, 0, &second);
  TSchemeTextSource known("dllblock\n begin\n  layer name \"Second\"\n end\n");
  EXPECT_EQ(Read(bkModel, known)->LayerId, second->Id);
  // The name is looked up after "layer id 9" was read; the unknown name must end at the default
  // layer and not leave 9 standing.
  TSchemeTextSource unknown("dllblock\n begin\n  layer id 9\n  layer name \"Nowhere\"\n end\n");
  EXPECT_EQ(Read(bkModel, unknown)->LayerId, root->DefaultLayerId());
}

// The reads share one root, so the order matters: the block read as "A" with kept ids is the
// sibling that the later "A" clashes with.
TEST_F(BlockTextForm, HeadLine) {
  TSchemeTextSource bare("dllblock\n begin\n end\n");
  EXPECT_EQ(Read(bkModel, bare)->NameUtf8(), "Created");

  // Ids above 0x7FFFFFFF are written negative and read back as such.
  TLoadParameters keep;
  keep.KeepIds = true;
  // The id is a 32-bit unsigned number in signed notation: -2 stands for 2^32 - 2, which is
  // 0xFFFFFFFE. The transid is a string of hex digits and must come back with its leading zero.
  TSchemeTextSource ids("dllblock name \"A\" id -2 transid 0A0B pos 7 8\n begin\n end\n");
  TRecordingBlock* a = Read(bkModel, ids, keep);
  EXPECT_EQ(a->Id, 0xFFFFFFFEu);
  EXPECT_EQ(LongUidToHex(a->TransId), "0A0B");
  EXPECT_EQ(a->X, 7);
  EXPECT_EQ(a->Y, 8);

  // Without keeping ids a fresh id is given and the translation id dropped.
  TSchemeTextSource fresh("dllblock name \"F\" id 40 transid 0A0B\n begin\n end\n");
  TRecordingBlock* f = Read(bkModel, fresh);
  // The id from the text is ignored, and the new one must not be 0 either.
  EXPECT_NE(f->Id, 40u);
  EXPECT_NE(f->Id, 0u);
  EXPECT_EQ(LongUidLength(f->TransId), 0);

  // A name a sibling has is changed, and the change reported when asked.
  TLoadParameters report;
  report.ReportRenames = true;
  TSchemeTextSource clash("dllblock name \"A\"\n begin\n end\n");
  TRecordingBlock* b = Read(bkModel, clash, report);
  // No child has a "_dup" name yet, so the numbering starts at 1.
  EXPECT_EQ(b->NameUtf8(), "_dup1");
  EXPECT_EQ(CountContaining(clash.Errors(), "имя изменено на _dup1"), 1);

  // A head ending with "end" has no body: the next line is not read.
  TSchemeTextSource noBody("dllblock name \"N\" end\nnext\n");
  Read(bkModel, noBody);
  // The reader still stands on the head line, so "next" is left for whoever reads on.
  EXPECT_EQ(noBody.reader.Line(), "dllblock name \"N\" end");
}

TEST_F(BlockTextForm, ClashingNamesOfOneLoadShareTheDupCounterOrTakeNumbers) {
  new TRecordingBlock(root.get(), "A", nullptr, bkModel);
  new TRecordingBlock(root.get(), "_dup4", nullptr, bkModel);
  // Takes the parameters by reference, unlike Read, because the counter has to live on from one
  // block to the next within a load.
  const auto readInto = [&](TLoadParameters& params) {
    auto* block = new TRecordingBlock(root.get(), "Created", nullptr, bkModel);
    TSchemeTextSource clash("dllblock name \"A\"\n begin\n end\n");
    LoadBlockText(*block, clash, params);
    return block->NameUtf8();
  };
  // The counter starts after the highest "_dup" child and grows per clash.
  TLoadParameters dup;
  // "_dup4" is the highest child, so the first clash gets 5 and the counter is left at 6, the
  // number for the next clash.
  EXPECT_EQ(readInto(dup), "_dup5");
  EXPECT_EQ(dup.DupCounter, 6);
  EXPECT_EQ(readInto(dup), "_dup6");
  // Numbered names give the stem its lowest free number; a free name stays.
  TLoadParameters numbered;
  numbered.NumberedNames = true;
  EXPECT_EQ(readInto(numbered), "A1");
  EXPECT_EQ(readInto(numbered), "A2");
  // Numbered names do not touch the counter; -1 means it was never started.
  EXPECT_EQ(numbered.DupCounter, -1);
  // Without the name check the clash stays for the caller to settle.
  TLoadParameters unchecked;
  unchecked.UniqueNames = false;
  // Two children now have the name "A", which the load accepts when UniqueNames is off.
  EXPECT_EQ(readInto(unchecked), "A");
}

TEST_F(BlockTextForm, AutoSectionOutsideAModelBlockIsDroppedWhole) {
  // The section has its own "begin" and "end". If the reader skipped just the word "auto", the
  // inner "end" would close the block, and "pos 3 4" would be lost.
  TSchemeTextSource source(
      "output\n begin\n  auto\n   begin\n    var \"a\" ctrl \"b\"\n   end\n  pos 3 4\n end\n"
      "after\n");
  TRecordingBlock* block = Read(bkOutput, source);
  EXPECT_EQ(block->AutoConns, nullptr);
  EXPECT_EQ(block->X, 3);  // the lines after the section still belong to the block
  EXPECT_EQ(CountContaining(source.Errors(), "раздел auto"), 1);
  // One error for the section as a whole, none for the lines within it.
  EXPECT_EQ(source.Errors().size(), 1u);
  source.reader.NextLine(true);
  EXPECT_EQ(source.reader.Line(), "after");
}

TEST_F(BlockTextForm, VariablesReadAgainDropTheAutoConnectionsCheckedBefore) {
  // The connection joins "d" and "g" and is valid when it is read. The second "vars" section then
  // replaces the variables with "x" alone, so a connection that was kept would refer to variables
  // that no longer exist.
  TSchemeTextSource source(
      "dllblock\n begin\n  vars\n   begin\n    double name \"d\" in\n    signal name \"g\"\n"
      "   end\n  auto\n   begin\n    var \"d\" ctrl \"g\"\n   end\n  vars\n   begin\n"
      "    double name \"x\"\n   end\n end\n");
  TRecordingBlock* block = Read(bkModel, source);
  EXPECT_EQ(block->AutoConns, nullptr);
  EXPECT_EQ(block->FindVarByName("d"), nullptr);
}

// Collects what the body hands to the model layer.
class TCapturingModelHooks : public TBlockModelTextHooks {
 public:
  TInstallScope<TBlockModelTextHooks*> installed_{InstallBlockModelTextHooks, this};
  bool SaveModelTextData(TBlock*, TBaseIO*, int32_t) override { return true; }
  // Copies what the tests compare out of the load data, since they look at it after the read is
  // over. Calls grows with each call, while the flags and names show the latest one.
  void SetModelFromLoadData(TBlock*, bool, TDllLoadParams& data, TTextFileStack&) override {
    ++Calls;
    HasDll = data.HasDll;
    Text = data.Text;
    HasText = data.HasText;
    // Built from a pointer and a length, as the bytes may include zeros and need no terminator.
    Data.assign(data.Data.get(), data.Data.get() + data.DataSize);
    // The numbers 3 and 4 match the "blob 3 4 1" line of the test below. Without such a blob the
    // pointer is null and Blob keeps its earlier value.
    if (TBlockDataTextSaveBLOB* blob = data.Blobs.FindBlob(3, 4, false)) {
      std::vector<char> bytes(static_cast<size_t>(blob->Size));
      blob->StartRead();
      blob->Read(bytes.data(), blob->Size);
      blob->EndRead();
      Blob.assign(bytes.begin(), bytes.end());
    }
    ModelName = data.ModelName;
    HasAutoComp = data.HasAutoComp;
  }
  std::string Text;
  uint8_t HasText = 0;
  std::string Data;
  std::string Blob;
  std::string ModelName;
  uint8_t HasAutoComp = 0;
  uint8_t HasDll = 0;
  int Calls = 0;
};

TEST_F(BlockTextForm, PrivateDataSectionsGoToTheModelLoadData) {
  TCapturingModelHooks hooks;
  // In the text section blanks at both ends of a line are cut, the empty line is dropped and the
  // rest is joined with "\r\n", with none after the last. "data 3" gives the number of bytes and
  // then their hex digits. The blob's hex digits run over several lines, with the empty one passed
  // over: 41 42 43 and 44 make "ABCD".
  TSchemeTextSource source(
      "dllblock\n begin\n  dll file \"a\" func \"b\"\n  dlldata text\n   first line  \n\n"
      "   second\n  enddlldata\n  dlldata data 3 0A0B0C\n  blob 3 4 1\n   414243\n\n   44\n"
      "  endblob\n  autocomp model \"M\"\n end\n");
  Read(bkModel, source);
  // Compared with an empty list instead of by count, so that a failure prints the messages.
  EXPECT_EQ(source.Errors(), std::vector<std::string>());
  EXPECT_EQ(hooks.HasText, 1);
  EXPECT_EQ(hooks.Text, "first line\r\nsecond");
  EXPECT_EQ(hooks.Data, "\x0A\x0B\x0C");
  EXPECT_EQ(hooks.Blob, "ABCD");
  EXPECT_EQ(hooks.HasAutoComp, 1);
  EXPECT_EQ(hooks.ModelName, "M");
}

// The model layer hears of every block read, also of one without model
// lines (it then drops what an earlier model left), and of each once.
TEST_F(BlockTextForm, TheModelLayerIsToldOfBlocksWithAndWithoutModelLines) {
  // The same hooks watch both reads, so Calls going from 1 to 2 shows exactly one call per block.
  TCapturingModelHooks hooks;
  TSchemeTextSource plain("dllblock\n begin\n  pos 1 2\n end\n");
  delete Read(bkModel, plain);
  EXPECT_EQ(hooks.Calls, 1);
  EXPECT_EQ(hooks.HasDll, 0);
  EXPECT_EQ(hooks.HasText, 0);
  EXPECT_EQ(hooks.HasAutoComp, 0);
  TSchemeTextSource withModel("dllblock\n begin\n  dll file \"a\" func \"b\"\n  pos 1 2\n end\n");
  TRecordingBlock* block = Read(bkModel, withModel);
  EXPECT_EQ(hooks.Calls, 2);
  EXPECT_EQ(hooks.HasDll, 1);
  EXPECT_EQ(block->X, 1);
  delete block;
}

// The error on the model line ends the reading of the body but not of the block: the reader still
// goes on to the block's "end", so the next line is "after" and what follows is not misread as
// part of this block.
TEST_F(BlockTextForm, UnknownWordOnTheModelLineStopsTheBodyAtItsEnd) {
  TSchemeTextSource source("dllblock\n begin\n  dll file \"a\" sparkle\n  pos 5 5\n end\nafter\n");
  TRecordingBlock* block = Read(bkModel, source);
  EXPECT_EQ(block->X, 0);  // the rest of the body is passed over
  source.reader.NextLine(true);
  EXPECT_EQ(source.reader.Line(), "after");
}

}  // namespace
