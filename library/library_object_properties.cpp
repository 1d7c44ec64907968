// What the properties dialog of one library object shows and writes.

#include "library/library_object_properties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/image_files.h"
#include "foundation/library_links.h"
#include "interface_texts/message_boxes.h"
#include "library/block_panel_configs.h"
#include "library/library_display_names.h"
#include "library/library_object_operations.h"
#include "library/library_object_pictures.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"
#include "library/object_description.h"
#include "library/object_visibility.h"

namespace {

// Gathers what a properties dialog shows about one library object and writes the user's changes
// back. TLibObjectProperties::Open fills the fields from disk and keeps the starting name and
// visibility checks; the change flags start as false. Apply renames first and then writes
// description, pictures, tab name and visibility under the resulting path, mostly where something
// changed. Open must therefore run before Apply, as the comparisons rest on the values it stored.
const char16_t* const kObjectPictureFiles[] = {u".ico", u".bmp", u".i16", u".i32", u".b16", u".b32"};

// Blanks at the start stay, because they may be indentation in the description.
QString RightTrimmed(const QString& line) {
  qsizetype end = line.size();
  while (end > 0 && line[end - 1].isSpace()) --end;
  return line.left(end);
}

// Joins file and topic with a bar: "$HELP=" with "guide.chm" and "pumps" gives
// "$HELP=guide.chm|pumps". An empty topic leaves the bar out.
QString ObjectLinkLine(const char* prefix, const QString& file, const QString& topic) {
  QString line = QString::fromLatin1(prefix) + file.trimmed();
  if (!topic.trimmed().isEmpty()) line += u'|' + topic.trimmed();
  return line;
}

// Turns the checks into text such as "101", so that two sets can be compared in one step.
QString ConfigStates(const QList<bool>& checks) {
  QString states;
  for (bool check : checks) states += check ? u'1' : u'0';
  return states;
}

}  // namespace

TObjectPicture LoadObjectPicture(const QString& objectPath, const QString& linkTarget, int32_t size) {
  // Builds the extensions from the size: 32 gives ".i32" and ".b32", 16 gives ".i16" and ".b16".
  const QString sized = QString::number(size);
  const struct {
    QString Extension;
    bool Icon;
  } rules[] = {{QStringLiteral(".i") + sized, true},
               {QStringLiteral(".b") + sized, false},
               {QStringLiteral(".ico"), true},
               {QStringLiteral(".bmp"), false}};
  // The object's files are all tried before those of the link target, so its own ".bmp" wins over
  // an ".i32" of the target.
  for (const QString& owner : {objectPath, linkTarget}) {
    if (owner.isEmpty()) continue;
    for (const auto& rule : rules) {
      const QString file = ExistingLibraryPath(ReplaceLibraryExtension(owner, rule.Extension));
      if (file.isEmpty()) continue;
      const std::optional<QImage> image = rule.Icon ? LoadIconFile(file, size, size) : LoadBitmapFile(file);
      // A file that is there but cannot be decoded does not end the search; the next rule gets its
      // turn.
      if (image && !image->isNull()) return TObjectPicture{*image, rule.Icon, file};
    }
  }
  return TObjectPicture();
}

bool SaveObjectPicture(const TObjectPicture& picture, const QString& objectPath,
                       const QString& iconExtension, const QString& bitmapExtension) {
  // No picture means nothing to write, which is success and shows no message.
  if (!picture.Present()) return true;
  const QString file =
      ReplaceLibraryExtension(objectPath, picture.IsIcon ? iconExtension : bitmapExtension);
  if (IsInsideLibraryFolders(file) && WriteImageFile(picture.Image, file, picture.IsIcon ? "ICO" : "BMP"))
    return true;
  QFile::remove(file);
  const std::string name = file.toUtf8().toStdString();
  const char* const placeholders[] = {"%s", name.c_str(), nullptr};
  MessageBoxByKeyFmt(16, "FileGraphWriteErrorMsg", u"Ошибка записи графического файла:\n%s", placeholders);
  return false;
}

// Builds the lines of the description file: the user's text first, then the link directives.
QStringList ObjectDescriptionLines(const QString& description, bool helpUsed, const QString& helpFile,
                                   const QString& helpTopic, bool exampleUsed,
                                   const QString& exampleFile, const QString& exampleTopic) {
  QStringList lines;
  if (!description.isEmpty()) {
    lines = QString(description).remove(u'\r').split(u'\n');
    // A line break at the end gives one empty last part, which is dropped. "a\r\nb\r\n" becomes
    // "a" and "b"; further blank lines before it stay.
    if (lines.last().isEmpty()) lines.removeLast();
  }
  for (QString& line : lines) {
    line = RightTrimmed(line);
    // A leading dollar sign marks a directive, so one typed by the user is doubled: "$5" is stored
    // as "$$5". The link lines are added after this loop and keep their single sign.
    if (line.startsWith(u'$')) line.prepend(u'$');
  }
  // The file name is what makes a link; a topic without a file is not written.
  if (helpUsed && !helpFile.trimmed().isEmpty()) lines.append(ObjectLinkLine("$HELP=", helpFile, helpTopic));
  if (exampleUsed && !exampleFile.trimmed().isEmpty())
    lines.append(ObjectLinkLine("$EXAMPLE=", exampleFile, exampleTopic));
  return lines;
}

