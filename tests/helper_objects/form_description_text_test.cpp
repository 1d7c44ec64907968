#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helper_objects/form_helper.h"
#include "model_api/zpx_form_records.h"

namespace {

using TLines = std::vector<std::string>;

// The lines of the input's section from "Type=" on.
TLines SectionTail(const TFormHelper& form) {
  TLines lines;
  form.WriteDescription(lines);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("Type=", 0) == 0) return TLines(lines.begin() + long(i), lines.end());
  return {};
}

TEST(FormDescriptionText, WritesTheWholeDescription) {
  TFormHelper form(true, 0, -1, " Setup ");
  form.AddTab(0, "Main");
  TFormHelperControl* gain = form.AddInput(0, 3, 0, ZPX_FORMCTRL_EDIT);
  gain->Caption = "Gain";
  gain->Value = "1.5";
  TLines lines;
  form.WriteDescription(lines);
  EXPECT_EQ(lines, (TLines{"Caption=Setup", "Tabs=1", "[Tab_0]", "Id=0", "Caption=Main", "Side=0",
                           "[Input_3]", "Id=3", "Tab=0", "Caption=Gain", "Type=0", "Value=1%2E5",
                           "CtrlBox=0", "HorzLine=0", "Align=0"}));
}

TEST(FormDescriptionText, SectionsByFieldType) {
  struct TCase {
    const char* Name;
    int32_t Flags;
    void (*Fill)(TFormHelperControl&);
    TLines Tail;
  } cases[] = {
      {"drop-down list without choice", ZPX_FORMCTRL_COMBOLIST,
       [](TFormHelperControl& c) { c.SetStrProp(1, "a,b\nc d"); },
       {"Type=2", "Value=%2D1", "Items=a%2Cb,c%20d", "CtrlBox=0", "HorzLine=0", "Align=0"}},
      {"right-aligned caption", ZPX_FORMCTRL_CHECKBOX | ZPX_FORMFLAG_ALIGNRIGHT,
       [](TFormHelperControl& c) { c.Value = "1"; },
       {"Type=3", "Value=1", "CtrlBox=0", "HorzLine=0", "Align=2"}},
      {"centred caption with line", ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_ALIGNCENTER | ZPX_FORMFLAG_HORZLINE,
       [](TFormHelperControl&) {},
       {"Type=0", "Value=", "CtrlBox=0", "HorzLine=1", "Align=1"}},
      {"unchecked radio box", ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_CTRLBOX | ZPX_FORMFLAG_CTRLBOXRADIO,
       [](TFormHelperControl& c) { c.CtrlBoxState = false; },
       {"Type=0", "Value=", "CtrlBox=2", "CtrlBoxVal=0", "HorzLine=0", "Align=0"}},
      {"up-down with limits", ZPX_FORMCTRL_UPDOWN,
       [](TFormHelperControl& c) {
         c.Value = "-3";
         c.SetStrProp(1, "Min=-5\nMax=5");
       },
       {"Type=8", "Value=%2D3", "Min=%2D5", "Max=5", "CtrlBox=0", "HorzLine=0", "Align=0"}},
      {"range", ZPX_FORMCTRL_RANGE,
       [](TFormHelperControl& c) {
         c.Value = "1";
         c.MaxText = "9";
       },
       {"Type=12", "Value=1", "AuxValue=9", "Min=1", "Max=9", "CtrlBox=0", "HorzLine=0", "Align=0"}},
      {"edit with list", ZPX_FORMCTRL_EDITLIST,
       [](TFormHelperControl& c) {
         c.Value = "x y";
         c.AuxValue = 1;
         c.SetStrProp(1, "p\nq");
       },
       {"Type=11", "Value=x%20y", "AuxValue=1", "Items=p,q", "CtrlBox=0", "HorzLine=0", "Align=0"}},
      {"memo keeps line breaks encoded", ZPX_FORMCTRL_MEMO,
       [](TFormHelperControl& c) { c.Value = "a\r\n\xD0\xAF=!"; },
       {"Type=10", "Value=a%0D%0A%D0%AF%3D!", "CtrlBox=0", "HorzLine=0", "Align=0"}},
      {"label writes no value", ZPX_FORMCTRL_LABEL, [](TFormHelperControl& c) { c.Value = "v"; },
       {"Type=4", "CtrlBox=0", "HorzLine=0", "Align=0"}},
  };
  for (const TCase& c : cases) {
    TFormHelper form(false, 0, -1, "");
    c.Fill(*form.AddInput(0, 1, 0, c.Flags));
    EXPECT_EQ(SectionTail(form), c.Tail) << c.Name;
  }
}

TEST(FormDescriptionText, InputsLeftOut) {
  TFormHelper form(false, 0, -1, "");
  for (int32_t flags : {ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_DISABLED, int32_t(ZPX_FORMCTRL_BUTTON),
                        int32_t(ZPX_FORMCTRL_PAINTBOX), int32_t(ZPX_FORMCTRL_HOTKEY),
                        int32_t(ZPX_FORMCTRL_BUTTONS)})
    form.AddInput(0, flags, 0, flags);
  form.FindTab(0, false)->SidePanel = true;
  TLines lines;
  form.WriteDescription(lines);
  EXPECT_EQ(lines, (TLines{"Caption=", "Tabs=0", "[Tab_0]", "Id=0", "Caption=", "Side=1"}));
}

TEST(FormDescriptionText, ReadsValueLines) {
  struct TCase {
    std::string Line;
    std::string Value;
    std::vector<std::string> Items;
  } cases[] = {
      {"V=3,0,2%2E5", "2.5", {}},
      {"V=3,1,x,y", "old", {"x", "y"}},
      {"V=3", "old", {}},
      {"V=3,0", "", {}},
      {"no equals sign 3,0,a", "old", {}},
      {"V=", "old", {}},
      {"V=99,0,a", "old", {}},
      {"key=3,0,a,b c", "a\nb\nc", {}},
      {"key=3,0,\"a, b\"", "a, b", {}},
      {"key=3,0,%4", "", {}},
      {"k=v=3,0,x", "old", {}},
  };
  for (const TCase& c : cases) {
    TFormHelper form(true, 0, -1, "");
    form.AddInput(0, 3, 0, ZPX_FORMCTRL_MEMO)->Value = "old";
    form.ReadValues({c.Line});
    const TFormHelperControl* input = form.FindInput(3);
    EXPECT_EQ(input->Value, c.Value) << c.Line;
    EXPECT_EQ(input->Items ? *input->Items : std::vector<std::string>{}, c.Items) << c.Line;
    EXPECT_EQ(form.FindInput(99), nullptr) << c.Line;
    EXPECT_EQ(form.Tabs[0]->Inputs.size(), 1u) << c.Line;
  }
}

TEST(FormDescriptionText, ListIndexByValueLine) {
  TFormHelper form(true, 0, -1, "");
  TFormHelperControl* list = form.AddInput(0, 4, 0, ZPX_FORMCTRL_COMBOLIST);
  list->SetStrProp(1, "a\nb");
  form.ReadValues({"x=4,11,1"});
  EXPECT_EQ(list->ItemIndex, 1);
  EXPECT_EQ(list->Value, "b");
}

}  // namespace
