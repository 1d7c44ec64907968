#pragma once
// The shared vocabulary and lexical rules of every keyword text format
// (scheme, block and picture texts, structure types, line styles, module
// descriptions, selection criteria …): the keyword table, the matcher that
// recognises a keyword at a cursor, keyword-value texts and the escaping and
// quoting of string values. TTextFileStack reads what these produce.
//
// The table is constant data: every entry is a NUL-terminated UTF-8 text of
// static lifetime, laid down once when the program image is loaded and never
// changed, so readers and writers may use it from any thread.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Punctuation of the text formats.
extern const char KwBlank[];      // " "
extern const char KwJoin[];       // "+": joins pieces of a long string value
extern const char KwQuote[];      // "\""
extern const char KwBackslash[];  // "\\"
extern const char KwComma[];      // ","
inline constexpr char KwJoinChar = '+';

// The keywords, all lower case, in table order: X(identifier suffix, text).
// "port" has two entries of its own (after "out" and after "output"). The
// marks "=", "*", "~" and "-" go in front of the numbers of a layer
// configuration and are written and matched like any other keyword.
#define ZPX_TEXT_KEYWORDS(X) \
  X(win32, "win32") \
  X(win64, "win64") \
  X(file, "file") \
  X(file64, "file64") \
  X(name, "name") \
  X(pos, "pos") \
  X(system, "system") \
  X(begin, "begin") \
  X(end, "end") \
  X(layer, "layer") \
  X(options, "options") \
  X(sizeable, "sizeable") \
  X(showcross, "showcross") \
  X(fixed, "fixed") \
  X(fixpos, "fixpos") \
  X(cname, "cname") \
  X(hidden, "hidden") \
  X(up, "up") \
  X(down, "down") \
  X(left, "left") \
  X(right, "right") \
  X(auto, "auto") \
  X(group, "group") \
  X(groups, "groups") \
  X(vars, "vars") \
  X(in, "in") \
  X(out, "out") \
  X(port, "port") \
  X(menu, "menu") \
  X(run, "run") \
  X(matrix, "matrix") \
  X(oneindex, "oneindex") \
  X(double, "double") \
  X(short, "short") \
  X(int, "int") \
  X(float, "float") \
  X(char, "char") \
  X(logical, "logical") \
  X(signal, "signal") \
  X(struct, "struct") \
  X(runtime, "runtime") \
  X(string, "string") \
  X(type, "type") \
  X(default, "default") \
  X(hide, "hide") \
  X(multi, "multi") \
  X(types, "types") \
  X(bitmaps, "bitmaps") \
  X(bmp, "bmp") \
  X(transparent, "transparent") \
  X(datapng, "datapng") \
  X(id, "id") \
  X(data, "data") \
  X(editor, "editor") \
  X(noauto, "noauto") \
  X(window, "window") \
  X(title, "title") \
  X(scroll, "scroll") \
  X(size, "size") \
  X(open, "open") \
  X(maximized, "maximized") \
  X(buttons, "buttons") \
  X(modebar, "modebar") \
  X(printbar, "printbar") \
  X(layerbar, "layerbar") \
  X(zoombar, "zoombar") \
  X(displaybar, "displaybar") \
  X(status, "status") \
  X(calcbar, "calcbar") \
  X(noscroll, "noscroll") \
  X(field, "field") \
  X(grid, "grid") \
  X(color, "color") \
  X(rgb, "rgb") \
  X(show, "show") \
  X(snap, "snap") \
  X(zoom, "zoom") \
  X(wallpaper, "wallpaper") \
  X(tile, "tile") \
  X(crosscolor, "crosscolor") \
  X(blocknames, "blocknames") \
  X(varnames, "varnames") \
  X(delay, "delay") \
  X(simple, "simple") \
  X(complex, "complex") \
  X(spacing, "spacing") \
  X(font, "font") \
  X(bold, "bold") \
  X(italic, "italic") \
  X(underline, "underline") \
  X(strikeout, "strikeout") \
  X(height, "height") \
  X(charset, "charset") \
  X(esc, "esc") \
  X(ansi, "ansi") \
  X(rus, "rus") \
  X(oem, "oem") \
  X(symbol, "symbol") \
  X(layers, "layers") \
  X(config, "config") \
  X(current, "current") \
  X(equal, "=") \
  X(star, "*") \
  X(tilde, "~") \
  X(minus, "-") \
  X(points, "points") \
  X(lines, "lines") \
  X(comment, "comment") \
  X(picture, "picture") \
  X(fill, "fill") \
  X(fixangle, "fixangle") \
  X(fixscale, "fixscale") \
  X(angle, "angle") \
  X(scale, "scale") \
  X(xvar, "xvar") \
  X(xmul, "xmul") \
  X(yvar, "yvar") \
  X(ymul, "ymul") \
  X(anglevar, "anglevar") \
  X(avargrad, "avargrad") \
  X(cw, "cw") \
  X(scalevar, "scalevar") \
  X(showvar, "showvar") \
  X(neq, "neq") \
  X(equ, "equ") \
  X(false, "false") \
  X(greater, "greater") \
  X(less, "less") \
  X(grequal, "grequal") \
  X(lessequal, "lessequal") \
  X(colorvar, "colorvar") \
  X(altcolvar, "altcolvar") \
  X(altcol, "altcol") \
  X(from, "from") \
  X(to, "to") \
  X(dash, "dash") \
  X(dot, "dot") \
  X(dashdot, "dashdot") \
  X(dashdotdot, "dashdotdot") \
  X(solid, "solid") \
  X(inside, "inside") \
  X(empty, "empty") \
  X(width, "width") \
  X(scalewidth, "scalewidth") \
  X(rect, "rect") \
  X(roundrect, "roundrect") \
  X(corner, "corner") \
  X(ellipse, "ellipse") \
  X(diameter, "diameter") \
  X(center, "center") \
  X(sector, "sector") \
  X(segment, "segment") \
  X(arc, "arc") \
  X(label, "label") \
  X(text, "text") \
  X(line, "line") \
  X(arrow, "arrow") \
  X(both, "both") \
  X(ctrl, "ctrl") \
  X(polygon, "polygon") \
  X(polyline, "polyline") \
  X(shape, "shape") \
  X(bevel, "bevel") \
  X(raised, "raised") \
  X(lowered, "lowered") \
  X(light, "light") \
  X(dark, "dark") \
  X(textblock, "textblock") \
  X(content, "content") \
  X(block, "block") \
  X(dllblock, "dllblock") \
  X(dll, "dll") \
  X(func, "func") \
  X(func64, "func64") \
  X(lockw, "lockw") \
  X(lockh, "lockh") \
  X(draw, "draw") \
  X(cycle, "cycle") \
  X(mouse, "mouse") \
  X(pass, "pass") \
  X(setup, "setup") \
  X(hint, "hint") \
  X(key, "key") \
  X(input, "input") \
  X(output, "output") \
  X(port2, "port") \
  X(styles, "styles") \
  X(style, "style") \
  X(dotsize, "dotsize") \
  X(bus, "bus") \
  X(conn, "conn") \
  X(all, "all") \
  X(on, "on") \
  X(off, "off") \
  X(var, "var") \
  X(additional, "additional") \
  X(gr, "gr") \
  X(pictures, "pictures") \
  X(ver, "ver") \
  X(version, "version") \
  X(rev, "rev") \
  X(dlldata, "dlldata") \
  X(enddlldata, "enddlldata") \
  X(blob, "blob") \
  X(endblob, "endblob") \
  X(print, "print") \
  X(page, "page") \
  X(portrait, "portrait") \
  X(landscape, "landscape") \
  X(zone, "zone") \
  X(pgnum, "pgnum") \
  X(combine, "combine") \
  X(links, "links") \
  X(match, "match") \
  X(before, "before") \
  X(after, "after") \
  X(actions, "actions") \
  X(sel, "sel") \
  X(apply, "apply") \
  X(delete, "delete") \
  X(lib, "lib") \
  X(tree, "tree") \
  X(autocomp, "autocomp") \
  X(model, "model") \
  X(alt, "alt") \
  X(layout, "layout") \
  X(vcenter, "vcenter") \
  X(hcenter, "hcenter") \
  X(parent, "parent") \
  X(ext, "ext") \
  X(format, "format") \
  X(tools, "tools") \
  X(param, "param") \
  X(noborder, "noborder") \
  X(nofill, "nofill") \
  X(class, "class") \
  X(classes, "classes") \
  X(curclasses, "curclasses") \
  X(global, "global") \
  X(object, "object") \
  X(languages, "languages") \
  X(lang, "lang") \
  X(csvdelim, "csvdelim") \
  X(translate, "translate") \
  X(notranslate, "notranslate") \
  X(transid, "transid") \
  X(linkstyle, "linkstyle") \
  X(schemeglobal, "schemeglobal") \
  X(matchback, "matchback") \
  X(noedit, "noedit") \
  X(noeditchildren, "noeditchildren") \
  X(classfilters, "classfilters") \
  X(filter, "filter") \
  X(option, "option") \
  X(and, "and") \
  X(or, "or") \
  X(single, "single") \
  X(op, "op") \
  X(not, "not") \
  X(seq, "seq") \
  X(classonly, "classonly") \
  X(showrem, "showrem") \
  X(windowconfig, "windowconfig") \
  X(windowconfigtranslid, "windowconfigtranslid")

