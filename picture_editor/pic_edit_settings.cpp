/*
 * Keeps the picture editor's parameters in memory and moves them to and from one section of the
 * program's ini file. Load fills an object key by key, each key with its own fallback, and Save
 * writes the fields back under the same key names, so a key renamed in one must be renamed in the
 * other. The grid steps and the undo capacity are range-checked on reading; Save writes what the
 * fields hold without checking. CopyViewFrom bypasses the file and passes the view part straight
 * from one object to another.
 */
#include "picture_editor/pic_edit_settings.h"

#include "foundation/app_ini_file.h"
#include "foundation/debug_log.h"

namespace {
const QString kPicEditSection = QStringLiteral("PicEdit");
}  // namespace

// The pen and font values here repeat the fallbacks Load uses for LineScale, FontName and
// FontSize, so an object that was never loaded starts with the same ones. Width and Height stay 0
// until Load supplies them.
TPicEditSettings::TPicEditSettings() {
  DefaultPen.ScaleWidth = true;
  DefaultFont.Name = QStringLiteral("Tahoma");
  DefaultFont.Size = 10;
  DefaultFont.SetSizePoints(10);
}

// Assigns field by field and leaves the placement fields and UndoCapacity as they were, which a
// plain object assignment would overwrite. A view field added to the class reaches a nested editor
// only if it gets a line here.
void TPicEditSettings::CopyViewFrom(const TPicEditSettings& other) {
  ShowCenters = other.ShowCenters;
  CenterColor = other.CenterColor;
  ShowAxes = other.ShowAxes;
  AxesColor = other.AxesColor;
  ShowGrid = other.ShowGrid;
  SnapToGrid = other.SnapToGrid;
  GridDx = other.GridDx;
  GridDy = other.GridDy;
  GridColor = other.GridColor;
  DefaultPen = other.DefaultPen;
  DefaultBrush = other.DefaultBrush;
  DefaultFont = other.DefaultFont;
  BackgroundColor = other.BackgroundColor;
}

namespace {

// A grid step outside what the settings dialog offers is refused, and the
// default taken: the step is added to coordinates and multiplied by counts.
int32_t ReadGridStep(TAppIniFile& ini, const QString& key) {
  // A missing key gives 10, which passes the check without a message. Both ends of the range are
  // accepted: 1 and 1000 are kept, while 0 and 1001 are logged and replaced by 10.
  const int32_t step = ini.ReadInteger(kPicEditSection, key, 10);
  if (step >= kPicEditGridStepMin && step <= kPicEditGridStepMax) return step;
  DebugLogMessage(QStringLiteral("PicEdit/%1=%2 is out of range (%3..%4); 10 is used")
                      .arg(key)
                      .arg(step)
                      .arg(kPicEditGridStepMin)
                      .arg(kPicEditGridStepMax),
                  u" - ", true);
  return 10;
}

}  // namespace

void TPicEditSettings::Load(TAppIniFile& ini, int32_t screenWidth, int32_t screenHeight) {
  const QString& s = kPicEditSection;
  Left = ini.ReadInteger(s, QStringLiteral("Left"), 0);
  Top = ini.ReadInteger(s, QStringLiteral("Top"), 0);
  Width = ini.ReadInteger(s, QStringLiteral("Width"), screenWidth);
  Height = ini.ReadInteger(s, QStringLiteral("Height"), screenHeight);
  Maximized = ini.ReadBool(s, QStringLiteral("Maximized"), false);
  // The undo store is sized by this number: outside what the settings
  // dialog offers it is refused, and the default taken.
  UndoCapacity = ini.ReadInteger(s, QStringLiteral("UndoBufferSize"), 20);
  // Both bounds pass, so 0 is a valid capacity. A value outside is not moved to the nearer bound:
  // 150 becomes 20, not 100. The message is built before the field is reset, so it shows the
  // refused number.
  if (UndoCapacity < 0 || UndoCapacity > kPicEditUndoCapacityMax) {
    DebugLogMessage(QStringLiteral("PicEdit/UndoBufferSize=%1 is out of range (0..%2); 20 is used")
                        .arg(UndoCapacity)
                        .arg(kPicEditUndoCapacityMax),
                    u" - ", true);
    UndoCapacity = 20;
  }
  ShowCenters = ini.ReadBool(s, QStringLiteral("Centers"), true);
  ShowAxes = ini.ReadBool(s, QStringLiteral("Axes"), true);
  AxesColor = uint32_t(ini.ReadInteger(s, QStringLiteral("AxesColor"), 0xFF0000));
  CenterColor = uint32_t(ini.ReadInteger(s, QStringLiteral("CenterColor"), 0xFF0000));
  ShowGrid = ini.ReadBool(s, QStringLiteral("DisplayGrid"), false);
  SnapToGrid = ini.ReadBool(s, QStringLiteral("SnapToGrid"), false);
  GridDx = ReadGridStep(ini, QStringLiteral("GridDx"));
  GridDy = ReadGridStep(ini, QStringLiteral("GridDy"));
  GridColor = uint32_t(ini.ReadInteger(s, QStringLiteral("GridColor"), 0xFF0000));
  DefaultPen.Style = uint8_t(ini.ReadInteger(s, QStringLiteral("LineStyle"), 0));
  DefaultPen.Width = ini.ReadInteger(s, QStringLiteral("LineWidth"), 1);
  DefaultPen.Color = uint32_t(ini.ReadInteger(s, QStringLiteral("LineColor"), 0));
  DefaultPen.ScaleWidth = ini.ReadBool(s, QStringLiteral("LineScale"), true);
  DefaultBrush.NoFill = uint8_t(ini.ReadInteger(s, QStringLiteral("FillStyle"), 1));
  DefaultBrush.Color = uint32_t(ini.ReadInteger(s, QStringLiteral("FillColor"), 0xFFFFFF));
  DefaultFont.Name = ini.ReadString(s, QStringLiteral("FontName"), QStringLiteral("Tahoma"));
  DefaultFont.Size = ini.ReadInteger(s, QStringLiteral("FontSize"), 10);
  DefaultFont.SetSizePoints(DefaultFont.Size);
  // Must follow SetSizePoints: the fallback is whatever Height holds after that call, so a file
  // without FontHeight gets the height belonging to FontSize, while a stored FontHeight overrides
  // it.
  DefaultFont.Height = ini.ReadInteger(s, QStringLiteral("FontHeight"), DefaultFont.Height);
  DefaultFont.Color = uint32_t(ini.ReadInteger(s, QStringLiteral("FontColor"), 0));
  DefaultFont.Charset = uint8_t(ini.ReadInteger(s, QStringLiteral("FontCharSet"), 1));
  // The style is collected from zero in a local and assigned whole, so bits the object held before
  // do not survive a second Load.
  uint8_t style = 0;
  if (ini.ReadBool(s, QStringLiteral("FontBold"), false)) style |= fsBold;
  if (ini.ReadBool(s, QStringLiteral("FontItalic"), false)) style |= fsItalic;
  if (ini.ReadBool(s, QStringLiteral("FontUnderline"), false)) style |= fsUnderline;
  if (ini.ReadBool(s, QStringLiteral("FontStrike"), false)) style |= fsStrikeOut;
  DefaultFont.Style = style;
  BackgroundColor = uint32_t(ini.ReadInteger(s, QStringLiteral("WinBackground"), 0xFF000005));
}

