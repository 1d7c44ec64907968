#pragma once
// Fake picture library for the look edits of properties dialogs: pictures
// and text rectangles are numbered stand-ins, each counted live until it is
// deleted, so leaks and double deletions show. Installed for its lifetime.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/block_look_edit_hooks.h"
#include "tests/common/fake_block_picture_hooks.h"

struct TLookStandIn {
  int Number = 0;
  double Angle = 0.0;
  double Scale = 1.0;
  bool Empty = false;
  std::string Text;
};

class TLookEditFakes : public TBlockLookEditHooks {
 public:
  TLookEditFakes() {
    Pictures.OnDeletePicture = [this](TGraphContainer* p) { Drop(p); };
    Pictures.OnDeleteSimpleDisp = [this](TBlockSimpleDispParams* p) { Drop(p); };
    Pictures.PictureCopy = [this](TGraphContainer* p) {
      auto* copy = Make<TGraphContainer>(Of(p)->Number + 100);
      *Of(copy) = *Of(p);
      Of(copy)->Number += 100;
      return copy;
    };
    Pictures.SimpleDispCopy = [this](TBlockSimpleDispParams* p) {
      auto* copy = Make<TBlockSimpleDispParams>(0);
      *Of(copy) = *Of(p);
      Of(copy)->Number += 100;
      return copy;
    };
  }
  TInstallScope<TBlockLookEditHooks*> blockLookEditHooksInstalled_{InstallBlockLookEditHooks, this};
  template <typename T>
  T* Make(int number) {
    auto* item = new TLookStandIn;
    item->Number = number;
    ++Live[item];
    return reinterpret_cast<T*>(item);
  }
  static TLookStandIn* Of(void* p) { return static_cast<TLookStandIn*>(p); }
  void Drop(void* p) {
    auto* item = Of(p);
    EXPECT_EQ(Live.count(item), 1u) << "deleted twice or never made";
    Live.erase(item);
    delete item;
  }
  double PictureAngle(TGraphContainer* p) override { return Of(p)->Angle; }
  void SetPictureAngle(TGraphContainer* p, double a) override { Of(p)->Angle = a; }
  double PictureScale(TGraphContainer* p) override { return Of(p)->Scale; }
  void SetPictureScale(TGraphContainer* p, double s) override { Of(p)->Scale = s; }
  TGraphContainer* NewPicture() override { return Make<TGraphContainer>(50); }
  bool PictureEmpty(TGraphContainer* p) override { return Of(p)->Empty; }
  TBlockSimpleDispParams* NewSimpleDisp(TBlock*) override {
    return Make<TBlockSimpleDispParams>(70);
  }
  // The same stand-in, or a copy of it, showing the same text.
  bool SameSimpleDisp(TBlockSimpleDispParams* a, TBlockSimpleDispParams* b) override {
    return a && b && Of(a)->Number % 100 == Of(b)->Number % 100 && Of(a)->Text == Of(b)->Text;
  }
  // A copy of `base` (number 5 without one) with the text.
  TBlockSimpleDispParams* MakeSimpleDisp(TBlock*, TBlockSimpleDispParams* base,
                                         const std::string& text) override {
    TBlockSimpleDispParams* made = Make<TBlockSimpleDispParams>(base ? Of(base)->Number % 100 : 5);
    Of(made)->Text = text;
    return made;
  }
  // Written down with whether the placeholder had the variables; the
  // picture is left empty with EditorLeavesEmpty.
  void EditPicture(TGraphContainer* p, TBlock* placeholder, const std::string& caption) override {
    Edits.push_back(caption);
    EditorSawVars = placeholder->VarStruct != nullptr;
    if (EditorLeavesEmpty) Of(p)->Empty = true;
  }

  std::string SimpleDispText(TBlockSimpleDispParams* p) override { return Of(p)->Text; }
  void SetSimpleDispText(TBlockSimpleDispParams* p, const std::string& text) override {
    Of(p)->Text = text;
  }

  // The text rectangle drawn as a picture, while there is none.
  int32_t ConvertSimpleToPicture(TBlockSimpleDispParams*, const std::string&,
                                 TGraphContainer*& picture) override {
    if (!picture) picture = Make<TGraphContainer>(60);
    return 1;
  }
  bool ConfirmDropPicture() override {
    ++DropQuestions;
    return ConfirmDrop;
  }

  // The pictures and appearances are the stand-ins, freed through Drop.
  TFakeBlockPictureHooks Pictures;
  std::map<TLookStandIn*, int> Live;
  bool ConfirmDrop = true;
  int DropQuestions = 0;
  std::vector<std::string> Edits;
  bool EditorLeavesEmpty = false;
  bool EditorSawVars = false;
};
