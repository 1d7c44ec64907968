// Structure types: the holder's operations, its "types" section and binary
// form, and the default type set file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/installed_slot.h"
#include "struct_test_support.h"
#include "tests/variables/fake_struct_users.h"
#include "variables/struct_holder.h"
#include "variables/struct_type_users.h"
#include "variables/var_translation.h"

namespace {

class StructHolder : public StructKinds {};

std::string TypeNames(const TStructHolder& h) {
  std::string all;
  for (int32_t i = 0; i < h.Count(); ++i) all += (i ? "," : "") + h.TypeNameAt(i);
  return all;
}

std::string SavedText(TStructHolder& h, int32_t indent = 0) {
  return BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(h.SaveText(io, indent)); });
}

// Point {x, y}; Segment {a Point, b Point}; Plain {n}.
void FillShapes(TStructHolder& h) {
  h.AddCopy(MakeStruct({{"D", "x"}, {"D", "y"}}, "Point").get());
  auto segment = MakeStruct({}, "Segment");
  for (const char* name : {"a", "b"}) {
    TStructVar* p = h.CloneOfType("Point");
    p->Name.SetUtf8(name);
    segment->AppendField(p);
  }
  h.AddCopy(segment.get());
  h.AddCopy(MakeStruct({{"I", "n"}}, "Plain").get());
}

TEST_F(StructHolder, CopiesAreTemplates) {
  auto s = MakeStruct({{"D", "x"}}, "P");
  s->SetDirLetter('I');
  s->SetFlagByte(1);
  TStructHolder h;
  h.AddCopy(s.get());
  TStructVar* t = h.FindByName("P");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t, s.get());
  EXPECT_EQ(t->DirLetter, 0);
  EXPECT_EQ(t->RunMark, 2);
  EXPECT_EQ(t->GetField(0)->DirLetter, 0);
  EXPECT_EQ(t->GetField(0)->RunMark, 2);
  EXPECT_EQ(h.CloneOfType(""), nullptr);
  EXPECT_EQ(h.CloneOfType("Q"), nullptr);
  std::unique_ptr<TStructVar> c(h.CloneOfType("P"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TypeText(), "{D}");
}

TEST_F(StructHolder, UniqueTypeNames) {
  TStructHolder h;
  for (const char* n : {"Point", "Point2", "Pointer"}) h.AddCopy(MakeStruct({}, n).get());
  EXPECT_EQ(h.UniqueTypeName("Point"), "Point3");
  EXPECT_EQ(h.UniqueTypeName("Pointer"), "Pointer1");
  EXPECT_EQ(h.UniqueTypeName("Line"), "Line");
  h.AddCopy(MakeStruct({}, "Point4").get());
  EXPECT_EQ(h.UniqueTypeName("Point"), "Point5");
}

TEST_F(StructHolder, ReplacingATypeReachesItsUses) {
  TStructHolder h;
  FillShapes(h);
  auto point3 = MakeStruct({{"D", "x"}, {"D", "y"}, {"D", "z"}}, "Point");
  h.ReplaceType("Point", point3.get());
  EXPECT_EQ(h.FindByName("Point")->TypeText(), "{DDD}");
  TStructVar* segment = h.FindByName("Segment");
  EXPECT_EQ(segment->TypeText(), "{{DDD}{DDD}}");
  EXPECT_EQ(segment->GetField(1)->NameUtf8(), "b");
  h.ReplaceType("Nothing", point3.get());
  EXPECT_EQ(TypeNames(h), "Point,Segment,Plain");

  // A rename: the definition carries the new name.
  auto renamed = MakeStruct({{"D", "x"}}, "Pt");
  h.ReplaceType("Point", renamed.get());
  EXPECT_EQ(TypeNames(h), "Pt,Segment,Plain");
  EXPECT_EQ(segment->GetField(0)->StructTypeName(), "Pt");
}

