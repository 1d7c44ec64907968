#pragma once
// The texts a library window builds at run time, from its interface group
// ("TLibForm") with the built-in Russian defaults, and the program-wide
// captions of the two tree roots.

#include <QString>

class TInterfaceGroupHolder;

struct TLibFormTexts {
  QString TooManyFolders = QStringLiteral("(слишком много папок)");
  QString CreateFolder = QStringLiteral("Вложенную папку");
  QString ReplaceObjectMsg =
      QStringLiteral("Объект \"%s\" уже есть в библиотеке. Заменить его на новый?");
  QString ReplaceObjectCaption = QStringLiteral("Подтверждение замены");
  QString StatusLib = QStringLiteral("библиотека");
  QString StatusBlock = QStringLiteral("блок");
  QString StatusSelected = QStringLiteral("Выделено: %d");
  QString ColName = QStringLiteral("Имя");
  QString ColStdBlock = QStringLiteral("стандартный");
  QString ColStdFolder = QStringLiteral("стандартная");
  QString ColHiddenBlock = QStringLiteral("скрытый");
  QString ColHiddenFolder = QStringLiteral("скрытая");
  QString ShowInCurrentConfig = QStringLiteral("Показать в текущей конфигурации");
  QString MakeNonStdBlock = QStringLiteral("Сделать пользовательским");
  QString MakeStdLib = QStringLiteral("Сделать стандартной");
  QString MakeNonStdLib = QStringLiteral("Сделать пользовательской");
  QString ConfigInCaption = QStringLiteral("(конфигурация: %s)");
  // The other variants of captions that change: the window's menu items as
  // translated.
  QString CreateLibrary = QStringLiteral("Библиотеку");
  QString HideInCurrentConfig = QStringLiteral("Скрыть в текущей конфигурации");
  QString MakeStdBlock = QStringLiteral("Сделать стандартным");

  // Takes every text the holder's group has (the rest keep their defaults).
  void Load(TInterfaceGroupHolder& holder);
};

// The captions of the library tree and of the panel tree.
QString& LibraryRootTitle();
QString& PanelRootTitle();
// The roots take the translations of the holder's group where it has them.
void TranslateLibraryRootTitles(TInterfaceGroupHolder& holder);
