#pragma once
// Block and scheme templates offered in the scheme window's "Создать"
// submenus: the files of the installation's template folder ("Blocks/"
// inside it) with the scheme or the block file extension. Extensions are
// matched without regard to case (templates made on other systems keep
// upper-case names); each entry keeps the real file name, so the file is
// found again as it is spelled.

#include <QString>

#include <cstdint>
#include <vector>

struct TSchemeTemplate {
  QString Caption;   // the file name without its extension
  QString FilePath;  // the real file
  bool Scheme = false;
};

// Where the templates are and the two extensions (without the dot); the
// shell installs the program's folder. Defaults: no folder, "zpx", "blk".
class TSchemeTemplateHost {
 public:
  virtual ~TSchemeTemplateHost();
  // The template folder, ending with a path separator; empty: none.
  virtual QString TemplateFolder() { return QString(); }
  virtual QString SchemeExtension() { return QStringLiteral("zpx"); }
  virtual QString BlockExtension() { return QStringLiteral("blk"); }
};
TSchemeTemplateHost& SchemeTemplateHost();
TSchemeTemplateHost* InstallSchemeTemplateHost(TSchemeTemplateHost* host);

// The templates (files only), sorted by file name without regard to case;
// a name listed twice stays twice.
std::vector<TSchemeTemplate> ListSchemeTemplates();
// The menu tag of an entry: 2 for a scheme file, 1 for a block file, plus
// 10 times the menu's index (0 the context menu, 1 the edit menu).
int32_t SchemeTemplateTag(const TSchemeTemplate& entry, int32_t menuIndex);
