#include "tools/uninstaller/global_params.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

TEST(UninstallerParams, BuiltInVariables) {
  QString value;
  ASSERT_TRUE(BuiltInVariableValue(QStringLiteral("$TIME"), &value));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{17}$")).match(value).hasMatch()) << value.toStdString();
  EXPECT_FALSE(BuiltInVariableValue(QStringLiteral("$time"), &value));
  EXPECT_EQ(value, QString());
  ASSERT_TRUE(BuiltInVariableValue(QStringLiteral("$TICKS"), &value));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(value).hasMatch());
  QString first, second;
  ASSERT_TRUE(BuiltInVariableValue(QStringLiteral("$RANDOM"), &first));
  ASSERT_TRUE(BuiltInVariableValue(QStringLiteral("$RANDOM"), &second));
  EXPECT_EQ(first.size(), 32);
  EXPECT_NE(first, second);
  EXPECT_FALSE(BuiltInVariableValue(QStringLiteral("$ZPX$"), &value));
}

TEST(UninstallerParams, FileTimeAsHexText) {
  // Bytes, most significant first: 01 D9 A0 B1 C2 D3 E4 F5.
  FILETIME time;
  time.dwHighDateTime = 0x01D9A0B1;
  time.dwLowDateTime = 0xC2D3E4F5;
  EXPECT_EQ(FileTimeToHexText(time), QStringLiteral("F5E4D3C2B1A0D901"));
  const uint8_t bytes[] = {0x0A, 0xFF};
  EXPECT_EQ(BytesToWideHexText(bytes, 2), QStringLiteral("0AFF"));
}

TEST(UninstallerParams, CopiesOwnTheirLists) {
  TGlobalParams a;
  a.InstallDir = QStringLiteral("/opt/zpx/");
  a.UndoMaxCount = 7;
  TGlobalParams b(a);
  EXPECT_EQ(b.PathConsts, nullptr);
  EXPECT_EQ(b.InstallDir, a.InstallDir);
  EXPECT_EQ(b.UndoMaxCount, 7);
  a.PathConsts = std::make_unique<QStringList>(QStringList{QStringLiteral("A=1")});
  b = a;
  ASSERT_NE(b.PathConsts, nullptr);
  EXPECT_NE(b.PathConsts.get(), a.PathConsts.get());
  EXPECT_EQ(*b.PathConsts, *a.PathConsts);
  a.PathConsts->append(QStringLiteral("B=2"));
  EXPECT_EQ(b.PathConsts->size(), 1);
}

TEST(UninstallerParams, PathConstantsSeeEarlierOnesResolved) {
  QTemporaryDir dir;
  TGlobalParams p;
  p.InstallDir = dir.path() + u'/';
  QFile f(dir.path() + QStringLiteral("/consts.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Base=$ZPX$/Data\r\nSub=$Base$/Sub\r\nEarly=$Late$/x\r\nLate=$ZPX$/late\r\nNoValue\r\n");
  f.close();
  p.LoadPathConsts(QStringLiteral("$ZPX$\\consts.txt"));
  ASSERT_NE(p.PathConsts, nullptr);
  EXPECT_EQ(*p.PathConsts,
            (QStringList{QStringLiteral("Base=") + dir.path() + QStringLiteral("/Data"),
                         QStringLiteral("Sub=") + dir.path() + QStringLiteral("/Data/Sub"),
                         QStringLiteral("Early=$ZPX$/late/x"),  // Late as written
                         QStringLiteral("Late=") + dir.path() + QStringLiteral("/late"),
                         QStringLiteral("NoValue")}));
  p.LoadPathConsts(QStringLiteral("$ZPX$/missing.txt"));
  EXPECT_EQ(p.PathConsts, nullptr);
  p.LoadPathConsts(QString());
  EXPECT_EQ(p.PathConsts, nullptr);
  // Not UTF-8: refused.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("A=\xFF\xFE\r\n");
  f.close();
  p.LoadPathConsts(dir.path() + QStringLiteral("/consts.txt"));
  EXPECT_EQ(p.PathConsts, nullptr);
}

}  // namespace
}  // namespace uninstaller
