// The text rectangle of blocks read and set by models. The appearance class
// belongs to the picture library; here a small stand-in keeps the pooled
// parameters.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "../execution/engine_test_support.h"
#include "foundation/installed_slot.h"
#include "scheme/picture_hooks.h"
#include "scheme/text_rect_pool.h"
#include "service_api/program_value_host.h"
#include "service_api/text_rect_hooks.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"
#include "tests/common/fake_block_picture_hooks.h"
#include "tests/service_api/fake_program_value_host.h"

namespace {

struct TTestTextRectLook {
  TSharedTextRectParams Params;
  TTextRectLook Shape;
};

// Valid only for pointers that NewTextRect handed out. The program sees them as
// TBlockSimpleDispParams, but the object behind is a TTestTextRectLook, so the cast goes back to
// the type that was really allocated.
TTestTextRectLook* AsTestLook(TBlockSimpleDispParams* look) {
  return reinterpret_cast<TTestTextRectLook*>(look);
}

// Stands in for the picture library: NewTextRect packs the parameters and the shape into one
// object, ReadTextRect unpacks them again, and the delete callback set in the constructor ends
// that object's life.
class TTestTextRectHooks : public TBlockTextRectHooks {
 public:
  TTestTextRectHooks() {
    Pictures.PictureRect = TERect(0, 0, -1, -1);
    // The delete has to go through the real type. Deleting the pointer as TBlockSimpleDispParams
    // would not run the destructor of Params.
    Pictures.OnDeleteSimpleDisp = [](TBlockSimpleDispParams* look) { delete AsTestLook(look); };
  }
  TInstallScope<TBlockTextRectHooks*> blockTextRectHooksInstalled_{InstallBlockTextRectHooks, this};
  bool ReadTextRect(TBlockSimpleDispParams* look, TSharedTextRectParams& params,
                    TTextRectLook& shape) override {
    params = AsTestLook(look)->Params;
    shape = AsTestLook(look)->Shape;
    return true;
  }
  TBlockSimpleDispParams* NewTextRect(const TSharedTextRectParams& params,
                                      const TTextRectLook& shape) override {
    return reinterpret_cast<TBlockSimpleDispParams*>(new TTestTextRectLook{params, shape});
  }
  // The appearances are TTestTextRectLook objects.
  TFakeBlockPictureHooks Pictures;
};

// The member order matters. Root is destroyed before Hooks and Engine, so appearances that go with
// the scheme still find the delete callback.
struct TTextRectScheme {
  TEngineTestScope Engine;
  TTestTextRectHooks Hooks;
  TMacroBlock Root{nullptr, "", false};
  TBlock* A = NewServiceTestBlock(&Root, "A", {});
  int32_t Resized = 0;
  TTextRectScheme() {
    AttachTestModel(*A);
    // The behaviour keeps a pointer to this scheme, so it must not be called once the scheme is
    // gone. Only the resize message counts; the other modes are answered 0 and ignored.
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
      if (mode == ZPX_BFM_RESIZED) ++Resized;
      return 0;
    };
  }
};

ZPX_SERVFONTPARAMS EmptyFontRecord() {
  ZPX_SERVFONTPARAMS font;
  // The pattern makes a field that the service leaves unwritten show up as garbage instead of a
  // plausible zero. The size is set after the fill, which would otherwise overwrite it.
  std::memset(&font, 0x5A, sizeof font);
  font.servSize = sizeof font;
  return font;
}

}  // namespace

TEST(TextRectServices, BlocksWithoutATextRectangleGiveTheDefaults) {
  TTextRectScheme s;
  ZPX_BLOCKTEXTRECTDATA data;
  std::memset(&data, 0x5A, sizeof data);
  data.servSize = sizeof data;
  ZPX_SERVFONTPARAMS font = EmptyFontRecord();
  // The second handle points to something that is not a block. Both cases answer 0 and still fill
  // the records with the defaults, so a model can use them without looking at the answer.
  for (void* handle : {static_cast<void*>(s.A), static_cast<void*>(&s)}) {
    EXPECT_EQ(zpxGetBlockTextRectParams(handle, &data, &font), 0);
    EXPECT_EQ(data.Exists, 0);
    EXPECT_STREQ(data.TextA, "");
    EXPECT_EQ(data.HAlign, 0);
    EXPECT_EQ(data.VAlign, 0);
    EXPECT_EQ(data.BorderFlag, 1);
    EXPECT_EQ(data.BorderWidth, 0);
    EXPECT_EQ(data.ScaleBorder, 1);
    EXPECT_EQ(data.FillFlag, 1);
    EXPECT_EQ(data.Fill, 0xFFFFFFu);
    EXPECT_EQ(data.Translate, 1);
    EXPECT_STREQ(font.NameA, "Tahoma");
    EXPECT_EQ(std::u16string(font.NameW), u"Tahoma");
    EXPECT_EQ(font.Height, 13);
    EXPECT_EQ(font.SizePriority, 0);
    EXPECT_EQ(font.Bold, 0);
  }
}

