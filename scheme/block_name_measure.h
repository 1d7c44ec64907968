#pragma once
// The size of a block's plain name in the font it was last measured in:
// the name is shaped once, not each time its rectangle is asked for (hit
// tests and the scheme window's index ask for every block of a subsystem).

#include <QFont>
#include <QString>

#include <cstdint>

struct TBlockNameMeasure {
  QFont Font;
  QString Name;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Valid = false;

  bool Holds(const QFont& font, const QString& name) const {
    return Valid && Name == name && Font == font;
  }
  void Keep(const QFont& font, const QString& name, int32_t width, int32_t height) {
    Font = font;
    Name = name;
    Width = width;
    Height = height;
    Valid = true;
  }
};
