#include "foundation/shell_services.h"

#include "foundation/installed_slot.h"

TDualString CurrentInterfaceLanguage;
TDualString SettingsFolderPath;
TDualString ProgramFolderPath;
TSchemeFilePath SchemeFilePath;

uint8_t ModalBoxMark = 0;
uint8_t NoMessageBoxes = 0;
uint8_t UnattendedRun = 0;
bool AllowFixFormPos = true;
int32_t HelpExecMethod = 0;
bool StdAtof = false;
TDualString HelpTopicFile;
uint8_t HelpTopicAvailable = 0;
uint8_t EnableFontCharsetChange = 0;
uint8_t EnableSymbolFontCorrection = 0;
TDualString ReplacementFontForSymbol;
int32_t LegacySchemesCodePage = 1251;
bool UseSystemTempFolder = false;
bool WriteInterfaceFileInMainDir = false;
// The built-in words until the language file replaces them.
QString VarTypeChooserTexts[2] = {QStringLiteral("Матрица"), QStringLiteral("Массив")};
int32_t ProgrDelay = 0;

TMainFormServices::~TMainFormServices() = default;
void TMainFormServices::UpdateCaption(const char*, const char*) {}
QString TMainFormServices::TitleText() { return {}; }
QString TMainFormServices::CaptionText() { return TitleText(); }
void TMainFormServices::EnableCommandQueue(bool) {}
void TMainFormServices::RemoteNotifyProgress(int32_t, int32_t) {}
void TMainFormServices::ShowErrorList(const QStringList&) {}
void TMainFormServices::UpdateLanguageFiles(bool) {}
void TMainFormServices::UpdateMenuVisibility() {}
void TMainFormServices::UpdateControls() {}
void TMainFormServices::RefreshAllWindows(int, int, int) {}
void TMainFormServices::StartProgress(int32_t) {}
void TMainFormServices::StepProgress() {}
bool TMainFormServices::SetShowProgress(bool) { return false; }
void TMainFormServices::SchemeFileWritten(const QString&) {}
bool TMainFormServices::SetInterfaceLanguage(const std::string&, const QString&, const QString&) {
  return false;
}

namespace {
TMainFormServices gDefaultServices;
TInstalledSlot<TMainFormServices*> gMainFormServices;
}  // namespace

TMainFormServices* MainFormServices() { return gMainFormServices ? gMainFormServices.Current() : &gDefaultServices; }

TMainFormServices* InstallMainFormServices(TMainFormServices* services) {
  return gMainFormServices.Install(services);
}