TEST_F(StructHolder, UseQueries) {
  TStructHolder h;
  FillShapes(h);
  QStringList names;
  h.ListTypesNotUsing(names, "Point");
  EXPECT_EQ(names.join(',').toStdString(), "Plain");
  names.clear();
  h.ListTypesNotUsing(names, "");
  EXPECT_EQ(names.size(), 3);
  EXPECT_TRUE(h.UsedByOtherType("Point"));
  EXPECT_FALSE(h.UsedByOtherType("Segment"));
  EXPECT_TRUE(h.CanUseTypeName("Point", "Point"));
  EXPECT_FALSE(h.CanUseTypeName("Point", "Plain"));
  EXPECT_TRUE(h.CanUseTypeName("Point", "Vector"));
  EXPECT_FALSE(h.CanUseTypeName("Point", ""));
  EXPECT_EQ(h.DefaultTextOfType("Segment"), "{{0, 0}, {0, 0}}");
  EXPECT_EQ(h.DefaultTextOfType("None"), "");

  h.AddCopy(MakeStruct({{"D", "x"}, {"D", "y"}}, "Coords").get());
  auto probe = MakeStruct({{"D", "x"}, {"D", "y"}});
  std::unique_ptr<QStringList> same(h.SameLayoutTypes(probe.get()));
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->join(',').toStdString(), "Coords,Point");
  auto other = MakeStruct({{"D", "x"}, {"D", "z"}});
  EXPECT_EQ(h.SameLayoutTypes(other.get()), nullptr);
  EXPECT_EQ(h.SameLayoutTypes(nullptr), nullptr);
}

TEST_F(StructHolder, OrderCopyAndDelete) {
  TStructHolder h;
  FillShapes(h);
  h.MoveType(0, 10);
  EXPECT_EQ(TypeNames(h), "Segment,Plain,Point");
  h.MoveType(5, 0);
  h.MoveType(1, -1);
  EXPECT_EQ(TypeNames(h), "Segment,Plain,Point");
  TStructHolder copy;
  copy.AddCopy(MakeStruct({}, "Old").get());
  copy.CopyFrom(&h);
  EXPECT_EQ(TypeNames(copy), "Segment,Plain,Point");
  EXPECT_NE(copy.TypeAt(0), h.TypeAt(0));
  copy.DeleteType("Plain");
  copy.DeleteType("Nothing");
  EXPECT_EQ(TypeNames(copy), "Segment,Point");
  copy.CopyFrom(nullptr);
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(copy.TypeNameAt(0), "");
}

// ------------------------------------------------------------ text section

TEST_F(StructHolder, EmptySection) {
  TStructHolder h;
  EXPECT_EQ(SavedText(h), "types\r\n begin\r\n end\r\n");
  EXPECT_EQ(SavedText(h, -1), "types\r\nbegin\r\nend\r\n");
  h.AddCopy(MakeStruct({}, "Stale").get());
  TTextSource text("types\n begin\n end\n");
  EXPECT_TRUE(h.LoadText(text.reader));
  EXPECT_TRUE(h.IsEmpty());
}

TEST_F(StructHolder, SectionTextByteForByte) {
  TStructHolder h;
  FillShapes(h);
  const std::string text = SavedText(h, 1);
  EXPECT_EQ(text,
            " types\r\n"
            "  begin\r\n"
            "   struct type \"Point\" \r\n"
            "    begin\r\n"
            "     double name \"x\" default \"0\"\r\n"
            "     double name \"y\" default \"0\"\r\n"
            "    end\r\n"
            "   struct type \"Segment\" \r\n"
            "    begin\r\n"
            "     struct type \"Point\" name \"a\" default \"{0, 0}\"\r\n"
            "     struct type \"Point\" name \"b\" default \"{0, 0}\"\r\n"
            "    end\r\n"
            "   struct type \"Plain\" \r\n"
            "    begin\r\n"
            "     int name \"n\" default 0\r\n"
            "    end\r\n"
            "  end\r\n");
  TTextSource source(text);
  TStructHolder loaded;
  ASSERT_TRUE(loaded.LoadText(source.reader));
  EXPECT_TRUE(source.Errors().empty());
  EXPECT_EQ(SavedText(loaded, 1), text);
}

