/*
 * Holds the item texts in one table, built on first use from the defaults below.
 * LoadGraphItemTexts overwrites them from the language file, and the Translated flag stops further
 * loads until ResetGraphItemTexts clears it. GraphItemText hands out references into this table,
 * so a load or a reset also changes what a held reference shows.
 */
#include "pictures/graph_item_texts.h"

#include <array>

#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_paths.h"
#include "foundation/utf_codec.h"

namespace {

struct TGraphItemTextDefault {
  const char* Key;
  const char16_t* Default;
};

// Rows stand in the order of TGraphItemText, because texts and keys are both fetched by the enum
// value: gitBoxFullStatusText is 4 and finds the row "BoxFullStatusText". The fixed size rejects a
// surplus row, but a missing one would compile and leave null pointers at the end, so enum and
// table must change together.
constexpr TGraphItemTextDefault kGraphItemTextDefaults[GraphItemTextCount] = {
    {"ContainerMoveStatus", u"Начало координат: %TEXT"},
    {"ContainerRotateStatus", u"Угол: %TEXT°"},
    {"ContainerEnterMenu", u"Войти внутрь"},
    {"ContainerFullStatusText", u"Система: начало координат %COORD, угол %ANGLE°, масштаб %SCALE"},
    {"BoxFullStatusText", u"Прямоугольник"},
    {"EllipseFullStatusText", u"Эллипс: центр %COORD"},
    {"CircleFullStatusText", u"Окружность: центр %COORD"},
    {"ArcFullStatusText", u"Дуга: центр %COORD, углы %STARTANGLE°...%ENDANGLE°"},
    {"SectorFullStatusText", u"Сектор: центр %COORD, углы %STARTANGLE°...%ENDANGLE°"},
    {"SegmentFullStatusText", u"Сегмент: центр %COORD, углы %STARTANGLE°...%ENDANGLE°"},
    {"TextLineFullStatusText", u"Текст: шрифт %TEXT"},
    {"BitmapFullStatusText", u"Растровый рисунок"},
    {"LineFullStatusText", u"Прямая: %C1 - %C2"},
    {"BezierFullStatusText", u"Кривая: %C1 - %C2, управляющие точки: %C3, %C4"},
    {"GeneralMenu_FlipRotate", u"Отразить/повернуть"},
    {"LineMenu_MakeBezier", u"Сделать кривой"},
    {"BezierMenu_MakeLine", u"Сделать прямой"},
    {"PolylineFullStatusText", u"Ломаная, число точек: %d, начальная %COORD"},
    {"PolygonFullStatusText", u"Многоугольник, число точек: %d, начальная %COORD"},
    {"PolyMenu_AddPoint", u"Добавить точку"},
    {"PolyMenu_DelPoint", u"Удалить точку"},
    {"PolyMenu_ContinuePoint", u"Продолжить после точки"},
    {"PolyMenu_DelPointsSet", u"Удалить группу точек..."},
    {"BevelLoweredFullStatusText", u"Рельеф (впадина)"},
    {"BevelRaisedFullStatusText", u"Рельеф (выступ)"},
    {"BevelLoweredMenu_Raise", u"Сделать выступом"},
    {"BevelRaisedMenu_Lower", u"Сделать впадиной"},
    {"MouseZoneFullStatusText", u"Зона: %d"},
    {"TextBlockFullStatusText", u"Блок текста: шрифт %TEXT"},
    {"RoundBoxFullStatusText", u"Скругленный прямоугольник"},
};

struct TGraphItemTextTable {
  TGraphItemTextTable() {
    for (int32_t i = 0; i < GraphItemTextCount; ++i)
      Texts[i] = UStrFromChars(kGraphItemTextDefaults[i].Default);
  }
  std::array<QString, GraphItemTextCount> Texts;
  bool Translated = false;
};

TGraphItemTextTable& GraphItemTextTable() {
  static TGraphItemTextTable table;
  return table;
}

}  // namespace

const QString& GraphItemText(TGraphItemText which) { return GraphItemTextTable().Texts[which]; }

const char* GraphItemTextKey(TGraphItemText which) { return kGraphItemTextDefaults[which].Key; }

void LoadGraphItemTexts() {
  TGraphItemTextTable& table = GraphItemTextTable();
  if (table.Translated) return;
  const QString path = GetLanguageFilePath();
  // Without a path the flag stays clear, so a call made after a language is chosen still loads.
  if (path.isEmpty()) return;
  // Set before the group is read: a file that cannot be loaded counts as the one attempt, and the
  // defaults stay.
  table.Translated = true;
  TInterfaceGroupHolder holder;
  if (!holder.LoadGroup(path, "TGraphItem")) return;
  for (int32_t i = 0; i < GraphItemTextCount; ++i) {
    // ReplaceText is given no key, so the object to read from has to be set first.
    holder.Object = holder.Group->FindObject(kGraphItemTextDefaults[i].Key);
    holder.ReplaceText(kTextCaption, table.Texts[i]);
  }
}

void ResetGraphItemTexts() {
  TGraphItemTextTable& table = GraphItemTextTable();
  for (int32_t i = 0; i < GraphItemTextCount; ++i)
    table.Texts[i] = UStrFromChars(kGraphItemTextDefaults[i].Default);
  table.Translated = false;
}

// Replaces every "%TEXT" in a copy of the pattern: "Угол: %TEXT°" with "45" gives "Угол: 45°".
QString FormatStatusText(const QString& pattern, const QString& text) {
  QString result = pattern;
  result.replace(QStringLiteral("%TEXT"), text);
  return result;
}
