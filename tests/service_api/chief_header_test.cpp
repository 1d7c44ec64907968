// The public header compiled as C++ on its own (nothing included before
// it), and the C and C++ views of its records agree.
#include "service_api/zpx_model_api.h"

#include <gtest/gtest.h>

extern "C" size_t ZpxCBlockDataSize(void);
extern "C" size_t ZpxCExceptionTagOffset(void);
extern "C" int32_t ZpxCServiceVersion(void);
extern "C" int32_t ZpxCPointOffsetOfVarNum(void);

TEST(ChiefHeader, CAndCppSeeOneLayoutAndOneVersion) {
  EXPECT_EQ(ZpxCBlockDataSize(), sizeof(ZPX_BLOCKDATA));
  EXPECT_EQ(ZpxCExceptionTagOffset(), offsetof(ZPX_BLOCKDATA, ExceptionTag));
  EXPECT_EQ(ZpxCServiceVersion(), 0x02000014);
}

TEST(ChiefHeader, PointRecordIsDefinedWithItsSizePreset) {
  ZPX_POINTDESCRIPTION record;
  EXPECT_EQ(record.servSize, 152);
  EXPECT_EQ(ZpxCPointOffsetOfVarNum(), static_cast<int32_t>(offsetof(ZPX_POINTDESCRIPTION, VarNum)));
}

extern "C" size_t ZpxCMouseButtonOffset(void);
extern "C" size_t ZpxCGlobalParamFlagsOffset(void);

TEST(ChiefHeader, MouseAndGlobalParameterRecordsAreDefined) {
  // A C++ library reads them by field name at the offsets a C one uses.
  ZPX_MOUSEDATA mouse{};
  mouse.Button = 1;
  mouse.DoubleZoom = 2.0;
  EXPECT_EQ(ZpxCMouseButtonOffset(), offsetof(ZPX_MOUSEDATA, Button));
  EXPECT_EQ(mouse.ButtonSlot, 1u);
  ZPX_SGPDATA parameter{};
  EXPECT_EQ(ZpxCGlobalParamFlagsOffset(), offsetof(ZPX_SGPDATA, Flags));
  EXPECT_EQ(sizeof parameter, 104u);
}