// Defined here rather than in the .cpp, so that every comparison with a
// keyword knows its length at compile time (no strlen, and a short memcmp
// the compiler expands in place). Inline variables: one object each.
#define ZPX_DECLARE_TEXT_KEYWORD(name, text) inline constexpr char Kw_##name[] = text;
ZPX_TEXT_KEYWORDS(ZPX_DECLARE_TEXT_KEYWORD)
#undef ZPX_DECLARE_TEXT_KEYWORD

inline constexpr int32_t kTextKeywordCount = 264;
inline constexpr int32_t kTextPunctuationCount = 5;

// The keywords in table order (kTextKeywordCount entries; each entry is the
// same object as its Kw_ constant) and the five punctuation texts in the
// order blank, join sign, quote, backslash, comma.
const char* const* TextKeywordTable();
const char* const* TextPunctuationTable();

// True when `text` starts with `keyword` (ASCII letters compared without
// regard to case) followed by the end of the text, a blank, a tab, CR, LF or
// "+". `skip` receives the keyword's length, plus one when a separator
// follows, so that a "+" right after a keyword is skipped with it.
bool MatchTextKeyword(const char* text, const char* keyword, int32_t* skip = nullptr);
bool MatchTextKeywordStr(const char* text, const std::string& keyword, int32_t* skip = nullptr);

// keyword + " " + value, the value escaped and quoted.
std::string TextKeywordString(std::string_view keyword, const std::string& value);
std::string TextKeywordInt(std::string_view keyword, int32_t value);
std::string TextKeywordUnsigned(std::string_view keyword, uint32_t value);
std::string TextKeywordIntPair(std::string_view keyword, int32_t first, int32_t second);

// Backslash, double quote, LF and CR become "\\", "\"", "\n" and "\r"; with
// `quote` the result is enclosed in double quotes.
std::string EscapeTextValue(const std::string& text, bool quote);
std::string EscapeTextValueW(const QString& text, bool quote);
// The text escaped and quoted; a text longer than `longest` bytes (at least
// 5) is cut into pieces of at most that many bytes, never inside a UTF-8
// character, joined by "+", CR LF, `indentation` blanks and "+".
std::string QuoteLongTextValue(const std::string& text, int32_t indentation, int32_t longest);
// Decodes the escapes: "\n" LF, "\r" CR, a backslash before any other
// character gives that character. A lone backslash at the very end is kept.
std::string UnescapeTextValue(const std::string& text);
// The same into a buffer the caller reuses (its old contents are dropped).
void UnescapeTextValueInto(std::string& out, std::string_view text);