void TPicEditSettings::Save(TAppIniFile& ini) const {
  const QString& s = kPicEditSection;
  ini.WriteInteger(s, QStringLiteral("Left"), Left);
  ini.WriteInteger(s, QStringLiteral("Top"), Top);
  ini.WriteInteger(s, QStringLiteral("Width"), Width);
  ini.WriteInteger(s, QStringLiteral("Height"), Height);
  ini.WriteBool(s, QStringLiteral("Maximized"), Maximized);
  ini.WriteInteger(s, QStringLiteral("UndoBufferSize"), UndoCapacity);
  ini.WriteBool(s, QStringLiteral("Centers"), ShowCenters);
  ini.WriteBool(s, QStringLiteral("Axes"), ShowAxes);
  // Colours are unsigned in the fields but go through the ini calls as signed integers. The casts
  // keep the bit pattern: 0xFF000005 is written as -16777211 and Load's cast turns it back into
  // 0xFF000005.
  ini.WriteInteger(s, QStringLiteral("AxesColor"), int32_t(AxesColor));
  ini.WriteInteger(s, QStringLiteral("CenterColor"), int32_t(CenterColor));
  ini.WriteBool(s, QStringLiteral("DisplayGrid"), ShowGrid);
  ini.WriteBool(s, QStringLiteral("SnapToGrid"), SnapToGrid);
  ini.WriteInteger(s, QStringLiteral("GridDx"), GridDx);
  ini.WriteInteger(s, QStringLiteral("GridDy"), GridDy);
  ini.WriteInteger(s, QStringLiteral("GridColor"), int32_t(GridColor));
  ini.WriteInteger(s, QStringLiteral("LineStyle"), DefaultPen.Style);
  ini.WriteInteger(s, QStringLiteral("LineWidth"), DefaultPen.Width);
  ini.WriteInteger(s, QStringLiteral("LineColor"), int32_t(DefaultPen.Color));
  ini.WriteBool(s, QStringLiteral("LineScale"), DefaultPen.ScaleWidth);
  ini.WriteInteger(s, QStringLiteral("FillStyle"), DefaultBrush.NoFill);
  ini.WriteInteger(s, QStringLiteral("FillColor"), int32_t(DefaultBrush.Color));
  ini.WriteString(s, QStringLiteral("FontName"), DefaultFont.Name);
  ini.WriteInteger(s, QStringLiteral("FontHeight"), DefaultFont.Height);
  ini.WriteInteger(s, QStringLiteral("FontColor"), int32_t(DefaultFont.Color));
  ini.WriteInteger(s, QStringLiteral("FontCharSet"), DefaultFont.Charset);
  // Each style bit has a boolean key of its own; the mask test here is the inverse of the bits
  // Load sets.
  ini.WriteBool(s, QStringLiteral("FontBold"), (DefaultFont.Style & fsBold) != 0);
  ini.WriteBool(s, QStringLiteral("FontItalic"), (DefaultFont.Style & fsItalic) != 0);
  ini.WriteBool(s, QStringLiteral("FontUnderline"), (DefaultFont.Style & fsUnderline) != 0);
  ini.WriteBool(s, QStringLiteral("FontStrike"), (DefaultFont.Style & fsStrikeOut) != 0);
  ini.WriteInteger(s, QStringLiteral("WinBackground"), int32_t(BackgroundColor));
}
