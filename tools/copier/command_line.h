#pragma once
// The copier's start-up options. Keywords are compared exactly (case
// counts) with a whole argument; a value is the argument that follows its
// keyword:
//   mem <block name>  size <bytes>  processid <pid>  show  selfdel
//   data <hand-over file>  reportversion <file>  delmarker <file>
// delmarker counts only after reportversion.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace copier {

struct TParsedCommandLine {
  QString MemName;
  uint32_t MemSize = 0;
  bool HasProcessId = false;
  uint32_t ProcessId = 0;
  bool Show = false;
  bool SelfDelete = false;
  QString DataFile;
  bool ReportVersion = false;
  QString ReportFile;
  QString DelMarkerFile;

  // The arguments without the program; gives their count.
  int Parse(const QStringList& arguments);
  // One command-line text, split into arguments first (double quotes group,
  // a doubled one stands for itself); 0 for an empty or blank text.
  int ParseText(const QString& text);
};

// Leading blanks, an optional sign, then digits up to the first other
// character; no digits give 0, a value above 4294967295 gives 4294967295
// and a negative one 0.
uint32_t ParseUnsignedOption(const QString& text);

}  // namespace copier