TEST_F(StructHolder, ForwardReferencesAreFilledIn) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"Line\"\n   begin\n"
      "    struct type \"Pt\" name \"from\" default \"{1, 2}\"\n"
      "    int name \"width\"\n"
      "   end\n"
      "  struct type \"Pt\"\n   begin\n    double name \"x\"\n    double name \"y\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(h.LoadText(text.reader));
  EXPECT_TRUE(text.Errors().empty());
  EXPECT_EQ(TypeNames(h), "Line,Pt");
  EXPECT_EQ(h.FindByName("Line")->TypeText(), "{{DD}I}");
  EXPECT_EQ(h.FindByName("Line")->GetField(0)->NameUtf8(), "from");
}

TEST_F(StructHolder, SyntaxErrorsSkipTheirBlock) {
  TTextSource text(
      "types\n begin\n"
      "  struct kind \"A\"\n   begin\n    double name \"x\"\n    begin\n    end\n   end\n"
      "  struct type \"B\"\n   begin\n    int name \"n\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(h.LoadText(text.reader));
  EXPECT_EQ(TypeNames(h), "B");
  ASSERT_EQ(text.Errors().size(), 1u);
  EXPECT_NE(text.Errors()[0].find("Структуры: ошибка синтаксиса"), std::string::npos);
}

// Types are found by name: a type without one is a syntax error and its
// block is skipped (saved, it would not read back).
TEST_F(StructHolder, ATypeWithoutNameIsASyntaxError) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"\"\n   begin\n    int name \"n\"\n   end\n"
      "  struct type\n   begin\n    struct type \"B\" name \"b\"\n   end\n"
      "  struct type \"B\"\n   begin\n    int name \"n\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(h.LoadText(text.reader));
  EXPECT_EQ(TypeNames(h), "B");
  ASSERT_EQ(text.Errors().size(), 2u);
  for (const auto& e : text.Errors())
    EXPECT_NE(e.find("Структуры: ошибка синтаксиса"), std::string::npos);
}

TEST_F(StructHolder, AnUnknownWordEndsTheSection) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"A\"\n   begin\n    int name \"n\"\n   end\n"
      "  Strange words\n"
      "  struct type \"B\"\n   begin\n   end\n"
      " end\n"
      "next\n");
  TStructHolder h;
  ASSERT_TRUE(h.LoadText(text.reader));
  EXPECT_EQ(TypeNames(h), "A");
  ASSERT_EQ(text.Errors().size(), 1u);
  EXPECT_NE(text.Errors()[0].find("Структуры: неизвестное слово в описании структур: \"Strange\""),
            std::string::npos);
  ASSERT_TRUE(text.reader.NextLine(true));
  EXPECT_EQ(text.reader.Line(), "next");
}

TEST_F(StructHolder, ATypeDefinedTwiceKeepsTheLaterDefinition) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"A\"\n   begin\n    int name \"n\"\n   end\n"
      "  struct type \"B\"\n   begin\n    struct type \"A\" name \"a\"\n   end\n"
      "  struct type \"A\"\n   begin\n    double name \"x\"\n    double name \"y\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(h.LoadText(text.reader));
  EXPECT_EQ(TypeNames(h), "B,A");
  EXPECT_EQ(h.FindByName("A")->TypeText(), "{DD}");
  EXPECT_EQ(h.FindByName("B")->TypeText(), "{{DD}}");
  ASSERT_EQ(text.Errors().size(), 1u);
  EXPECT_NE(text.Errors()[0].find("\"A\""), std::string::npos);
}

// A later definition that holds a field of its own type finds the type
// empty, as a first definition does: the types read back as they are saved.
TEST_F(StructHolder, ALaterDefinitionOfItsOwnTypeReadsBackAsSaved) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"A\"\n   begin\n    int name \"n\" default 5\n   end\n"
      "  struct type \"A\"\n   begin\n    struct type \"A\" name \"self\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(h.LoadText(text.reader));
  EXPECT_EQ(TypeNames(h), "A");
  EXPECT_EQ(h.FindByName("A")->TypeText(), "{{}}");
  const std::string saved = SavedText(h);
  TTextSource again(saved);
  TStructHolder back;
  ASSERT_TRUE(back.LoadText(again.reader));
  EXPECT_TRUE(again.Errors().empty());
  EXPECT_EQ(SavedText(back), saved);
}

