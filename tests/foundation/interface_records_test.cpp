/*
 * Checks the in-memory records behind the interface table: parameters with their text or integer
 * value, the objects and groups that hold them, and the table that declares parameter names. Each
 * test builds its records directly, without a file or stream. Much of it pins down edge cases that
 * callers rely on, such as null against empty text, lookups by a null name, and which pointers
 * stay valid as tables grow.
 */
#include "foundation/interface_records.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// A null pointer and an empty string both give a QString equal to QString(), so a test that must
// tell them apart has to check the pointer itself.
QString Text16(const char16_t* s) { return QString::fromUtf16(s); }

}  // namespace

TEST(InterfaceRecords, NewParamDefaults) {
  TInterfaceObject object;
  TInterfaceObjectParam* p = object.AddParam();
  EXPECT_EQ(p->Name(), nullptr);
  EXPECT_TRUE(p->OwnsName());
  EXPECT_EQ(p->Type(), 'S');
  // Kind -1 stands for no kind given, and as a search key it matches the first parameter.
  EXPECT_EQ(p->Kind, -1);
  EXPECT_EQ(p->Value, 0);
  EXPECT_EQ(p->Text(), nullptr);
  EXPECT_EQ(p->Excluded + p->Seen + p->Written + p->Present, 0);
  EXPECT_EQ(p->ValueText(), "");
  EXPECT_EQ(Text16(p->WideText()), QString());
}

TEST(InterfaceRecords, SetTextKeepsNullApartFromEmpty) {
  TInterfaceObjectParam a, b, c;
  a.SetText(nullptr);
  b.SetText(nullptr);
  c.SetText("");
  EXPECT_EQ(a.Text(), nullptr);
  ASSERT_NE(c.Text(), nullptr);
  EXPECT_STREQ(c.Text(), "");
  EXPECT_TRUE(a.SameValue(b));
  EXPECT_FALSE(a.SameValue(c));
  TInterfaceObjectParam i1, i2, x1, x2;
  i1.SetInt(5);
  i2.SetInt(5);
  EXPECT_TRUE(i1.SameValue(i2));
  i2.SetInt(6);
  EXPECT_FALSE(i1.SameValue(i2));
  EXPECT_FALSE(i1.SameValue(a));
  x1.SetType('Z');
  x2.SetType('Z');
  // The two are in the same state, yet unequal: only 'S' and 'I' values are ever compared.
  EXPECT_FALSE(x1.SameValue(x2));  // other types are never equal
}

TEST(InterfaceRecords, ValueTextAndIntegers) {
  TInterfaceObjectParam p;
  p.SetText("abc");
  p.SetInt(-12);
  EXPECT_EQ(p.Type(), 'I');
  // Setting an integer drops the old text. ValueText formats the number on request and does not
  // store it, so Text stays null until MakeIntText.
  EXPECT_EQ(p.Text(), nullptr);
  EXPECT_EQ(p.ValueText(), "-12");
  p.AppendText("zz");  // only texts append
  EXPECT_EQ(p.Type(), 'I');
  EXPECT_EQ(p.Text(), nullptr);
  p.MakeIntText();
  EXPECT_STREQ(p.Text(), "-12");
  EXPECT_EQ(p.Type(), 'I');
  EXPECT_EQ(p.Value, -12);
}

TEST(InterfaceRecords, WideTextFollowsChanges) {
  TInterfaceObjectParam p;
  p.SetText("Отмена");
  EXPECT_EQ(Text16(p.WideText()), QStringLiteral("Отмена"));
  // The wide text has already been read once here, so a conversion kept from that call would show
  // up as a missing "!".
  p.AppendText("!");
  EXPECT_EQ(Text16(p.WideText()), QStringLiteral("Отмена!"));
  p.SetText("");
  EXPECT_EQ(Text16(p.WideText()), QString());
}

TEST(InterfaceRecords, FindParamByKindAndName) {
  TInterfaceObject object;
  EXPECT_EQ(object.FindParamByKind(-1), nullptr);
  TInterfaceObjectParam* k3 = object.AddParam();
  k3->Kind = 3;
  TInterfaceObjectParam* k1 = object.AddParam();
  k1->Kind = 1;
  k1->SetName("Caption");
  // The first parameter has kind 3, so -1 works as a wildcard and is not compared with the stored
  // kind.
  EXPECT_EQ(object.FindParamByKind(-1), k3);  // the first of the list
  EXPECT_EQ(object.FindParamByKind(1), k1);
  EXPECT_EQ(object.FindParamByKind(2), nullptr);
  EXPECT_EQ(object.FindParamByName("Caption"), k1);
  EXPECT_EQ(object.FindParamByName("caption"), nullptr);
  // The first parameter has no name, and a null key must not match it.
  EXPECT_EQ(object.FindParamByName(nullptr), nullptr);
}

