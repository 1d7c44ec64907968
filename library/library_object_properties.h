#pragma once
// What the properties dialog of one library object shows and writes: the
// object's name on disk (a rename takes its side files along), the
// display name of a panel page, the 32x32 and 16x16 pictures, the
// description with its help and example references, and the object's
// visibility in each block-panel configuration. Only what changed is
// written, when the dialog is confirmed.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// One picture of one size: an icon (written as ".i16"/".i32") or a bitmap
// (".b16"/".b32"), or none.
struct TObjectPicture {
  QImage Image;
  bool IsIcon = false;
  // The file it was read from; empty for a pasted picture.
  QString SourceFile;
  bool Present() const { return !Image.isNull(); }
  void Clear() { *this = TObjectPicture(); }
};

// Loads the picture of one size the object shows: its own files in the
// order ".i<size>", ".b<size>", ".ico", ".bmp", then those of the link
// target.
TObjectPicture LoadObjectPicture(const QString& objectPath, const QString& linkTarget, int32_t size);
// Writes the picture as path + iconExtension or bitmapExtension; true
// without a picture. A failure is told with "FileGraphWriteErrorMsg".
bool SaveObjectPicture(const TObjectPicture& picture, const QString& objectPath,
                       const QString& iconExtension, const QString& bitmapExtension);

// The ".txt" lines for a description, help and example: trailing blanks
// cut, a line beginning with "$" doubled to "$$", then "$HELP=file[|topic]"
// and "$EXAMPLE=file[|topic]" when their fields are used and the file is
// given.
QStringList ObjectDescriptionLines(const QString& description, bool helpUsed, const QString& helpFile,
                                   const QString& helpTopic, bool exampleUsed,
                                   const QString& exampleFile, const QString& exampleTopic);

// The texts of the properties dialog's caption.
struct TLibObjectCaptionTexts {
  QString Library = QStringLiteral("Библиотека: %NAME");
  QString Block = QStringLiteral("Блок: %NAME");
  QString LibraryStandard = QStringLiteral("(стандартная)");
  QString BlockStandard = QStringLiteral("(стандартный)");
};

class TLibObjectProperties {
 public:
  // Reads everything the dialog shows of the object.
  void Open(const QString& objectPath, bool largePictureAllowed, bool panelPage);

  // Set by Open.
  QString ObjectPath;
  QString NameAtOpening;
  QString FolderPath;  // with its trailing "/"
  QString LinkTarget;
  QString Extension;   // with its point; empty for a folder
  bool ObjectIsFolder = false;
  bool ObjectIsStandard = false;
  bool TabNameShown = false;   // a panel page: the display name is edited
  bool DisplayNameFollows = false;
  bool LinksShown = false;     // help and example fields (not for folders)
  bool ConfigsShown = false;
  bool LargeAvailable = true;
  QString DisplayName;
  QStringList ConfigIds;
  QStringList ConfigTitles;
  QList<bool> InitialChecks;

  // Edited by the dialog.
  QString Description;
  QString HelpFile, HelpTopic, ExampleFile, ExampleTopic;
  bool TextChanged = false;
  QList<bool> Checks;
  TObjectPicture Large, Small;
  bool LargeChanged = false, SmallChanged = false;

  // The path the typed name gives (its unsafe characters made "_").
  QString NewPath(const QString& typedName) const;
  // The dialog's caption ("%NAME" standing for the name; the mark of a
  // standard object after a blank) and the key of the notice about a
  // standard name.
  QString Caption(const TLibObjectCaptionTexts& texts = TLibObjectCaptionTexts()) const;
  const char* StandardNameNoticeKey() const;
  bool AdditionalPageShown() const { return LinksShown || ConfigsShown; }

  struct TResult {
    QString Path;                     // the object's path afterwards
    bool Changed = false;             // pictures or visibility changed
    bool DisplayNameChanged = false;
  };
  // Writes what changed (OK). False when the typed name is taken: nothing
  // is written and the dialog stays open with the name at opening.
  bool Apply(const QString& typedName, const QString& tabName, TResult* result);
};
