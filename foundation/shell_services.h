#pragma once
// What the foundation and the interface texts need of the main window and the
// application shell. The shell owns these values and installs the services at
// start-up; until then (and in tests) harmless defaults apply.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

#include "foundation/dual_string.h"

// Program-wide settings and state set by the main window.
extern TDualString CurrentInterfaceLanguage;  // empty: built-in texts
extern TDualString SettingsFolderPath;        // ends with a delimiter
extern TDualString ProgramFolderPath;         // ends with a delimiter

struct TSchemeFilePath {
  TDualString FileName;  // empty when no scheme is open
  TDualString Folder;
  uint8_t NoFile = 0;  // a new scheme without a file
};
extern TSchemeFilePath SchemeFilePath;

extern uint8_t ModalBoxMark;
extern uint8_t NoMessageBoxes;
extern uint8_t UnattendedRun;
extern bool AllowFixFormPos;
extern int32_t HelpExecMethod;
extern bool StdAtof;
extern TDualString HelpTopicFile;
extern uint8_t HelpTopicAvailable;
extern uint8_t EnableFontCharsetChange;
extern uint8_t EnableSymbolFontCorrection;
extern TDualString ReplacementFontForSymbol;
extern int32_t LegacySchemesCodePage;  // 1251 unless the settings say otherwise
extern bool UseSystemTempFolder;
extern bool WriteInterfaceFileInMainDir;
extern QString VarTypeChooserTexts[2];  // "Vartype_Matrix_Sel", "Vartype_Array_Sel"
extern int32_t ProgrDelay;              // milliseconds; session progress interval

// Operations of the main window that lower layers call. Every operation has
// a do-nothing default so that the lower layers run without a main window.
class TMainFormServices {
 public:
  virtual ~TMainFormServices();

  // Caption: title, " - " scheme file, then " [part]" for each given part.
  virtual void UpdateCaption(const char* part1, const char* part2);
  // The main window's title text; used as the default message box caption.
  virtual QString TitleText();
  // The main window's whole caption as it is shown (the title with the
  // scheme file and its parts); by default the title text.
  virtual QString CaptionText();
  // Holds (false) or releases (true) the main window's command queue.
  virtual void EnableCommandQueue(bool enable);
  // Progress of long file reads passed to a controlling program or session.
  virtual void RemoteNotifyProgress(int32_t position, int32_t total);
  // Shows the error-list window modally with the given lines.
  virtual void ShowErrorList(const QStringList& lines);
  virtual void UpdateLanguageFiles(bool refresh);
  virtual void UpdateMenuVisibility();
  virtual void UpdateControls();
  virtual void RefreshAllWindows(int a, int b, int c);
  virtual bool SetInterfaceLanguage(const std::string& language, const QString& notice,
                                    const QString& caption);

  // --- Saving progress in the caption (the scheme and block writers) ---
  // A save of `total` steps begins: a negative total counts the objects of
  // the open scheme, 0 shows nothing.
  virtual void StartProgress(int32_t total);
  // One step of the save done (a block or a connection written).
  virtual void StepProgress();
  // Switches the caption's saving progress on or off; gives the setting it
  // had.
  virtual bool SetShowProgress(bool show);

  // A scheme file was written under `fileName` (by the scheme writers, not
  // into a caller's stream): one in the folder of templates changes the
  // list of templates.
  virtual void SchemeFileWritten(const QString& fileName);
};

// The installed services; never null (a default instance when none is set).
TMainFormServices* MainFormServices();
// Installs `services` (not owned); null restores the defaults.
TMainFormServices* InstallMainFormServices(TMainFormServices* services);
