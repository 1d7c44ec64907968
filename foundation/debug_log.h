#pragma once
// The debug log: one plain text file to which any thread appends trace lines
// while the level is above 0. Every write opens the file, appends and closes
// it, so the file is complete up to the last line even when the program dies
// and another program may read it at any time.
//
// The file is UTF-8 without a byte-order mark, lines end with CR LF, and every
// piece of text begins with LogIndent blanks. Timed lines carry the local
// time as "%02d.%02d.%04d %02d:%02d:%02d:%03d" (day, month, year, hour,
// minute, second, millisecond) followed by the caller's text, which by
// convention begins with " - ".
//
// Threads: writes are serialised, and a line is never shared by two threads.
// When a thread writes while the file ends inside another thread's unfinished
// line (a write without newline), that line is ended first and the other
// thread's continuation later starts a line of its own.
//
// Level thresholds the callers test (a program-wide convention): above 0
// general events and errors; above 1 command-queue locking and port updates;
// above 10 window refreshes and synchronisation time-outs; above 50 every
// calculation cycle; above 100 every scheme-lock acquisition and release.

#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstdint>

// Start-up deletes the old log (/clearlog, "LogClear" of [System]).
extern bool LogClearAtStart;
// 0: logging off. Set from "/log N", "LogLevel" of [System] (read with the
// current level as default) and the remote-control command.
extern std::atomic<int32_t> LogLevel;
// Blanks in front of every piece of text; callers raise it around nested work.
extern std::atomic<int32_t> LogIndent;

// A non-empty name becomes the log file. A name without a folder is placed
// beside the program when that folder is writable, else in the per-user
// configuration folder ($XDG_CONFIG_HOME/ZPX/, by default ~/.config/ZPX/);
// no name at all gives "zpx.log" there.
void DebugLogSetFile(const QString& name);
// The full path of the log file; empty until DebugLogSetFile.
QString DebugLogFileName();
// Deletes the log file and sets LogIndent to 0; nothing without a file name.
void DebugLogClear();

// Start-up, after the command line (/logfile, /log, /clearlog) and the
// settings have set the level and LogClearAtStart: fixes the file (the
// /logfile name, or empty) and clears it when asked. The shell then writes
// its start line with DebugLogTimed.
void DebugLogStart(const QString& fileName);
// The remote-control command: switching the log on clears it first; the
// file chosen at start-up is kept.
void DebugLogChangeLevel(int32_t level);

// Appends LogIndent blanks, the text (null: none) and, with `newline`, CR LF.
// Nothing while the level is 0 or no file is set; a failure loses the text
// silently.
void DebugLogWrite(const char16_t* text, bool newline);
void DebugLogWriteStr(const QString& text, bool newline);
// prefix + local time + text (null parts left out).
void DebugLogTimed(const char16_t* prefix, const char16_t* text, bool newline);
// The message on one line (LF becomes a blank, CR is dropped) after the prefix.
void DebugLogMessage(const QString& message, const char16_t* prefix, bool newline);

// "dd.mm.yyyy hh:mm:ss:zzz" of a time, as timed lines show it.
QString DebugLogTimeStamp(const QDateTime& time);