TEST(InterfaceRecords, SetAndAppendByName) {
  TInterfaceObject object;
  // The last argument, when true, allows changes to existing parameters only. With false a missing
  // name is added, except a null one, which is refused either way.
  EXPECT_EQ(object.SetTextByName("T", "abc", true), nullptr);
  EXPECT_EQ(object.ParamCount(), 0);
  EXPECT_EQ(object.SetTextByName(nullptr, "abc", false), nullptr);

  char name[] = "T";
  TInterfaceObjectParam* p = object.SetTextByName(name, "abc", false);
  ASSERT_NE(p, nullptr);
  name[0] = 'X';  // the parameter keeps its own copy
  EXPECT_STREQ(p->Name(), "T");
  EXPECT_TRUE(p->OwnsName());

  EXPECT_EQ(object.AppendTextByName("T", "def", true), p);
  EXPECT_STREQ(p->Text(), "abcdef");
  object.AppendTextByName("T", "", false);
  EXPECT_STREQ(p->Text(), "abcdef");

  // Appending to a name that does not exist yet creates the parameter with the appended text as
  // its whole value.
  TInterfaceObjectParam* n = object.AppendTextByName("N", "new", false);
  EXPECT_STREQ(n->Text(), "new");
  TInterfaceObjectParam* i = object.SetIntByName("I", 7, false);
  EXPECT_EQ(i->Type(), 'I');
  EXPECT_EQ(object.ParamCount(), 3);
  object.DeleteParams();
  EXPECT_EQ(object.ParamCount(), 0);
}

// Each line of the parameter, "index=text", replaces one item of the list, counted from 0. In the
// first case "1=Beta" replaces "Bravo", and "5=Zeta" is ignored because there are only three
// items. In the third, "=skip" and "-1=neg" change nothing, while "2" empties "c", which is then
// trimmed from the end. The result is joined with CR LF whatever the list used.
TEST(InterfaceRecords, ListSubstitution) {
  struct Case {
    const char* param;
    const char* list;
    const char* expected;
  } cases[] = {
      {"1=Beta\n5=Zeta", "Alpha\r\nBravo\r\nGamma", "Alpha\r\nBeta\r\nGamma"},
      {"0=A", "x\ny\rz\r\n", "A\r\ny\r\nz"},      // any line end; trailing break dropped
      {"=skip\n-1=neg\n2", "a\nb\nc", "a\r\nb"},  // a line without "=" empties its item
      {"x=first", "a\nb", "first\r\nb"},           // no number: index 0
      {"1=", "a\nb", "a"},                          // trailing empty items trimmed away
  };
  for (const Case& c : cases) {
    TInterfaceObjectParam p;
    p.SetText(c.param);
    const char* result = p.SubstituteList(c.list);
    ASSERT_NE(result, nullptr) << c.param;
    EXPECT_STREQ(result, c.expected) << c.param;
  }
  TInterfaceObjectParam p;
  p.SetText("0=");
  EXPECT_EQ(p.SubstituteList("a"), nullptr);  // empty result: null in UTF-8
  // The pointer is checked first because Text16 would turn null into an empty string too.
  ASSERT_NE(p.SubstituteListW(u"a"), nullptr);
  EXPECT_EQ(Text16(p.SubstituteListW(u"a")), QString());  // and the empty text in UTF-16
  EXPECT_EQ(p.SubstituteList(nullptr), nullptr);
  TInterfaceObjectParam none;
  EXPECT_EQ(none.SubstituteList("a"), nullptr);  // no text
  TInterfaceObjectParam number;
  number.SetInt(1);
  EXPECT_EQ(number.SubstituteListW(u"a"), nullptr);  // not a text
}

TEST(InterfaceRecords, GroupsFindOrAdd) {
  TInterfaceGroups groups;
  bool added = false;
  TInterfaceGroup* g = groups.FindOrAddGroup("TSetupForm", &added);
  EXPECT_TRUE(added);
  EXPECT_EQ(g->Excluded, 0);
  EXPECT_EQ(g->Count, 0);
  TInterfaceObject* o = g->FindOrAddObject("Button1", &added);
  EXPECT_TRUE(added);
  EXPECT_EQ(o->Excluded, 0);
  EXPECT_EQ(groups.FindOrAddGroup("TSetupForm", &added), g);
  // The flag is written on a hit as well, so a caller need not clear it between calls.
  EXPECT_FALSE(added);
  EXPECT_EQ(g->FindOrAddObject("Button1", &added), o);
  EXPECT_FALSE(added);
  EXPECT_EQ(groups.FindGroup("tsetupform"), nullptr);  // case-sensitive
  EXPECT_EQ(groups.FindGroup(nullptr), nullptr);
  // Objects keep their pointers while the table grows past its step.
  for (int i = 0; i < 25; ++i) g->FindOrAddObject(("A" + std::to_string(i)).c_str());
  EXPECT_EQ(g->FindObject("Button1"), o);
  EXPECT_EQ(g->Count, 26);
  groups.Clear();
  EXPECT_EQ(groups.Count, 0);
}

TEST(InterfaceRecords, ParamTable) {
  TInterfaceParamTable table;
  EXPECT_TRUE(table.Declare("Width", 2, 'I'));
  EXPECT_TRUE(table.Declare("Caption", 1, 'S'));
  EXPECT_FALSE(table.Declare("Width", 9, 'S'));  // the first declaration stays
  int32_t kind = 0, type = 0;
  ASSERT_TRUE(table.Lookup("Width", &kind, &type));
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(type, 'I');
  EXPECT_FALSE(table.Lookup("Height", &kind, &type));
  const char* name = nullptr;
  ASSERT_TRUE(table.FindByKind(1, &name, &type));
  EXPECT_STREQ(name, "Caption");
  // Compares addresses, not characters: the name handed out is the key stored in the table.
  EXPECT_EQ(name, table.KeyAt(table.Find("Caption")));  // the table's own copy
  EXPECT_FALSE(table.FindByKind(7, &name, &type));
  // A miss clears the outputs, which still held "Caption" and its type from the call before.
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(type, 0);
}
