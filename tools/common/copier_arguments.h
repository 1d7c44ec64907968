#pragma once
// The arguments a writer starts a copier with. On the original system they
// were one command-line text; here a program gets an argument list, and
// the list holds the same tokens that text splits into:
//   mem <name> size <bytes> processid <pid> [show] [selfdel]
// CopierCommandLineText gives the text form as well, for logs and for
// starters that take one string.

#include <QString>
#include <QStringList>

#include <cstdint>

struct TCopierStartOptions {
  QString MappingName;
  uint32_t BlockSize = 0;
  uint32_t WriterPid = 0;
  bool ShowWindow = false;
  bool SelfDelete = false;
};

QStringList CopierArguments(const TCopierStartOptions& options);

// "mem \"<name>\" size <bytes> processid <pid> " then "show " and "selfdel "
// when set.
QString CopierCommandLineText(const TCopierStartOptions& options);
