#pragma once
// The standard dialogs models open (font, colour, open and save file,
// folder) as plain requests and results, the computations around them
// (initial folder and name, filter, default extension, stored form of the
// chosen path, font record in and out, system colours), and the hook
// through which the widget layer runs the dialogs. Without installed hooks
// every dialog counts as cancelled.

#include <QString>
#include <QStringList>

#include <cstdint>

struct ZPX_SERVFONTPARAMS;

// --- Font dialog ---
struct TFontDialogRequest {
  QString Face;
  int32_t Height = 0;  // classic height: negative is the character height
  int32_t Size = 0;    // points
  bool SizeInPoints = false;
  uint32_t Color = 0;  // COLORREF
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  int32_t Charset = 1;
  bool ShowColor = true;
  bool HasSampleBackground = false;
  uint32_t SampleBackground = 0;  // COLORREF
};

// Options of the extended font call: hide the colour choice; show the
// sample on the given background.
enum : int32_t { fdoHideColor = 0x1, fdoSampleBackground = 0x2 };

// The dialog's start from the record: the face from NameA, the size from
// Size with SizePriority, else the height Height negated; the options and
// the sample background (the button-face colour without option 2).
TFontDialogRequest FontRequestOfRecord(const ZPX_SERVFONTPARAMS& record, int32_t options,
                                       uint32_t background);
// Writes the confirmed font back: both names (at most 255 characters,
// NUL-terminated), CharSet, Height (the font's height negated), Size,
// Color and the four styles; SizePriority stays.
void WriteFontChoice(const TFontDialogRequest& chosen, ZPX_SERVFONTPARAMS* record);

// --- Colours ---
// A colour with the system-colour flag (high byte 0x80) as the RGB value of
// the matching palette colour; any other value without its high byte.
uint32_t ResolveSystemColor(uint32_t color);
// The button-face colour as an RGB value.
uint32_t ButtonFaceColor();

// --- File and folder dialogs ---
// Options of the file dialog.
enum : int32_t {
  fdSave = 0x1,
  fdCreatePrompt = 0x2,
  fdOverwritePrompt = 0x4,
  fdFileMustExist = 0x8,
  fdFullPath = 0x10,
};

struct TFileDialogRequest {
  bool Save = false;
  bool CreatePrompt = false;
  bool OverwritePrompt = false;
  bool FileMustExist = false;
  QString Folder;    // native, no trailing delimiter
  QString FileName;  // initial name (may be empty)
  QString Filter;    // name and mask pairs separated by "|"
  QString DefaultExt;
  QString Title;
};

// The folder a dialog starts in when no path is given: the current
// scheme's folder when the scheme has a file, else the program folder
// (native, no trailing delimiter).
QString DialogDefaultFolder();
// Initial folder and name: a non-empty path is expanded with the path
// macros; ending with a delimiter it is the folder (without it) and there
// is no name, else it is the name and its folder the folder.
void FileDialogStart(const QString& initialPath, QString* folder, QString* fileName);
// The lines of the filter (CR LF or LF) joined with "|"; without a filter
// the all-files text followed by "|*.*".
QString FileDialogFilter(const QString& filter);
// The given extension; otherwise the text after the last "." of the first
// filter entry (name and mask) when no "*" follows it; else empty.
QString FileDialogDefaultExt(const QString& given, const QString& joinedFilter);
// The whole request of the file dialog.
TFileDialogRequest FileDialogRequest(const QString& initialPath, int32_t options,
                                     const QString& filter, const QString& defaultExt,
                                     const QString& title);
// The chosen path as returned: full with fdFullPath, else shortened with
// the path macros.
QString ChosenPathResult(const QString& chosen, bool fullPath);
// The folder dialog's start: expanded with the path macros, then without
// its trailing delimiter; empty gives DialogDefaultFolder().
QString DirDialogStart(const QString& initialFolder);
// The dialog form of a "|" filter: "Name (*.x);;Other (*.y)".
QString QtFilterOfBarFilter(const QString& barFilter);

// --- The dialogs ---
class TStdDialogHooks {
 public:
  virtual ~TStdDialogHooks();
  // True on confirmation with `font` changed; unchanged otherwise.
  virtual bool RunFontDialog(TFontDialogRequest& font) { return false; }
  // `customColors`: the 16 lines "ColorA=BBGGRR" in and out. True on
  // confirmation with `color` the chosen RGB value.
  virtual bool RunColorDialog(uint32_t& color, QStringList& customColors) { return false; }
  // The chosen path (native); empty when cancelled.
  virtual QString RunFileDialog(const TFileDialogRequest& request) { return QString(); }
  virtual QString RunDirDialog(const QString& folder, const QString& title) { return QString(); }
  // Main thread: the dialog on top ends as cancelled (the run that waits
  // for it stopped).
  virtual void CloseOpenDialog() {}
};

// The installed hooks; never null (defaults when none is installed).
TStdDialogHooks* StdDialogHooks();
// Installs `hooks` (not owned); null restores the defaults.
TStdDialogHooks* InstallStdDialogHooks(TStdDialogHooks* hooks);
