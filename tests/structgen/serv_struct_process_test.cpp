#include <gtest/gtest.h>

#include <QString>

#include "struct_gen_test_support.h"
#include "structgen/serv_struct_gen_holder.h"

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// Two output files: one with the records' regions, one with the steps.
const QByteArray kDefinition =
    "action define \"// @NAME@ begin\" \"// @NAME@ end\"\n"
    "action servoffset \"// steps\" \"// end steps\"\n"
    "file recs.h define\n"
    "file steps.h servoffset\n"
    "mainstruct 1\n"
    "struct A\nfield int x\n"
    "struct AB\nfield int y\n";

class ServStructProcess : public ::testing::Test {
 protected:
  QString Definition() const { return folder_.Path(QStringLiteral("StructDef.txt")); }
  bool Process(bool force = false) { return TServStructGenHolder().ProcessFile(Definition(), force); }

  TGenFolder folder_;
  TBoxRecorder boxes_;
};

// Markers match with every blank ignored and as a prefix; the text between
// them is replaced, everything else stays; a second run gives the same file.
TEST_F(ServStructProcess, RegionsAreReplacedAndRegeneratingIsStable) {
  folder_.Write("StructDef.txt", kDefinition, 10);
  folder_.Write("recs.h",
                "head\n"
                "struct AB\n"
                "  //  A B   begin here\n"  // blanks inside the marker, text after it
                "old line\n"
                "// AB end\n"
                "};\n"
                "struct A\n"
                "// A begin\n"
                "// A end\n"
                "};\n",
                5);
  folder_.Write("steps.h", "  // steps\nstale\n// end steps\ntail\n", 20);
  ASSERT_TRUE(Process());
  const QByteArray recs =
      kBom +
      "head\r\nstruct AB\r\n  //  A B   begin here\r\n{ union\r\n    { int y;\r\n"
      "      ZPXBIGGESTTYPE align0;\r\n    };\r\n// AB end\r\n};\r\nstruct A\r\n// A begin\r\n"
      "{ union\r\n    { int x;\r\n      ZPXBIGGESTTYPE align0;\r\n    };\r\n// A end\r\n};\r\n";
  EXPECT_EQ(folder_.Read("recs.h"), recs);
  EXPECT_EQ(folder_.Read("steps.h"), kBom +
                                         "  // steps\r\n  _o(A,0)\r\n    _f(A,x) // 0\r\n"
                                         "  _o(AB,1)\r\n    _f(AB,y) // 0\r\n// end steps\r\ntail\r\n");
  // The files written before are kept as backups.
  EXPECT_TRUE(folder_.Read("recs.pre_gen").startsWith("head\nstruct AB\n"));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].Text, "Processed:\nrecs.h\nsteps.h");
  EXPECT_EQ(boxes_.Boxes()[0].Flags, 64);
  EXPECT_EQ(boxes_.Boxes()[0].Caption, u"");

  // The definition touched after the files were written.
  folder_.TouchLater("StructDef.txt");
  ASSERT_TRUE(Process());
  EXPECT_EQ(folder_.Read("recs.h"), recs);
  EXPECT_EQ(folder_.Read("recs.pre_gen"), recs);
}

struct TTimeCase {
  const char* What;
  int RecsMinute;
  int StepsMinute;
  bool Regenerated;
};

// The definition was written at minute 10: the first output file whose
// time is not later decides; equal counts as outdated.
TEST_F(ServStructProcess, OnlyAnOutputFileNotNewerThanTheDefinitionCausesARun) {
  const TTimeCase cases[] = {
      {"both newer", 11, 12, false},
      {"first as old", 10, 12, true},
      {"second older", 11, 9, true},
  };
  for (const TTimeCase& c : cases) {
    TGenFolder folder;
    folder.Write("StructDef.txt", kDefinition, 10);
    folder.Write("recs.h", "// A begin\n// A end\n", c.RecsMinute);
    folder.Write("steps.h", "// steps\n// end steps\n", c.StepsMinute);
    boxes_.Boxes().clear();
    EXPECT_EQ(TServStructGenHolder().ProcessFile(folder.Path("StructDef.txt"), false),
              c.Regenerated)
        << c.What;
    EXPECT_EQ(folder.Read("recs.h") != "// A begin\n// A end\n", c.Regenerated) << c.What;
    EXPECT_EQ(boxes_.Boxes().size(), c.Regenerated ? 1u : 0u) << c.What;
    // Forced, the times do not count.
    if (!c.Regenerated) {
      EXPECT_TRUE(TServStructGenHolder().ProcessFile(folder.Path("StructDef.txt"), true)) << c.What;
    }
  }
}

