// The table of the service functions generated from the program's own
// structure definition: every function the model API declares, in the
// headers' order, each entry bound by its exported name, and the common
// names of the text pairs.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <string>
#include <vector>

#include "structgen/serv_functions.h"

namespace {

// The functions the model API headers declare, in their order.
std::vector<std::string> DeclaredServiceFunctions() {
  std::vector<std::string> names;
  const QRegularExpression declaration(QStringLiteral("ZPX_CALL\\s+(zpx\\w+)\\s*\\("));
  for (const char* header : {"/../model_api/zpx_service_version.h", "/../service_api/zpx_model_api.h"}) {
    QFile file(QStringLiteral(ZPX_STRUCTGEN_DIR) + QLatin1String(header));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << header;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto match = declaration.globalMatch(text); match.hasNext();)
      names.push_back(match.next().captured(1).toStdString());
  }
  return names;
}

TEST(ServFunctionsTable, HoldsEveryDeclaredServiceFunctionBoundByItsName) {
  const std::vector<std::string> declared = DeclaredServiceFunctions();
  ASSERT_GT(declared.size(), 800u);
  std::vector<std::string> asked;
  int address = 0;
  zpx_generated::ZPX_SERVICEFUNCTIONS table;
  const int missing = zpx_generated::BindServiceFunctions(table, [&](const char* name) -> void* {
    asked.push_back(name);
    // zpxFree stays unfound.
    return std::string(name) == "zpxFree" ? nullptr : &address;
  });
  EXPECT_EQ(asked, declared);
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(table.zpxFree, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(table.zpxGetBlockVar), &address);
  EXPECT_EQ(reinterpret_cast<void*>(table.zpxcompSetModelFunctionW), &address);
  EXPECT_EQ(reinterpret_cast<void*>(table.zpxServiceVersion), &address);
}

// Without ZPX_UNICODE_TEXTS a pair's common name is its UTF-8 function.
TEST(ServFunctionsTable, ATextPairsCommonNameIsItsUtf8Function) {
  zpx_generated::ZPX_SERVICEFUNCTIONS table;
  auto at = [](const auto& entry) { return static_cast<const void*>(&entry); };
  EXPECT_EQ(at(table.zpxMessageBox), at(table.zpxMessageBoxA));
  EXPECT_NE(at(table.zpxMessageBox), at(table.zpxMessageBoxW));
  EXPECT_EQ(at(table.zpxcompSetModelFunction), at(table.zpxcompSetModelFunctionA));
}

}  // namespace