void TLibObjectProperties::Open(const QString& objectPath, bool largePictureAllowed, bool panelPage) {
  ObjectPath = objectPath;
  const QFileInfo info(objectPath);
  ObjectIsFolder = info.isDir();
  FolderPath = info.path() + u'/';
  // Folders are not resolved as links, so the searches for their pictures and description get an
  // empty link target.
  LinkTarget = ObjectIsFolder ? QString() : ResolveLibraryLink(objectPath);
  // Kept apart from the name so that NewPath can add it again; the user types the name without it.
  Extension = ObjectIsFolder || info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  ObjectIsStandard = !ExistingLibraryPath(ObjectSideFileName(objectPath, ObjectIsFolder,
                                                             QString::fromUtf16(kSideStandard)))
                          .isEmpty();
  LargeAvailable = largePictureAllowed;
  NameAtOpening = ObjectIsFolder ? info.fileName() : LibraryBaseName(objectPath);
  TabNameShown = panelPage && ObjectIsFolder;
  // Set again on each Open, as one object may be opened after another. The flag becomes true only
  // when no display name is stored and the field shows the object's name instead.
  DisplayNameFollows = false;
  DisplayName.clear();
  if (TabNameShown) {
    DisplayName = ReadLibraryDisplayName(objectPath);
    if (DisplayName.isEmpty()) {
      DisplayName = NameAtOpening;
      DisplayNameFollows = true;
    }
  }
  LinksShown = !ObjectIsFolder;
  const TBlockPanelConfigList& configs = BlockPanelConfigs();
  ConfigsShown = configs.Count() > 0;
  // The three lists run in parallel: position i is the same configuration in ids, titles and
  // checks. They are cleared together and must grow together.
  ConfigIds.clear();
  ConfigTitles.clear();
  InitialChecks.clear();
  if (ConfigsShown) {
    for (int i = 0; i < configs.Count(); ++i) {
      const TBlockPanelConfig* config = configs.At(i);
      ConfigIds.append(config->Id);
      ConfigTitles.append(QString::fromStdString(config->Name));
      InitialChecks.append(IsObjectVisibleInConfig(objectPath, LinkTarget, config->Id));
    }
  }
  // Checks is the copy the user edits; InitialChecks stays as it is for the comparison in Apply.
  Checks = InitialChecks;
  QStringList directives;
  // One read yields both the text and the directives, from which the help and example links are
  // taken below.
  Description = QString::fromStdString(ReadObjectDescription(objectPath, LinkTarget, nullptr, &directives));
  // Removes one line break at the end, so the edit field does not show an extra empty line.
  if (Description.endsWith(u'\n')) Description.chop(1);
  const TObjectLink help = GetHelpLink(&directives);
  const TObjectLink example = GetExampleLink(&directives);
  HelpFile = help.File;
  HelpTopic = QString::fromStdString(help.Topic);
  ExampleFile = example.File;
  ExampleTopic = QString::fromStdString(example.Topic);
  TextChanged = false;
  Large = LoadObjectPicture(objectPath, LinkTarget, 32);
  Small = LoadObjectPicture(objectPath, LinkTarget, 16);
  LargeChanged = SmallChanged = false;
}

QString TLibObjectProperties::NewPath(const QString& typedName) const {
  // The typed name is sanitized, so the path can differ from what was typed. For a folder the
  // extension is empty.
  return FolderPath + SanitizeLibraryName(typedName) + Extension;
}

QString TLibObjectProperties::Caption(const TLibObjectCaptionTexts& texts) const {
  QString caption = ObjectIsFolder ? texts.Library : texts.Block;
  caption.replace(QStringLiteral("%NAME"), NameAtOpening);
  if (ObjectIsStandard)
    caption += u' ' + (ObjectIsFolder ? texts.LibraryStandard : texts.BlockStandard);
  return caption;
}

const char* TLibObjectProperties::StandardNameNoticeKey() const {
  // The order of the tests matters: a panel page is also a folder, so it must be recognized before
  // the general folder case.
  if (TabNameShown) return "Msg_StdTabNameWarning";
  if (ObjectIsFolder) return "Msg_StdLibNameWarning";
  if (ConfigsShown) return "Msg_StdBlockPanelNameWarning";
  return "Msg_StdBlockLibNameWarning";
}

