// The one place that talks to MuPDF. Opens a PDF file, reports whether it
// needs a password, and hands out the characters of each page as plain
// structs: code point, box, baseline, size, colour and whether the character
// is a space the file really contains (MuPDF is told not to invent spaces
// from gaps, so every space here is real).
//
// MuPDF reports failures by longjmp, so this unit keeps C++ objects out of
// the guarded regions and turns every failure into a status or a false
// result; nothing here throws. MuPDF's own warning and error printing is
// silenced.
//
// Besides the text, the page's horizontal rules are collected on the way,
// from the same run over the page's content: the text device is wrapped in
// one that looks at every drawn path and passes every call on.
//
// Coordinates are points of the upright page: the page's /Rotate is applied
// so that text that reads left to right on screen runs along +x here; x
// grows to the right from the left edge of the rotated media box, y grows
// downward from its top edge. The media box is used (not the crop box) so
// that positions and the page size agree with the page dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace MuPdfText {

enum class TOpenStatus {
  Ok,
  NeedsPassword,  // encrypted, and the empty password does not open it
  WrongPassword,  // Authenticate was given a password that does not open it
  Damaged,        // missing, not a PDF, or broken beyond MuPDF's repair
};

struct TPoint {
  double X = 0;
  double Y = 0;
};

// The four corners of a character as drawn; for upright text Ul/Ur are the
// top corners and Ll/Lr the bottom ones.
struct TQuad {
  TPoint Ul, Ur, Ll, Lr;
};

struct TChar {
  char32_t Code = 0;
  TQuad Quad;
  TPoint Origin;             // on the baseline, where the glyph starts
  TPoint Direction{1, 0};    // unit vector along the baseline
  double Size = 0;           // font size in points as drawn
  std::uint32_t Colour = 0;  // 0xRRGGBB
  bool IsSpace = false;      // a space character present in the file
};

// A horizontal rule drawn on the page: a stroked line (or a stroked box's
// top or bottom edge) at most 3 points wide, or a filled rectangle at most 3
// points high. Y is the rule's middle.
struct TRule {
  double X0 = 0;
  double X1 = 0;
  double Y = 0;
};

// How reading a page went.
enum class TPageStatus {
  Read,      // the page's content was read (whole, or up to where it broke off: see Problem)
  TooLarge,  // the page holds more than any statement (kMaxContentBytes, kMaxChars,
             // kMaxDrawingCalls) or more than memory allows: nothing of it was read
  Damaged,   // the page could not be loaded at all
};

struct TPageText {
  double Width = 0;  // upright page: media box turned by Rotation
  double Height = 0;
  double MediaWidth = 0;  // media box as the page dictionary gives it
  double MediaHeight = 0;
  int Rotation = 0;          // 0, 90, 180 or 270
  std::vector<TChar> Chars;  // in drawing order
  std::vector<TRule> Rules;  // in drawing order, at most kMaxRules
  TPageStatus Status = TPageStatus::Read;
  // What MuPDF could not read of the page, in its words ("cannot find page 2
  // in page tree", "unexpected end of stream"); empty when the page read
  // cleanly.
  std::string Problem;
};

// What one page may hold before it is taken for a bomb rather than a page:
// far above any statement (a dense statement page holds under 20,000
// characters and a few hundred kilobytes of content), far below what takes
// the machine's memory (each character read costs about 100 bytes).
constexpr std::size_t kMaxContentBytes = 50u << 20;  // decompressed content streams
constexpr std::size_t kMaxChars = 500000;            // characters drawn
constexpr std::size_t kMaxDrawingCalls = 2000000;    // text runs, paths, images, clips drawn

// Rules kept per page; a page drawing more (a chart, a pattern) keeps the
// first ones.
constexpr int kMaxRules = 1024;

struct TDocument;  // opaque

// Opens fileName (a path in the file system's encoding). Returns null only
// when status is Damaged; with NeedsPassword the document is open but its
// pages cannot be read until Authenticate succeeds.
TDocument* Open(const char* fileName, TOpenStatus* status);

// Tries a password on a document that needs one: Ok or WrongPassword.
TOpenStatus Authenticate(TDocument* document, const char* password);

// Whether the document still needs a password.
bool NeedsPassword(const TDocument* document);

// The number of pages the page tree holds, counted by walking it once (a
// tree's /Count entries are not believed: a 1 KB file can claim two billion
// pages). A tree node that lists itself or an ancestor, or one reached a
// second time, is not walked again, and nesting deeper than kMaxTreeDepth is
// not followed. A tree whose counts all agree is then loaded once, so that
// page lookups cost nothing; any other tree is read page by page as MuPDF
// finds each page, numbered by the tree's counts as MuPDF numbers them: a
// node that promises more pages than it holds adds one page that cannot be
// read (so the pages after it keep their numbers), never more; a tree that
// holds more pages than its root claims is read as far as it claims (MuPDF
// loads none past that).
int PageCount(TDocument* document);
constexpr int kMaxTreeDepth = 256;

// What was wrong with the page tree ("the page tree lists itself"), or with
// the file's object index (repaired on opening); empty for a sound file.
std::string DocumentProblem(TDocument* document);

// Reads page index (from 0) into `page`, replacing what it held (its
// character buffer is reused). False when the page cannot be loaded
// (Damaged) or holds too much to read (TooLarge); a page whose content
// breaks off part-way keeps the characters read so far, with the Problem.
bool ReadPage(TDocument* document, int index, TPageText* page);

// A mark drawn over a page: the outline of a box and a label over its top
// left corner, in the coordinates ReadPage gives (upright page, y down).
struct TMark {
  int Page = 0;  // from 0
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  std::uint32_t Colour = 0;  // 0xRRGGBB
  double Width = 1;          // of the outline, in points; 0: no outline
  const char* Label = nullptr;  // WinAnsi bytes, 0-terminated; null: none
  double LabelSize = 6;
};

// A copy of the document with each mark drawn over its page's content
// (vector drawings after the page's own, which are left as they are) in
// `bytes`. False, bytes empty, when the document cannot be written.
bool WriteMarked(TDocument* document, const TMark* marks, std::size_t count, std::vector<unsigned char>* bytes);

// A page drawn at `scale` pixels per point, RGB, 3 bytes a pixel, rows of
// Width * 3 bytes, white where nothing is drawn; the page's upright
// geometry as ReadPage gives it. False when the page cannot be drawn.
struct TImage {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Pixels;
};
bool RenderPage(TDocument* document, int index, double scale, TImage* image);

// The upright size of page index, as ReadPage gives it, without reading
// its content; false when the page cannot be found.
bool PageSize(TDocument* document, int index, double* width, double* height);

void Close(TDocument* document);

}  // namespace MuPdfText
