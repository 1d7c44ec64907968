#pragma once
// Writing whole schemes and single blocks to files: binary schemes
// ("EXPSYSBN2"), text schemes ("EXPSYSUT8" behind a byte-order mark),
// binary blocks ("EXPBLKBN2") and text blocks ("EXPBLKUT8"), and the
// block-file command that picks one by the block's kind. A file is written
// whole into memory and then replaces the target in one step (a temporary
// file beside it, renamed over it), so a failed or interrupted save leaves
// the old file as it was.
//
// Binary schemes carry the global data directory after the additional part
// (readers of files without it stop before it).

#include <QString>

#include <cstdint>
#include <string>

class TBaseIO;
class TBlock;
class TLineStyleHolder;
class TMacroBlock;
class TStructHolder;

// Lines of text files are indented by their nesting level (else no line
// starts with a blank). A program setting.
extern bool TextFormatIndents;

// `styles` null: the scheme's own line styles.
bool SaveSchemeBin(TMacroBlock* root, TStructHolder* types, const QString& fileName,
                   bool additional, bool interactive, const TLineStyleHolder* styles = nullptr);
// The binary scheme into a stream (the file writer's body).
bool WriteSchemeBin(TBaseIO* out, TMacroBlock* root, TStructHolder* types, bool additional,
                    const TLineStyleHolder* styles = nullptr);
// With `stream`, the text goes there (it stays open) instead of the file.
bool SaveSchemeText(bool wholeScheme, TMacroBlock* root, uint32_t programVersion,
                    TStructHolder* types, const QString& fileName, TBaseIO* stream,
                    bool additional, bool interactive, const TLineStyleHolder* styles = nullptr);
// The block's structure types are drawn from `schemeTypes` (null: the
// scheme's own).
bool SaveBlockBin(TBlock* block, const QString& fileName, TStructHolder* schemeTypes = nullptr);
bool SaveBlockText(TBlock* block, const QString& fileName, uint32_t programVersion,
                   bool interactive, TStructHolder* schemeTypes = nullptr);
// A subsystem as a scheme file, a model or port block as a block file;
// other kinds, a null block or an empty file name give false.
bool SaveBlockFile(bool wholeScheme, TBlock* block, const QString& fileName, bool showProgress,
                   bool binary);

// Replaces the file by `count` bytes (see above); false when that failed,
// and then `reason` (may be null) says why.
bool ReplaceFileWith(const QString& fileName, const char* bytes, int32_t count,
                     std::string* reason = nullptr);
