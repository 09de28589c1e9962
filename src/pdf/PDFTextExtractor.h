// Turns a PDF statement into pages of positioned text elements: the only
// place that reads PDF files (through MuPdfText and TextBlocks).
//
// Each text block becomes a TTextElement with whole-point geometry: Left is
// the block's left edge, Top the distance from the page's top edge to the
// block's lower edge, heights under 8 points become 8 and heights over 40
// (a block whose box went wrong) become 10, and a block too narrow for its
// characters is widened to 5/8 of its height per character. Besides copying
// blocks, two faults of block extraction that matter for statements are
// repaired:
//  - a number or word broken into several blocks on one line is glued back
//    ("12" + ".50", "REF" + "123" gives "REF 123"), as is a date range whose
//    first date ends in "to";
//  - a block that holds two or three values ("01/15 12.50 1,000.00") is cut
//    into one element per value, dividing the block's width by character
//    count.
// Rule lines (6 or more "-", "*" or "_"), blocks reaching past the page's
// right edge and white one-character blocks (hidden marks) are dropped.
//
// Files that need a password ask for it once through Platform's password
// prompt. A missing, damaged or locked file leaves the page list unchanged;
// nothing is thrown, not even when memory runs out: a page that cannot be
// held is left out and named in LastReport. What the extractor sees goes to the diagnostic trace.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class TPage;

class TPDFTextExtractor {
 public:
  // What the last call of Process could not read. A page that holds more
  // than any statement (a "bomb": far more content, characters or drawing
  // than a statement page, or more than memory allows) is not read at all;
  // a damaged file or page is read as far as it goes.
  struct TReport {
    QList<int> TooLargePages;  // page numbers, in order
    QList<int> DamagedPages;   // pages that could not be read, or only in part
    // The first thing that could not be read, in MuPDF's words, with the
    // page it was on ("page 2: unexpected end of stream", "the page tree
    // lists itself"); empty for a sound file.
    QString Damage;
  };
  static const TReport& LastReport();

  // Appends one page per readable page of fileName to pages, which owns
  // them. A page that cannot be read gets no TPage, so page numbers keep
  // their gaps. onPage, when given, hears (page number, page count) after
  // each page is read, so a window can show progress on a long statement.
  static void Process(const QString& fileName, QList<TPage*>& pages,
                      const std::function<void(int page, int count)>& onPage = {});

  // Whether s is one amount grouped with blanks ("1 234,56", "-12 345
  // 678,90", "(€1 234,56)"): cut at its blanks it would become two or three
  // values. Digits are ASCII digits; an optional sign or opening bracket and
  // currency sign lead, a closing bracket and a trailing minus may follow.
  static bool IsBlankGroupedAmount(const QString& s);

  // s without blanks, "(", ")" and "-".
  static QString alphaonly(const QString& s);
};
