#pragma once
// What the picture property frames need of a block or of a variable
// structure: the names of its variables of one type letter, its dynamic
// variables and the variables its picture is bound to. The scheme's blocks
// and the variable structures implement these.

#include <QStringList>

#include <string>

class TVarNameSource {
 public:
  virtual ~TVarNameSource() = default;
  // Appends the names of the variables of that type letter.
  virtual void ListVarNames(QStringList& names, char typeLetter) = 0;
};

class TPictureBlockSource : public TVarNameSource {
 public:
  // Appends the names of the dynamic variables of that type letter
  // ("$DYN." …).
  virtual void ListDynVarNames(QStringList& names, char typeLetter) = 0;
  // The variables bound to the picture's x, y, angle and scale and its
  // visibility condition (a block without a picture: its displacement names
  // for x and y, empty texts for the rest). Any output may be null.
  virtual void GetPictureBindings(std::string* x, std::string* y, std::string* angle,
                                  std::string* scale, std::string* visibility) = 0;
};