TEST(TextRectServices, SettingAndReadingBack) {
  TTextRectScheme s;
  ZPX_BLOCKTEXTRECTDATA data{};
  data.servSize = sizeof data;
  // The line break goes in as CR LF and is read back as a single LF, in both encodings.
  data.TextA = "one\r\ntwo";
  data.HAlign = -1;
  data.VAlign = 1;
  data.BorderFlag = 0;
  data.BorderWidth = 2;
  data.ScaleBorder = 0;
  data.Border = 0x102030;
  data.FillFlag = 1;
  data.Fill = 0x445566;
  data.Translate = 0;
  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof font;
  std::strcpy(font.NameA, "Arial");
  font.Height = 15;
  font.Bold = 1;
  font.Color = 7;
  ASSERT_EQ(zpxSetBlockTextRectParamsA(s.A, &data, &font, 0), 1);
  // Creating the rectangle tells the model once. The count goes on through the test, so the later
  // steps depend on the order of the calls.
  EXPECT_EQ(s.Resized, 1);

  ZPX_BLOCKTEXTRECTDATA back{};
  back.servSize = sizeof back;
  ZPX_SERVFONTPARAMS backFont = EmptyFontRecord();
  ASSERT_EQ(zpxGetBlockTextRectParams(s.A, &back, &backFont), 1);
  EXPECT_EQ(back.Exists, 1);
  EXPECT_STREQ(back.TextA, "one\ntwo");
  EXPECT_EQ(std::u16string(back.TextW), u"one\ntwo");
  EXPECT_EQ(back.HAlign, -1);
  EXPECT_EQ(back.VAlign, 1);
  EXPECT_EQ(back.BorderFlag, 0);
  EXPECT_EQ(back.BorderWidth, 2);
  EXPECT_EQ(back.ScaleBorder, 0);
  EXPECT_EQ(back.Border, 0x102030u);
  EXPECT_EQ(back.Fill, 0x445566u);
  EXPECT_EQ(back.Translate, 0);
  EXPECT_STREQ(backFont.NameA, "Arial");
  EXPECT_EQ(backFont.Height, 15);
  EXPECT_EQ(backFont.Bold, 1);
  EXPECT_EQ(backFont.Color, 7u);

  // The same again: nothing changed, the model is not told.
  ASSERT_EQ(zpxSetBlockTextRectParamsA(s.A, &data, &font, 0), 1);
  EXPECT_EQ(s.Resized, 1);
  // A record that covers Fill but not Translate keeps the translate flag.
  data.servSize = offsetof(ZPX_BLOCKTEXTRECTDATA, Translate);
  // This value lies beyond the size given in servSize, so it must have no effect: the flag stays 0
  // from the first call.
  data.Translate = 1;
  data.TextA = "three";
  ASSERT_EQ(zpxSetBlockTextRectParamsA(s.A, &data, nullptr, 0), 1);
  EXPECT_EQ(s.Resized, 2);
  ASSERT_EQ(zpxGetBlockTextRectParams(s.A, &back, &backFont), 1);
  EXPECT_EQ(back.Translate, 0);
  EXPECT_STREQ(backFont.NameA, "Arial");  // no font record: the font stays

  // Three bytes of the 32-bit Fill: the record is not read; all four: it is.
  const struct {
    size_t Size;
    // The text the block must have after the call. The first row still finds "three" from the step
    // above, and only the second row may replace it with "four".
    const char* Text;
  } fills[] = {{offsetof(ZPX_BLOCKTEXTRECTDATA, Fill) + 3, "three"},
               {offsetof(ZPX_BLOCKTEXTRECTDATA, Fill) + 4, "four"}};
  for (const auto& c : fills) {
    SCOPED_TRACE(c.Size);
    data.servSize = static_cast<int32_t>(c.Size);
    data.TextA = "four";
    // The answer is 1 in both rows, so it does not tell whether the record was read. The text read
    // back further down shows that.
    ASSERT_EQ(zpxSetBlockTextRectParamsA(s.A, &data, nullptr, 0), 1);
    ZPX_BLOCKTEXTRECTDATA shortBack;
    // With every byte set to AB, an untouched eight-byte slot reads as AB repeated eight times,
    // which shows that nothing was written there.
    std::memset(&shortBack, 0xAB, sizeof shortBack);
    shortBack.servSize = static_cast<int32_t>(c.Size);
    ASSERT_EQ(zpxGetBlockTextRectParams(s.A, &shortBack, nullptr), 1);
    back.servSize = sizeof back;
    // A full-size record shows what the block really holds, whatever became of the short one.
    ASSERT_EQ(zpxGetBlockTextRectParams(s.A, &back, nullptr), 1);
    EXPECT_STREQ(back.TextA, c.Text);
    // The short record is filled only when it holds Fill, never Translate.
    if (std::strcmp(c.Text, "four") == 0) {
      EXPECT_EQ(shortBack.Fill, 0x445566u);
    } else {
      EXPECT_EQ(shortBack.ExistsSlot, 0xABABABABABABABABull);
    }
    EXPECT_EQ(shortBack.TranslateSlot, 0xABABABABABABABABull);
  }
}

