#pragma once
// A library folder and a panel folder in a temporary tree, with the
// program-wide folders pointing at them, and a fake block panel that tells
// the current configuration.

#include <QDir>
#include <QImage>

#include <optional>
#include <string>

#include "../foundation/program_folders_fixture.h"
#include "foundation/installed_slot.h"
#include "library/block_panel_link.h"

class TFakeBlockPanel : public TBlockPanelLink {
 public:
  QString GetConfiguration() const override { return Configuration; }
  QString GetConfigurationName() const override { return QString(); }
  void ReloadPages(const QStringList*) override {}
  void RefreshIfCurrentPage(const QString&) override {}
  void RenamePage(const QString&, const QString&) override {}
  QString Configuration;
};

class LibraryFixture : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    ProgramFoldersFixture::SetUp();
    lib_ = root_ + QStringLiteral("lib/");
    panel_ = root_ + QStringLiteral("panel/");
    QDir().mkpath(lib_);
    QDir().mkpath(panel_);
    ProgramFolders.BlockLibrary.SetUnicode(lib_);
    ProgramFolders.BlockPanel.SetUnicode(panel_);
    panelLinkInstalled_.emplace(InstallBlockPanelLink, &panel);
  }
  void TearDown() override {
    panelLinkInstalled_.reset();
    ProgramFoldersFixture::TearDown();
  }
  // Writes a text file (UTF-8) under the library folder.
  QString Lib(const QString& relative, const std::string& text = "x") {
    const QString path = lib_ + relative;
    EXPECT_TRUE(WriteFile(path, QByteArray::fromStdString(text)));
    return path;
  }
  static std::string Text(const QString& path) { return ReadFile(path).toStdString(); }
  // A picture file of one colour with another colour in its bottom-left
  // corner (the transparent colour of library bitmaps).
  static QString Picture(const QString& path, int size, QRgb colour, const char* format) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, size - 1, qRgb(255, 0, 255));
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(image.save(path, format));
    return path;
  }

  TFakeBlockPanel panel;
  std::optional<TInstallScope<TBlockPanelLink*>> panelLinkInstalled_;
  QString lib_;
  QString panel_;
};
