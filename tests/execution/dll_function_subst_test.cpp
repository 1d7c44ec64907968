#include <gtest/gtest.h>

#include "execution/dll_function_subst.h"
#include "model_library_fixture.h"

namespace {

std::string SubstText(const TDualString& s) { return DualStringText(s).toStdString(); }

// Entries as "file32|func32|file64|func64".
std::vector<std::string> ReadEntries(const std::string& text) {
  TDllFunctionSubstList list;
  list.ReadText(text);
  std::vector<std::string> out;
  for (const TDllFunction& e : list.Entries())
    out.push_back(SubstText(e.Pair32.File) + "|" + SubstText(e.Pair32.Func) + "|" +
                  SubstText(e.Pair64.File) + "|" + SubstText(e.Pair64.Func));
  return out;
}

TEST(DllFunctionSubstTest, FileFormat) {
  struct Case {
    const char* text;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"ZPXDLLFUNCPAIRS\nfile A.dll file64 B.dll func f func64 g\n", {"A.dll|f|B.dll|g"}},
      // One function serves both platforms, whichever keyword gives it.
      {"ZPXDLLFUNCPAIRS\nfile A.dll file64 B.dll func64 g\n", {"A.dll|g|B.dll|g"}},
      {"ZPXDLLFUNCPAIRS\nfile A.dll file64 B.dll func f\n", {"A.dll|f|B.dll|f"}},
      // Files stay in force; functions belong to their line; a line without
      // a function adds nothing.
      {"ZPXDLLFUNCPAIRS\nfile A.dll file64 B.dll\nfunc f\nFUNC g\n", {"A.dll|f|B.dll|f",
                                                                       "A.dll|g|B.dll|g"}},
      // Comments, empty lines and blanks before the header are passed over;
      // the header may be followed by a blank or ",".
      {"\n; pairs\n  ZPXDLLFUNCPAIRS, v1\nfile A.dll file64 B.dll func *\n", {"A.dll|*|B.dll|*"}},
      {"\xEF\xBB\xBFZPXDLLFUNCPAIRS\r\nfile A.dll file64 B.dll func f\r\n", {"A.dll|f|B.dll|f"}},
      // A header in another letter case, or glued to more text, drops the file.
      {"zpxdllfuncpairs\nfile A.dll file64 B.dll func f\n", {}},
      {"ZPXDLLFUNCPAIRSX\nfile A.dll file64 B.dll func f\n", {}},
      {"file A.dll file64 B.dll func f\n", {}},
      // An unknown keyword ends its line; what came before counts.
      {"ZPXDLLFUNCPAIRS\nfile A.dll file64 B.dll func f bogus 1 func g\n", {"A.dll|f|B.dll|f"}},
      // Quoted values with blanks and escapes.
      {"ZPXDLLFUNCPAIRS\nfile \"My Lib.dll\" file64 \"C:\\\\x\\\"y.dll\" func f\n",
       {"My Lib.dll|f|C:\\x\"y.dll|f"}},
      // Without both files nothing is added.
      {"ZPXDLLFUNCPAIRS\nfile A.dll func f\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadEntries(c.text), c.entries) << c.text;
}

TEST(DllFunctionSubstTest, FindingSubstitutes) {
  TDllFunctionSubstList list;
  list.ReadText(
      "ZPXDLLFUNCPAIRS\n"
      "file A.dll file64 B.so func *\n"
      "file C.dll file64 D.so func f func64 f64\n"
      "file C.dll file64 E.so func f\n");
  TDualString file, function;
  bool wildcard = false;

  // Win32 slot empty, 64-bit (B, f): the wildcard entry gives (A, f).
  const TDllFunction toward32 = DllReference("", "", "b.SO", "f");
  EXPECT_EQ(list.FindEntry(toward32, 0, &wildcard), 0);
  EXPECT_TRUE(wildcard);
  ASSERT_TRUE(list.Substitute(toward32, 0, file, function));
  EXPECT_EQ(SubstText(file), "A.dll");
  EXPECT_EQ(SubstText(function), "f");

  // An exact function match; the first matching entry wins.
  const TDllFunction toward64 = DllReference("C.dll", "f", "", "");
  EXPECT_EQ(list.FindEntry(toward64, 1, &wildcard), 1);
  EXPECT_FALSE(wildcard);
  ASSERT_TRUE(list.Substitute(toward64, 1, file, function));
  EXPECT_EQ(SubstText(file), "D.so");
  EXPECT_EQ(SubstText(function), "f64");

  EXPECT_EQ(list.FindEntry(DllReference("C.dll", "F", "", ""), 1, nullptr), -1);
  EXPECT_EQ(list.FindEntry(toward64, 2, nullptr), -1);

  TDllFunction filled = DllReference("", "", "B.so", "f");
  EXPECT_TRUE(list.FillEmptySlots(filled));
  EXPECT_EQ(filled.Describe(), "A.dll @ f");
  TDllFunction full = DllReference("X.dll", "f", "B.so", "f");
  EXPECT_FALSE(list.FillEmptySlots(full));
}

using DllSubstFilesTest = ModelLibraryTest;

TEST_F(DllSubstFilesTest, FolderFilesComeBeforeSubfolders) {
  const QByteArray header = "ZPXDLLFUNCPAIRS\n";
  WriteFile(DllFolder() + "sub/deep.dlleq", header + "file A.dll file64 Deep.so func *\n");
  WriteFile(DllFolder() + "top.dlleq", header + "file A.dll file64 Top.so func *\n");
  WriteFile(DllFolder() + ".hidden.dlleq", header + "file A.dll file64 Hidden.so func *\n");
  WriteFile(DllFolder() + "other.txt", header + "file A.dll file64 Other.so func *\n");
  TDLLManager& manager = DLLManager();
  TDllFunction r = DllReference("A.dll", "f", "", "");
  EXPECT_TRUE(manager.FillFromSubstitutions(r));
  EXPECT_EQ(SubstText(r.Pair64.File), "Top.so");
  EXPECT_EQ(SubstText(r.Pair64.Func), "f");
  // The files were read for this call only.
  EXPECT_FALSE(manager.SubstitutionsLoaded());
  manager.LoadSubstitutions();
  ASSERT_EQ(manager.Substitutions().Entries().size(), 2u);
  EXPECT_EQ(SubstText(manager.Substitutions().Entries()[1].Pair64.File), "Deep.so");
  // Once loaded they stay loaded: a file added later is not seen.
  WriteFile(DllFolder() + "late.dlleq", header + "file L.dll file64 L.so func *\n");
  TDllFunction late = DllReference("L.dll", "f", "", "");
  EXPECT_FALSE(manager.FillFromSubstitutions(late));
  EXPECT_TRUE(manager.SubstitutionsLoaded());
}

}  // namespace
