// The service functions of block panels and bitmap objects: panels only
// for a calling block inside a subsystem, the description's size checks,
// and bitmaps drawn on the running call's canvas or carried through a
// buffer.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstddef>

#include "api_scheme_fixture.h"
#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "service_api/zpx_model_api.h"

namespace {

// A model's drawing callback: the whole bitmap red.
void PaintModelBitmapRed(ZPX_BMPMANUALDRAWDATA* data, intptr_t user) {
  *reinterpret_cast<int*>(user) += 1;
  static_cast<QPainter*>(data->dc)->fillRect(0, 0, data->Width, data->Height, Qt::red);
}

class PanelBitmapServicesTest : public ::testing::Test {
 protected:
  void TearDown() override { HelperObjects().DeleteAll(); }
  TApiSchemeFixture scheme_;
};

TEST_F(PanelBitmapServicesTest, PanelsBelongToTheCallingBlock) {
  EXPECT_EQ(zpxPANCreateA(0, 1, 2, 30, 40, 32, "P"), nullptr);  // no model call
  auto* caller = static_cast<TBlock*>(scheme_.Block("Sub/Inner"));
  TFPState fp;
  BFStack().Push(caller, nullptr, fp);
  void* panel = zpxPANCreateW(0, 1, 2, 30, 40, 32, u"Панель");
  BFStack().Pop(fp);
  ASSERT_NE(panel, nullptr);
  ZPX_PANDESCRIPTION d{};
  d.servSize = offsetof(ZPX_PANDESCRIPTION, CaptionA);  // does not reach CaptionA
  EXPECT_EQ(zpxPANGetDescr(panel, &d), 0);
  d.servSize = offsetof(ZPX_PANDESCRIPTION, CaptionW);
  ASSERT_EQ(zpxPANGetDescr(panel, &d), 1);
  EXPECT_EQ(d.Block, caller);
  EXPECT_EQ(d.PWidth, 30);
  EXPECT_STREQ(d.CaptionA, "Панель");
  EXPECT_EQ(d.CaptionW, nullptr);  // beyond the record
  EXPECT_EQ(zpxPANGetDescr(panel, nullptr), 0);
  EXPECT_EQ(zpxPANGetDescr(zpxINTCreate(0), &d), 0);
}

TEST_F(PanelBitmapServicesTest, BitmapsDrawOnTheRunningCallsCanvas) {
  void* manual = zpxBMPCreateManual(4, 3);
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(zpxGetObjectInt(manual, 2, 0), 1);
  int calls = 0;
  zpxBMPManualDraw(manual, &PaintModelBitmapRed, reinterpret_cast<intptr_t>(&calls));
  zpxBMPManualDraw(manual, nullptr, 0);
  zpxBMPManualDraw(nullptr, &PaintModelBitmapRed, reinterpret_cast<intptr_t>(&calls));
  EXPECT_EQ(calls, 1);
  // A bitmap of a missing file is an object without a bitmap: drawing it
  // does nothing.
  void* missing = zpxBMPCreateA("/no/such/file.bmp");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(zpxGetObjectInt(missing, 2, 0), 0);

  QImage target(20, 20, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  TFPState fp;
  BFStack().Push(static_cast<TBlock*>(scheme_.Block("A")), &painter, fp);
  zpxBMPDraw(missing, 0, 0);
  zpxBMPStretchDraw(missing, 0, 0, 10, 10);
  zpxBMPDraw(manual, 5, 6);
  zpxBMPStretchDraw(manual, 10, 10, 18, 16);
  zpxBMPDraw(zpxINTCreate(0), 0, 0);
  BFStack().Pop(fp);
  painter.end();
  EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(target.pixelColor(5, 6), QColor(Qt::red));
  EXPECT_EQ(target.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(target.pixelColor(9, 9), QColor(Qt::white));
  EXPECT_EQ(target.pixelColor(17, 15), QColor(Qt::red));
  EXPECT_EQ(target.pixelColor(19, 19), QColor(Qt::white));
  // Outside a model call there is no canvas: nothing happens.
  zpxBMPDraw(manual, 0, 0);
}

TEST_F(PanelBitmapServicesTest, BuffersCarryTheBitmapWithItsTransparency) {
  void* source = zpxBMPCreateManual(5, 2);
  zpxSetObjectInt(source, 6, 0, 1);  // automatic transparency
  int32_t size = -1;
  void* buffer = zpxBMPMakeDynamicBuffer(source, &size);
  ASSERT_NE(buffer, nullptr);
  EXPECT_GT(size, 0);
  void* copy = zpxBMPCreateManual(0, 0);
  EXPECT_EQ(zpxGetObjectInt(copy, 2, 0), 0);
  EXPECT_EQ(zpxBMPLoadFromBuffer(copy, buffer, size), 1);
  EXPECT_EQ(zpxGetObjectInt(copy, 3, 0), 5);
  EXPECT_EQ(zpxGetObjectInt(copy, 4, 0), 2);
  EXPECT_EQ(zpxGetObjectInt(copy, 6, 0), zpxGetObjectInt(source, 6, 0));
  zpxFree(buffer);
  size = -1;
  EXPECT_EQ(zpxBMPMakeDynamicBuffer(zpxBMPCreateA(nullptr), &size), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(zpxBMPMakeDynamicBuffer(nullptr, &size), nullptr);
  EXPECT_EQ(zpxBMPLoadFromBuffer(nullptr, "x", 1), 0);
  EXPECT_EQ(zpxBMPLoadFromBuffer(copy, nullptr, 0), 1);  // empties it
  EXPECT_EQ(zpxGetObjectInt(copy, 2, 0), 0);
}

}  // namespace
