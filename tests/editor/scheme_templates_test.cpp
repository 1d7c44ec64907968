// Templates offered in the "Создать" submenus: files of the template
// folder with the scheme or block extension in any case, sorted by name.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "editor/scheme_templates.h"
#include "foundation/installed_slot.h"
#include "tests/editor/fake_template_host.h"

namespace {

void TouchTemplate(const QDir& dir, const QString& name) {
  QFile file(dir.filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(SchemeTemplates, SchemeAndBlockFilesInAnyCaseSortedByName) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QDir dir(root.path());
  ASSERT_TRUE(dir.mkdir(QStringLiteral("Blocks")));
  dir.cd(QStringLiteral("Blocks"));
  for (const char* name : {"valve.blk", "Pump.ZPX", "mixer.zpx", "notes.txt", "Alpha.Blk"})
    TouchTemplate(dir, QString::fromLatin1(name));
  ASSERT_TRUE(dir.mkdir(QStringLiteral("folder.zpx")));
  TFakeTemplateHost host(root.path() + u'/');
  const std::vector<TSchemeTemplate> list = ListSchemeTemplates();
  ASSERT_EQ(list.size(), 4u);
  const char* captions[] = {"Alpha", "mixer", "Pump", "valve"};
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].Caption, QString::fromLatin1(captions[i]));
  // The real name is kept, so a file spelled in capitals is found again.
  EXPECT_TRUE(list[2].FilePath.endsWith(QStringLiteral("Blocks/Pump.ZPX")));
  EXPECT_TRUE(list[2].Scheme);
  EXPECT_FALSE(list[0].Scheme);
  EXPECT_EQ(SchemeTemplateTag(list[2], 0), 2);
  EXPECT_EQ(SchemeTemplateTag(list[0], 1), 11);
}

TEST(SchemeTemplates, NoFolderNoTemplates) { EXPECT_TRUE(ListSchemeTemplates().empty()); }