// Returns false only when the new name is taken; nothing has been written then, and the result is
// not filled. Other failures show their own message or pass silently, and the method goes on.
bool TLibObjectProperties::Apply(const QString& typedName, const QString& tabName, TResult* result) {
  const bool picturesChanged = LargeChanged || SmallChanged;
  QString path = ObjectPath;
  if (typedName != NameAtOpening) {
    const QString wanted = NewPath(typedName);
    // A change of case alone, such as "pump" to "Pump", skips the check, which would otherwise
    // find the object itself and call the name taken.
    if (wanted.compare(ObjectPath, Qt::CaseInsensitive) != 0 &&
        !CheckLibraryNameFree(ObjectIsFolder, wanted, true))
      return false;
    if (RenameLibraryObject(ObjectPath, SanitizeLibraryName(typedName))) {
      path = wanted;
    } else {
      // The object stays where it was: what follows is written beside it.
      const std::string name = wanted.toUtf8().toStdString();
      const char* const placeholders[] = {"%s", name.c_str(), nullptr};
      MessageBoxByKeyFmt(48, "Library_RenameError",
                         u"Невозможно переименовать один из файлов объекта:\n%s", placeholders);
    }
  }
  // What follows uses this path and not ObjectPath, which is left unchanged.
  result->Path = path;
  result->Changed = picturesChanged;
  result->DisplayNameChanged = false;

  if (TextChanged) {
    const QStringList lines = ObjectDescriptionLines(Description, LinksShown, HelpFile, HelpTopic,
                                                     LinksShown, ExampleFile, ExampleTopic);
    // The name is built from the path after renaming, so the text lands beside the object under
    // its current name.
    const QString file = ObjectSideFileName(path, ObjectIsFolder, QString::fromUtf16(kSideDescription));
    if (IsInsideLibraryFolders(file)) {
      if (!lines.isEmpty()) {
        WriteLibraryLines(file, lines);
      } else {
        // A text without any lines is stored as no file at all, not as an empty one.
        const QString existing = ExistingLibraryPath(file);
        if (!existing.isEmpty()) QFile::remove(existing);
      }
    }
  }

  if (picturesChanged) {
    // All six files go before the new ones are written. A leftover ".i32" would otherwise be
    // preferred to a newly saved ".b32", and an old ".ico" could still show up for a missing size.
    for (const char16_t* extension : kObjectPictureFiles) {
      const QString file = ExistingLibraryPath(ReplaceLibraryExtension(path, QString::fromUtf16(extension)));
      if (!file.isEmpty() && IsInsideLibraryFolders(file)) QFile::remove(file);
    }
    // A frame the window does not offer keeps the picture it was given, so
    // the object does not lose it.
    SaveObjectPicture(Large, path, QStringLiteral(".i32"), QStringLiteral(".b32"));
    SaveObjectPicture(Small, path, QStringLiteral(".i16"), QStringLiteral(".b16"));
  }

  if (ObjectIsFolder && TabNameShown) {
    const QString oldName = ReadLibraryDisplayName(path);
    QString newName = tabName.trimmed();
    // A tab name equal to the object's name is not stored, so the tab goes on following the name
    // after later renames.
    if (newName == typedName.trimmed()) newName.clear();
    if (!newName.isEmpty()) {
      WriteLibraryDisplayName(path, newName);
    } else if (!oldName.isEmpty() &&
               !ExistingLibraryPath(QDir(path).filePath(QStringLiteral("libname.lst"))).isEmpty()) {
      WriteLibraryDisplayName(path, QString());
    }
    result->DisplayNameChanged = oldName != newName;
  }

  if (ConfigsShown) {
    QStringList list;
    // The shorter length counts, so a Checks list changed from outside cannot lead to reading past
    // the end of the ids.
    const int count = int(std::min(Checks.size(), ConfigIds.size()));
    QList<bool> states;
    for (int i = 0; i < count; ++i) {
      // Gives lines such as "id=1" for visible and "id=0" for hidden.
      list.append(ConfigIds[i] + (Checks[i] ? QStringLiteral("=1") : QStringLiteral("=0")));
      states.append(Checks[i]);
    }
    // Compares with the state at opening: "110" against "100" rewrites the file, equal strings
    // leave it untouched. When one state differs, the states of all listed configurations are
    // written.
    if (ConfigStates(states) != ConfigStates(InitialChecks)) {
      const QString file = ObjectSideFileName(path, ObjectIsFolder, QString::fromUtf16(kSideConfigUser));
      if (IsInsideLibraryFolders(file)) {
        const QString existing = ExistingLibraryPath(file);
        if (!existing.isEmpty()) QFile::remove(existing);
        // A file that could not be written completely is removed, so no partial list stays behind.
        if (!WriteLibraryLines(file, list)) QFile::remove(file);
      }
      result->Changed = true;
    }
  }
  return true;
}
