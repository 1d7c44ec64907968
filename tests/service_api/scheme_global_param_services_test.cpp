// The service functions of the scheme global parameters: the A forms read
// the UTF-8 fields, the W forms the UTF-16 ones, over one set of
// parameters.

#include <gtest/gtest.h>

#include <QString>

#include "scheme/global_scheme_params.h"
#include "service_api/zpx_model_api.h"

TEST(SchemeGlobalParamServices, TextFormsShareTheParameters) {
  SchemeGlobalParams().Clear();
  ZPX_SGPDATA set{};
  set.servSize = sizeof set;
  set.NameW = u"svc.sgp.Größe";
  set.Type = 'A';
  set.StrValueW = u"Wert ä";
  set.NameA = "ignored by the wide form";
  ASSERT_EQ(zpxSGPSetDataW(&set), 1);
  EXPECT_EQ(set.Id, zpxSGPRegisterNameA("svc.sgp.Größe"));

  ZPX_SGPDATA get{};
  get.servSize = sizeof get;
  get.NameA = "svc.sgp.Größe";
  ASSERT_EQ(zpxSGPGetDataA(&get), 1);
  EXPECT_STREQ(get.StrValueA, "Wert ä");
  ZPX_SGPDATA wide{};
  wide.servSize = sizeof wide;
  wide.NameW = u"svc.sgp.Größe";
  ASSERT_EQ(zpxSGPGetDataW(&wide), 1);
  EXPECT_EQ(QString::fromUtf16(wide.StrValueW), QStringLiteral("Wert ä"));

  set.Id = 0;
  set.NameA = "svc.sgp.count";
  set.Type = 'I';
  set.IntValue = 12;
  ASSERT_EQ(zpxSGPSetDataA(&set), 1);
  ZPX_SGPDATA num{};
  num.servSize = sizeof num;
  ASSERT_EQ(zpxSGPGetDataByNum(1, &num), 1);
  EXPECT_STREQ(num.NameA, "svc.sgp.count");
  EXPECT_EQ(num.IntValue, 12);
  EXPECT_EQ(zpxSGPDelete(num.Id), 1);
  EXPECT_EQ(zpxSGPDelete(num.Id), 0);
  EXPECT_EQ(zpxSGPGetDataByNum(1, &num), 0);
  SchemeGlobalParams().Clear();
}
