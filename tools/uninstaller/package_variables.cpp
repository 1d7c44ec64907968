/*
 * Replaces references of the form [[name.suffix|options]] in texts with values from package
 * records. ExpandPackageVariables finds each reference, has TPackageVarParser split it and fetch
 * the value, and then expands that value in turn. Parse must run before Value, which calls
 * ResolveContext itself to settle the list, package and platform. The lookup goes from the
 * narrowest scope outwards, and the `defined` results of the variable functions decide whether it
 * goes on.
 */
#include "tools/uninstaller/package_variables.h"

#include "tools/uninstaller/path_resolution.h"
#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/update_package.h"

namespace uninstaller {

namespace {

// References inside values inside values ...: far beyond any real text.
constexpr qsizetype kMaxExpansionDepth = 32;

// Pads with zeros but never cuts: 7 at width 2 gives "07", 123 gives "123".
QString Padded(int32_t value, int width) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString FlagValue(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }

QString FileNamePart(const QString& path) {
  // Without a separator both searches give -1, so the cut is -1 and the whole path is returned.
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

}  // namespace

// Resets every field first, so a parser can be used again. "Title.de|pkg=Core,pl=all" gives the
// name "Title", the suffix "de", the package option "Core" and the platform option "all". Unknown
// options are ignored.
void TPackageVarParser::Parse(const QString& reference) {
  List = nullptr;
  Package = nullptr;
  Platform = nullptr;
  ListFlag = GlobalFlag = DollarFlag = PathFlag = false;
  Name.clear();
  Suffix.clear();
  PackageOption.clear();
  PlatformOption.clear();

  QString namePart;
  QString options;
  SplitAtFirstOfTrimmed(reference, namePart, options, "|");
  while (!options.isEmpty()) {
    QString option;
    QString rest;
    SplitAtFirstOfTrimmed(options, option, rest, ",");
    QString key;
    QString value;
    SplitAtFirstOfTrimmed(option, key, value, "=");
    if (key == u"pkg")
      PackageOption = value;
    else if (key == u"pl")
      PlatformOption = value;
    else if (key == u"list")
      ListFlag = true;
    else if (key == u"global")
      GlobalFlag = true;
    options = rest;
  }
  DollarFlag = namePart.startsWith(u'$');
  // A name with $ and a slash is kept whole; splitting it at the first dot would take a file
  // extension for a suffix.
  PathFlag = DollarFlag && (namePart.contains(u'\\') || namePart.contains(u'/'));
  if (PathFlag)
    Name = namePart;
  else
    SplitAtFirstOfW(namePart, Name, Suffix, ".");
}

// Settles where Value looks. What the caller leaves null is derived from the rest: the package
// from the entry, the list from the package's owner or else the entry. False means that the name
// is empty or that a package or platform asked for by option was not found.
bool TPackageVarParser::ResolveContext(TUpdatePackageList* list, TUpdatePackage* package,
                                       TUpdatePackagePlatformData* entry) {
  if (Name.isEmpty()) return false;
  Package = package ? package : (entry ? entry->Package : nullptr);
  if (list)
    List = list;
  else if (package)
    List = package->Owner;
  else
    List = entry ? entry->PackageList() : nullptr;
  Platform = entry;
  if (ListFlag) return true;
  if (!PackageOption.isEmpty()) {
    // The list is needed only when the option names a package other than the current one.
    if (!Package || Package->Name != PackageOption) {
      if (!List) return false;
      Package = List->FindPackage(PackageOption);
    }
    if (!Package) return false;
  }
  if (!PlatformOption.isEmpty()) {
    if (!Package) return false;
    // "all" takes the package's first platform entry, whatever platform that is; other names are
    // looked up.
    if (PlatformOption == u"all")
      Platform = Package->Platforms.empty() ? nullptr : Package->Platforms.front().get();
    else
      Platform = Package->FindPlatform(PlatformOption);
    if (!Platform) return false;
  }
  return true;
}

QString TPackageVarParser::Value(TUpdatePackageList* list, TUpdatePackage* package,
                                 TUpdatePackagePlatformData* entry, const QString& language,
                                 const TGlobalParams* params, bool macrosFirst) {
  if (Name.isEmpty()) return QString();
  // Skips the records altogether, so it needs no context.
  if (GlobalFlag) return params ? ResolveVariable(params, Name, macrosFirst) : QString();
  if (!ResolveContext(list, package, entry)) return QString();
  bool defined = false;
  QString value;
  if (ListFlag) {
    if (!List) return QString();
    if (DollarFlag) return ListVariable(List, Name, &defined);
    return List->GlobalTexts.Text(Name, Suffix, language);
  }
  if (Platform) {
    value = DollarFlag ? PlatformVariable(Platform, Name, params, &defined)
                       : Platform->NamedTexts.Text(Name, Suffix, language, &defined);
    // Being defined ends the search, not having a text: a variable defined as empty hides those of
    // the wider scopes.
    if (defined) return value;
  }
  // A reference that names a platform does not fall back to the package, the list or the global
  // variables; one that names a package stops likewise before the list.
  if (!PlatformOption.isEmpty()) return QString();
  if (Package) {
    value = DollarFlag ? PackageVariable(Package, Name, Suffix, language, &defined)
                       : Package->NamedTexts.Text(Name, Suffix, language, &defined);
    if (defined) return value;
  }
  if (!PackageOption.isEmpty()) return QString();
  if (List) {
    value = DollarFlag ? ListVariable(List, Name, &defined)
                       : List->GlobalTexts.Text(Name, Suffix, language, &defined);
    if (defined) return value;
  }
  return params ? ResolveVariable(params, Name, macrosFirst) : QString();
}

// For 5 March 2024, $DAY2 gives "05", $MONTH "3", $YEAR2 "24" and $YMD "20240305". An unknown name
// returns false and leaves `value` untouched.
bool DateVariable(const QString& name, int32_t year, int32_t month, int32_t day, QString* value) {
  QString v;
  if (name == u"$DAY2")
    v = Padded(day, 2);
  else if (name == u"$DAY")
    v = QString::number(day);
  else if (name == u"$MONTH2")
    v = Padded(month, 2);
  else if (name == u"$MONTH")
    v = QString::number(month);
  else if (name == u"$YEAR")
    v = QString::number(year);
  else if (name == u"$YEAR2")
    v = Padded(year % 100, 2);
  else if (name == u"$YMD")
    v = Padded(year, 4) + Padded(month, 2) + Padded(day, 2);
  else
    return false;
  if (value) *value = v;
  return true;
}

// `defined` starts as true so that each early return below counts as an answer; it is taken back
// only for a null entry or an unknown name.
QString PlatformVariable(const TUpdatePackagePlatformData* entry, const QString& name,
                         const TGlobalParams* params, bool* defined) {
  *defined = true;
  if (!entry) {
    *defined = false;
    return QString();
  }
  if (name == u"$NEW") return FlagValue(entry->New);
  if (name == u"$FILE") return entry->PackageFile.FileName;
  if (name == u"$URL") return FirstLine(entry->PackageFile.DownloadLocations);
  if (name == u"$PLATFORMID")
    return entry->PlatformName.isEmpty() ? QStringLiteral("all") : entry->PlatformName;
  if (name == u"$PLATFORMUPDATED" || name == u"$UPDATED") return FlagValue(entry->Updated);
  if (name == u"$UNPSIZE") {
    const uint64_t a = entry->Sizes[0].Value();
    const uint64_t b = entry->Sizes[1].Value();
    // Each part is tested before the sum, so the 64-bit addition cannot wrap. Totals above
    // 0xFFFFFFFF give "-1": 0xFFFFFFFF and 1 pass the single tests but fail on the sum.
    if (a > 0xFFFFFFFFull || b > 0xFFFFFFFFull || a + b > 0xFFFFFFFFull) return QStringLiteral("-1");
    return QString::number(a + b);
  }
  if (name == u"$FILEPATH" || name == u"$FILENAME") {
    const TUpdatePackagePlatformTarget* target = entry->FirstTarget();
    // Still defined, so an entry without a target ends the lookup with an empty text.
    if (!target) return QString();
    const QString path = params ? ExpandWithParams(params, target->Path, true) : target->Path;
    return name == u"$FILEPATH" ? path : FileNamePart(path);
  }
  QString value;
  if (DateVariable(name, entry->Year, entry->Month, entry->Day, &value)) return value;
  *defined = false;
  return QString();
}

QString PackageVariable(const TUpdatePackage* package, const QString& name, const QString& suffix,
                        const QString& language, bool* defined) {
  *defined = package != nullptr;
  if (!package) return QString();
  if (name == u"$DESCR") return package->Description.TextFor(suffix, language);
  if (name == u"$TITLE") return package->Title.TextFor(suffix, language);
  if (name == u"$ICONID") return QString::number(package->IconNumber);
  // Without a group its two variables stay undefined, and the lookup goes on to the wider scopes.
  if (package->Group) {
    if (name == u"$GROUPTITLE") return package->Group->Title.TextFor(suffix, language);
    if (name == u"$GRICONID") return QString::number(package->Group->IconNumber);
  }
  *defined = false;
  return QString();
}

QString ListVariable(const TUpdatePackageList* list, const QString& name, bool* defined) {
  *defined = list && name == u"$PLATFORMCOUNT";
  return *defined ? QString::number(list->PlatformCount) : QString();
}

// `guard` holds the references being expanded around this call. One that turns up inside its own
// value becomes empty: if A has the value "x[[A]]", then "[[A]]" gives "x".
QString ExpandPackageVariables(const QString& text, TUpdatePackageList* list,
                               TUpdatePackage* package, TUpdatePackagePlatformData* entry,
                               const QString& language, const TGlobalParams* params,
                               bool macrosFirst, QStringList& guard) {
  if (text.isEmpty()) return text;
  QString result = text;
  // The search goes on after each replacement: what a value brought in has
  // been expanded already and is not searched again.
  qsizetype from = 0;
  for (;;) {
    const qsizetype start = result.indexOf(QStringLiteral("[["), from);
    if (start < 0) break;
    const qsizetype end = result.indexOf(QStringLiteral("]]"), start + 2);
    // An opening without a closing stays in the text as it stands.
    if (end < 0) break;
    const QString reference = result.mid(start + 2, end - start - 2);
    // These stand for literal brackets and are turned into them only after the loop; done earlier,
    // two in a row would form a new "[[" and be taken for a reference. "[[(]][[(]]X[[)]][[)]]"
    // ends as "[[X]]".
    if (reference == u"(" || reference == u")") {
      from = end + 2;
      continue;
    }
    QString replacement;
    // An empty reference, or one met at the depth limit, is replaced by nothing rather than left
    // in the text.
    if (!reference.isEmpty() && guard.size() < kMaxExpansionDepth) {
      TPackageVarParser parser;
      parser.Parse(reference);
      const QString value = parser.Value(list, package, entry, language, params, macrosFirst);
      if (!value.isEmpty() && IndexOfTextIgnoreCase(&guard, reference) < 0) {
        guard.append(reference);
        replacement = ExpandPackageVariables(value, list, package, entry, language, params,
                                             macrosFirst, guard);
        // Released after use, so the same reference may stand twice side by side; only nesting is
        // barred.
        guard.removeLast();
      }
    }
    result.replace(start, end + 2 - start, replacement);
    from = start + replacement.size();
  }
  result.replace(QStringLiteral("[[(]]"), QStringLiteral("["));
  result.replace(QStringLiteral("[[)]]"), QStringLiteral("]"));
  return result;
}

QString ExpandPackageText(const QString& text, TUpdatePackageList* list, TUpdatePackage* package,
                          TUpdatePackagePlatformData* entry, const QString& language,
                          const TGlobalParams* params, bool macrosFirst) {
  QStringList guard;
  return ExpandPackageVariables(text, list, package, entry, language, params, macrosFirst, guard);
}

void ExpandPackageMultiLangText(TMultiLangString& result, const TMultiLangString& source,
                                TUpdatePackageList* list, TUpdatePackage* package,
                                TUpdatePackagePlatformData* entry, const TGlobalParams* params,
                                bool macrosFirst) {
  // Built apart from `result`, so `source` may be the same object.
  TMultiLangString expanded;
  // The default goes first because SetText compares each variant with it: a variant that expands
  // to the same text as the default gets no item.
  expanded.SetText(QString(), ExpandPackageText(source.DefaultText(), list, package, entry,
                                                QString(), params, macrosFirst));
  for (const TMultiLangItem& item : source.Items())
    expanded.SetText(item.Language, ExpandPackageText(item.Text, list, package, entry,
                                                      item.Language, params, macrosFirst));
  result = expanded;
}

}  // namespace uninstaller