// A later definition that reaches the earlier one through another type:
// the types hold what their saved text reads back to, and save in an order
// that reads back to them.
TEST_F(StructHolder, ALaterDefinitionReadsBackAsSaved) {
  struct TCase {
    const char* text;
    const char* names;
    const char* firstType;  // TypeText of the first type listed
  };
  const TCase cases[] = {
      // B holds A; A, defined again, holds B, which holds A empty.
      {"  struct type \"A\"\n   begin\n    int name \"n\"\n   end\n"
       "  struct type \"B\"\n   begin\n    struct type \"A\" name \"a\"\n   end\n"
       "  struct type \"A\"\n   begin\n    struct type \"B\" name \"b\"\n   end\n",
       "B,A", "{{{{}}}}"},
      // P holds S before S is defined; S is defined holding itself, then
      // again holding P: the P inside S holds S empty, not the earlier S.
      {"  struct type \"P\"\n   begin\n    double name \"x\"\n"
       "    struct type \"S\" name \"s\"\n   end\n"
       "  struct type \"S\"\n   begin\n    struct type \"S\" name \"self\"\n   end\n"
       "  struct type \"S\"\n   begin\n    struct type \"P\" name \"p\"\n   end\n",
       "P,S", "{D{{D{}}}}"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    TTextSource text(std::string("types\n begin\n") + c.text + " end\n");
    TStructHolder h;
    ASSERT_TRUE(h.LoadText(text.reader));
    EXPECT_EQ(TypeNames(h), c.names);
    EXPECT_EQ(h.TypeAt(0)->TypeText(), c.firstType);
    const std::string saved = SavedText(h);
    TTextSource again(saved);
    TStructHolder back;
    ASSERT_TRUE(back.LoadText(again.reader));
    EXPECT_TRUE(again.Errors().empty());
    EXPECT_EQ(SavedText(back), saved);
  }
}

TEST_F(StructHolder, ATextThatEndsEarlyFails) {
  TTextSource text("types\n begin\n  struct type \"A\"\n   begin\n    int name \"n\"\n");
  TStructHolder h;
  EXPECT_FALSE(h.LoadText(text.reader));
}

// Translates "gain" into "усиление" and remembers the paths it was asked for.
class TFakeTranslation : public TVarTranslation {
 public:
  bool Collecting() const override { return false; }
  bool ProcessText(int32_t, const std::string& text, const std::string& ownerPath,
                   std::string& translation, int32_t& row) override {
    paths += ownerPath + ";";
    row = -2;
    if (text != "gain") return false;
    translation = "усиление";
    return true;
  }
  void BeginOwnerChange() override {}
  void SetChanged() override {}
  bool CollectsProblems() const override { return false; }
  void ReportMissingTranslation(int32_t, const std::string&, int32_t,
                                const std::string&) override {}
  std::string paths;
};

class TFakeUndo : public TStructTypesUndo {
 public:
  void TakeStateBefore(const TStructHolder& h) override { log += "before" + TypeNames(h) + ";"; }
  void TakeStateAfterAndAdd(const TStructHolder&) override { log += "after;"; }
  void Drop() override { log += "drop;"; }
  std::string log;
};

TEST_F(StructHolder, TranslationOfTypeRemarks) {
  TStructHolder h;
  FillShapes(h);
  h.FindByName("Segment")->GetField(1)->SetRem("gain");
  h.FindByName("Plain")->SetRem("plain text");
  TFakeTranslation translation;
  TFakeUndo undo;
  bool changed = false;
  EXPECT_TRUE(h.Translate(translation, &undo, &changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(h.FindByName("Segment")->GetField(1)->GetRem(), "усиление");
  EXPECT_EQ(translation.paths, "Segment.b;Plain;");
  EXPECT_EQ(undo.log, "beforePoint,Segment,Plain;after;");

  TFakeUndo second;
  changed = false;
  EXPECT_FALSE(h.Translate(translation, &second, &changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(second.log, "beforePoint,Segment,Plain;drop;");
}

// ------------------------------------------------------------- binary form

TEST_F(StructHolder, BinaryRoundTripAndTruncation) {
  TStructHolder h;
  FillShapes(h);
  const std::string bytes = BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(h.SaveBin(io)); });
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\0\0\0", 4));
  // The first type's record follows at once: no letter byte before a type.
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));

  TByteSource source(bytes);
  TStructHolder loaded;
  ASSERT_TRUE(loaded.LoadBin(source.io()));
  EXPECT_EQ(TypeNames(loaded), "Point,Segment,Plain");
  EXPECT_EQ(SavedText(loaded), SavedText(h));

  // Ending in the middle of the third type: failure, and nothing is kept.
  TStructHolder third;
  third.AddCopy(MakeStruct({}, "Old").get());
  TByteSource cut(bytes.substr(0, bytes.size() - 6));
  EXPECT_FALSE(third.LoadBin(cut.io()));
  EXPECT_TRUE(third.IsEmpty());

  TByteSource huge(std::string("\xff\xff\xff\x7f", 4) + std::string(64, '\0'));
  EXPECT_FALSE(third.LoadBin(huge.io()));
  EXPECT_TRUE(third.IsEmpty());
}

// -------------------------------------------------------- default type set

TEST_F(StructHolder, DefaultTypeSetFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("Types.dat");
  TStructHolder h;
  FillShapes(h);
  ASSERT_TRUE(SaveStructTypesFile(h, path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  file.close();
  EXPECT_TRUE(content.startsWith("\xEF\xBB\xBFtypes\r\n begin\r\n"));
  EXPECT_EQ(content.mid(3).toStdString(), SavedText(h));

  TStructHolder loaded;
  LoadStructTypesFile(loaded, path);
  EXPECT_EQ(TypeNames(loaded), "Point,Segment,Plain");

  // A missing file, an empty name or a file without a "types" line leave
  // the holder as it is.
  LoadStructTypesFile(loaded, dir.filePath("Missing.dat"));
  LoadStructTypesFile(loaded, QString());
  QFile other(dir.filePath("Other.dat"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("; nothing\nvars\n");
  other.close();
  LoadStructTypesFile(loaded, other.fileName());
  EXPECT_EQ(TypeNames(loaded), "Point,Segment,Plain");
  EXPECT_FALSE(SaveStructTypesFile(h, QString()));
}

// --------------------------------------------------- the factory and users

TEST_F(StructHolder, TheFactoryMakesStructuresOfHeldTypes) {
  TStructHolder h;
  FillShapes(h);
  std::unique_ptr<TVar> v(NewVarOfType('{', "Segment", &h, false));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->TypeText(), "{{DD}{DD}}");
  EXPECT_EQ(NewVarOfType('{', "Missing", &h, false), nullptr);
  std::unique_ptr<TVar> missing(NewVarOfType('{', "Missing", &h, true));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->StructTypeName(), "Missing");
  EXPECT_TRUE(missing->IsEmptyStruct());
  std::unique_ptr<TVar> anonymous(NewVarOfType('{', "", nullptr, false));
  ASSERT_NE(anonymous, nullptr);
  EXPECT_TRUE(anonymous->IsEmptyStruct());

  size_t position = 0;
  std::unique_ptr<TVar> built(VarFromTypeString("{IM{DA}}x", position));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->TypeText(), "{IM{DA}}");
  EXPECT_EQ(position, 8u);
  EXPECT_EQ(static_cast<TStructVar*>(built.get())->FieldOffset(1), 4);
}

TEST_F(StructHolder, SchemeUsersAreReachedThroughTheirHook) {
  EXPECT_EQ(BlocksUsingStructType("Point"), 0);
  EXPECT_FALSE(BusesUseStructType("Bus"));
  TFakeStructUsers users;
  users.Blocks["Point"] = 3;
  users.Buses["Bus"] = true;
  SchemeStructTypes.AddCopy(MakeStruct({{"D", "x"}}, "NewPoint").get());
  EXPECT_EQ(BlocksUsingStructType("Point"), 3);
  EXPECT_TRUE(BusesUseStructType("Bus"));
  PropagateStructTypeChange("Point", "NewPoint", nullptr, nullptr);
  PropagateStructTypeChange("Point", "Unknown", nullptr, nullptr);
  EXPECT_EQ(users.Changes, std::vector<std::string>{"Point->NewPoint:1"});
  InstallStructTypeUsers(nullptr);
  SchemeStructTypes.DeleteType("NewPoint");
}

}  // namespace
