#pragma once
// Variable references in the texts of package records: "[[name]]" or
// "[[name|option,option=value]]" is replaced by a value taken from a
// platform entry, its package, the package list or, last, the
// installation's parameter set. Options: "pkg=<package>", "pl=<platform>"
// ("all": the package's first entry), "list" (the list alone), "global"
// (the parameter set alone). A name's suffix after "." picks the language
// of a multi-language value ("*": the current language). "[[(]]" and
// "[[)]]" stand for "[" and "]".

#include <QString>
#include <QStringList>

#include <cstdint>

namespace uninstaller {

class TGlobalParams;
class TMultiLangString;
class TUpdatePackage;
class TUpdatePackageList;
class TUpdatePackagePlatformData;

class TPackageVarParser {
 public:
  void Parse(const QString& reference);
  // False when the reference cannot be resolved (it then has no value).
  bool ResolveContext(TUpdatePackageList* list, TUpdatePackage* package,
                      TUpdatePackagePlatformData* entry);
  QString Value(TUpdatePackageList* list, TUpdatePackage* package,
                TUpdatePackagePlatformData* entry, const QString& language,
                const TGlobalParams* params, bool macrosFirst);

  TUpdatePackageList* List = nullptr;
  TUpdatePackage* Package = nullptr;
  TUpdatePackagePlatformData* Platform = nullptr;
  bool ListFlag = false;
  bool GlobalFlag = false;
  bool DollarFlag = false;
  bool PathFlag = false;
  QString Name;
  QString Suffix;
  QString PackageOption;
  QString PlatformOption;
};

// The dollar names of each level; `defined` tells whether the level has the
// name.
QString PlatformVariable(const TUpdatePackagePlatformData* entry, const QString& name,
                         const TGlobalParams* params, bool* defined);
QString PackageVariable(const TUpdatePackage* package, const QString& name, const QString& suffix,
                        const QString& language, bool* defined);
QString ListVariable(const TUpdatePackageList* list, const QString& name, bool* defined);
// "$DAY", "$DAY2", "$MONTH", "$MONTH2", "$YEAR", "$YEAR2", "$YMD".
bool DateVariable(const QString& name, int32_t year, int32_t month, int32_t day, QString* value);

QString ExpandPackageText(const QString& text, TUpdatePackageList* list, TUpdatePackage* package,
                          TUpdatePackagePlatformData* entry, const QString& language,
                          const TGlobalParams* params, bool macrosFirst);
// `guard` holds the references being expanded (letter case ignored); a
// reference met again inside its own value becomes empty.
QString ExpandPackageVariables(const QString& text, TUpdatePackageList* list,
                               TUpdatePackage* package, TUpdatePackagePlatformData* entry,
                               const QString& language, const TGlobalParams* params,
                               bool macrosFirst, QStringList& guard);
// The source with every text expanded in its own language; pairs equal to
// the expanded default text are not kept.
void ExpandPackageMultiLangText(TMultiLangString& result, const TMultiLangString& source,
                                TUpdatePackageList* list, TUpdatePackage* package,
                                TUpdatePackagePlatformData* entry, const TGlobalParams* params,
                                bool macrosFirst);

}  // namespace uninstaller