// The subsystem's window is drawn anew by the main thread: a model on
// another thread that changes the rectangle gets the redraw queued.
TEST(TextRectServices, AChangeFromAnotherThreadQueuesTheRedraw) {
  // The host is declared before the scheme and so outlives it; calls made while the scheme goes
  // away still have a host to reach.
  TFakeProgramValueHost host;
  const TInstallScope installedHost(InstallProgramValueHost, &host);
  TTextRectScheme s;
  ZPX_BLOCKTEXTRECTDATA data{};
  data.servSize = sizeof data;
  data.TextA = "calc";
  int32_t answer = 0;
  std::thread other([&] { answer = zpxSetBlockTextRectParamsA(s.A, &data, nullptr, 1); });
  // The join comes before the checks, so answer and the counters are read only after the other
  // thread has finished writing them.
  other.join();
  EXPECT_EQ(answer, 1);
  // The model is told during the call itself, on the calling thread. Only the redraw waits in the
  // queue.
  EXPECT_EQ(s.Resized, 1);
  EXPECT_EQ(host.Changed, 0);
  EXPECT_EQ(host.Queued.size(), 2u);  // the change and the asked refresh
  data.TextA = "edit";
  EXPECT_EQ(zpxSetBlockTextRectParamsA(s.A, &data, nullptr, 1), 1);
  // On the main thread the change and the asked refresh go straight to the host, so Changed rises
  // from 0 to 2 and the queue keeps its earlier two entries.
  EXPECT_EQ(host.Changed, 2);
  EXPECT_EQ(host.Queued.size(), 2u);
}

TEST(TextRectServices, NullRecordsGiveTheDefaultRectangle) {
  TTextRectScheme s;
  // A null record is not an error: the block gets a rectangle with default values, and reading it
  // then answers 1 instead of the 0 of a block without one.
  ASSERT_EQ(zpxSetBlockTextRectParamsW(s.A, nullptr, nullptr, 1), 1);
  ZPX_BLOCKTEXTRECTDATA back{};
  back.servSize = sizeof back;
  ASSERT_EQ(zpxGetBlockTextRectParams(s.A, &back, nullptr), 1);
  EXPECT_EQ(back.HAlign, 0);
  EXPECT_EQ(back.VAlign, 0);
  EXPECT_EQ(back.Fill, 0xFFFFFFu);
  EXPECT_EQ(zpxSetBlockTextRectParamsW(&s, nullptr, nullptr, 0), 0);  // no block
  EXPECT_EQ(zpxSetBlockTextRectParamsA(nullptr, nullptr, nullptr, 0), 0);  // no caller
  {
    // A null handle means the block whose model is calling. Inside this scope it resolves to A;
    // without a caller the same null was refused with 0 above.
    TServiceCallerScope caller(s.A);
    ZPX_BLOCKTEXTRECTDATA data{};
    data.servSize = sizeof data;
    data.TextW = u"w";
    ASSERT_EQ(zpxSetBlockTextRectParamsW(nullptr, &data, nullptr, 0), 1);
    ASSERT_EQ(zpxGetBlockTextRectParams(nullptr, &back, nullptr), 1);
    // Only TextW was set, so the UTF-8 text has been converted from it.
    EXPECT_STREQ(back.TextA, "w");
  }
}
