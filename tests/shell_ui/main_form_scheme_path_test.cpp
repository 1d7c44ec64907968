// The scheme's file as the models' service functions name it while the main
// window reads the file: the models set up from the file already see it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>

#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"

#if defined(ZPX_TEST_MODELS_DIR)

// The probe model notes the length of the scheme's path when it is set up, which happens inside
// OpenSchemeFile. The test reads that note afterwards.
TEST(MainFormSchemePathTest, ModelsSetUpFromTheFileSeeItsName) {
  InstallProgramHosts();
  TMainForm form;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("named.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The byte order mark is a literal of its own because a hex escape takes in all hex digits that
  // follow, and the E of the next word is one.
  file.write(
      "\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n"
      "  layers\r\n   begin\r\n    layer id 1 name \"L\"\r\n"
      "    config name \"Main\" current layers =1 end\r\n   end\r\n"
      "  content\r\n   begin\r\n    dllblock name \"Check\" id 1\r\n     begin\r\n"
      "      pos 60 100\r\n      layer id 1\r\n      vars\r\n       begin\r\n"
      "        signal name \"Start\" in menu run default 0\r\n"
      "        signal name \"Ready\" out menu default 0\r\n"
      "        double name \"n\" in default \"0\"\r\n"
      "        double name \"y\" out default \"0\"\r\n       end\r\n"
      "      dll file64 \"" ZPX_TEST_MODELS_DIR "/SystemIntProbe.dll\" func64 \"SystemPathProbe\""
      " cycle\r\n     end\r\n   end\r\n end\r\n");
  file.close();
  ASSERT_TRUE(form.OpenSchemeFile(path));
  // RTLD_NOLOAD gives a handle only to a library that is already loaded, so this reaches the copy
  // the scheme uses, with its noted value.
  void* library = dlopen(ZPX_TEST_MODELS_DIR "/SystemIntProbe.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  auto setupLength = reinterpret_cast<double (*)()>(dlsym(library, "SystemPathProbeSetupLength"));
  ASSERT_NE(setupLength, nullptr);
  // The length is counted in UTF-8 bytes of the absolute path, not in characters.
  EXPECT_EQ(setupLength(), QFileInfo(path).absoluteFilePath().toUtf8().size());
  dlclose(library);
}

#endif
