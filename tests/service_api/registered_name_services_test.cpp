/*
 * Registers the same names through the narrow and the wide calls and checks that a repeated name
 * leads back to its first id, or for a global integer to its first cell.
 */
#include <gtest/gtest.h>

#include "scheme/registered_name_tables.h"
#include "service_api/zpx_model_api.h"

// The A and W forms reach one table each; the three id tables are apart.
TEST(RegisteredNameServices, TextFormsAgreeAndTablesAreSeparate) {
  const int32_t f = zpxRegisterFunctionA("svc.Äpfel");
  EXPECT_EQ(zpxRegisterFunctionW(u"svc.Äpfel"), f);
  EXPECT_EQ(zpxRegisterFunctionW(nullptr), zpxRegisterFunctionA(""));
  EXPECT_STREQ(BlockFuncRegTable().NameById(f), "svc.Äpfel");

  EXPECT_EQ(zpxRegisterConnExtParamNameW(u"svc.p"), zpxRegisterConnExtParamNameA("svc.p"));
  EXPECT_EQ(zpxSGPRegisterNameW(u"svc.g"), zpxSGPRegisterNameA("svc.g"));
  EXPECT_EQ(ConnExtParamRegTable().NameById(zpxRegisterConnExtParamNameA("svc.p")),
            std::string("svc.p"));
  EXPECT_EQ(BlockFuncRegTable().Find("svc.p"), -1);

  // Callers share the cell itself: the wide call must return this address, so it reads the 7
  // written here.
  int32_t* cell = zpxRegisterGlobalIntVarA("svc.counter");
  *cell = 7;
  EXPECT_EQ(zpxRegisterGlobalIntVarW(u"svc.counter"), cell);
  EXPECT_EQ(*zpxRegisterGlobalIntVarW(u"svc.counter"), 7);
}