// A region without its end marker keeps its whole file unsaved; the other
// file is still saved.
TEST_F(ServStructProcess, ARegionWithoutEndMarkerLeavesItsFileUnsaved) {
  folder_.Write("StructDef.txt", kDefinition, 10);
  const QByteArray recs = "// A begin\nx\n// A end\n// AB begin\nnever closed\n";
  folder_.Write("recs.h", recs, 5);
  folder_.Write("steps.h", "// steps\n// end steps\n", 5);
  EXPECT_TRUE(Process());
  EXPECT_EQ(folder_.Read("recs.h"), recs);
  EXPECT_FALSE(folder_.Exists("recs.pre_gen"));
  EXPECT_TRUE(folder_.Read("steps.h").contains("_o(AB,1)"));
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[0].Text, "recs.h\nno end marker: //ABend");
  EXPECT_EQ(boxes_.Boxes()[0].Flags, 48);
  EXPECT_EQ(boxes_.Boxes()[1].Text, "Errors:\nrecs.h\nProcessed:\nsteps.h");
  EXPECT_EQ(boxes_.Boxes()[1].Flags, 16);
}

struct TFailureCase {
  const char* What;
  QByteArray Definition;
  bool WriteRecs;
  QByteArray Recs;
  std::string Box;
};

// Failures before anything is written: one warning, no file touched.
TEST_F(ServStructProcess, AFailedStepReportsAndWritesNothing) {
  const TFailureCase cases[] = {
      {"rejected line", kDefinition + "field int y\n", true, "// A begin\n// A end\n",
       "ProcessFile load error:\nfield int y"},
      {"missing output file", kDefinition, false, "", "recs.h time read error"},
      {"output not UTF-8", kDefinition, true, "// A begin\n\xff\xfe\x80\n// A end\n",
       "recs.h load error"},
  };
  for (const TFailureCase& c : cases) {
    TGenFolder folder;
    folder.Write("StructDef.txt", c.Definition, 10);
    if (c.WriteRecs) folder.Write("recs.h", c.Recs, 5);
    folder.Write("steps.h", "// steps\n// end steps\n", 5);
    boxes_.Boxes().clear();
    EXPECT_FALSE(TServStructGenHolder().ProcessFile(folder.Path("StructDef.txt"), false)) << c.What;
    ASSERT_EQ(boxes_.Boxes().size(), 1u) << c.What;
    EXPECT_EQ(boxes_.Boxes()[0].Text, c.Box) << c.What;
    EXPECT_EQ(boxes_.Boxes()[0].Flags, 48) << c.What;
    EXPECT_EQ(folder.Read("steps.h"), "// steps\n// end steps\n") << c.What;
    if (c.WriteRecs) {
      EXPECT_EQ(folder.Read("recs.h"), c.Recs) << c.What;
    }
  }
}

// A run that finds no marker saves nothing and says so with an empty
// summary.
TEST_F(ServStructProcess, NoMarkersGiveAnEmptySummaryAndNoSave) {
  folder_.Write("StructDef.txt", kDefinition, 10);
  folder_.Write("recs.h", "plain\n", 5);
  folder_.Write("steps.h", "plain\n", 5);
  EXPECT_FALSE(Process());
  EXPECT_EQ(folder_.Read("recs.h"), "plain\n");
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].Text, "");
  EXPECT_EQ(boxes_.Boxes()[0].Flags, 64);
}

// A definition without structures or output files has nothing to do.
TEST_F(ServStructProcess, ADefinitionWithoutStructuresIsSilent) {
  folder_.Write("StructDef.txt", "action servoffset s e\nfile steps.h servoffset\n", 10);
  folder_.Write("steps.h", "s\ne\n", 5);
  EXPECT_FALSE(Process());
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_EQ(folder_.Read("steps.h"), "s\ne\n");
}

}  // namespace
