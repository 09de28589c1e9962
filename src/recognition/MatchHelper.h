// Keyword lists and the two matching operations every recogniser uses.
//
// A keyword list is one string of items, each in double quotes, joined by
// commas: "DATE","POSTED DATE","AMOUNT". Before splitting, the whole list is
// upper-cased and its spaces are removed, so "POSTED DATE" and "POSTEDDATE"
// are the same keyword. Splitting follows the comma-text rules: a quoted item
// may hold commas, a doubled double quote inside it stands for one double
// quote, an unquoted item ends at the next comma. An empty keyword never
// matches by containment.
//
// Match tests one text (cleaned of punctuation and currency signs first;
// its keywords are cleaned the same way, so "CHECK NO." matches);
// MatchList finds the first text of a list, keyword order taking precedence
// over list order, and can record the claimed text in an exclude list so that
// a later search for another column cannot take the same one. Both fold
// accents on both sides: "Débit" and DEBIT, "Opérations" and OPERATIONS
// match each other. Split lists
// are cached by their string: statement parsing calls these for every
// fragment of every page with the same few lists.
#pragma once

#include <QString>
#include <QStringList>

class TMatchHelper {
 public:
  // Whether `s` matches one of the keywords. With `hasToBeExact` the cleaned
  // text must equal a keyword; otherwise it must contain one, at its very start
  // when `hasToStartWith`. `extraValue`, when not empty, is tried last.
  static bool Match(const QString& s, const QString& matchesAsString, bool hasToBeExact, bool hasToStartWith,
                    const QString& extraValue = QString());

  // Index in `list` of the first text matching a keyword, trying the keywords
  // in order and, for each, the texts from index 0 upward; -1 when none does.
  // Texts already in `excludeList` (ignoring case) are skipped. Unless `dry`,
  // the matched text, upper-cased with its spaces kept, is added to
  // `excludeList`.
  static int MatchList(const QStringList& list, const QString& matchesAsString, bool hasToBeExact,
                       bool hasToStartWith, const QString& extraValue = QString(),
                       QStringList* excludeList = nullptr, bool dry = false);

  // The keywords of a list as the matching sees them: upper-cased, spaces
  // removed, split by the comma-text rules.
  static QStringList Keywords(const QString& matchesAsString);

  // Comma-text splitting alone, without upper-casing or removing spaces.
  // The empty text has no items; a trailing comma adds an empty one.
  static QStringList SplitCommaText(const QString& text);

  // The text as Match compares it: punctuation and currency signs removed,
  // "payment s" protected from reading as "PAYMENTS", spaces removed,
  // upper-cased, accents folded.
  static QString CleanText(const QString& s);

  // The text with its accents and ligatures folded to plain letters
  // ("Opérations" gives "Operations", "ß" gives "ss"); an ASCII text comes
  // back as it is.
  static QString FoldAccents(const QString& s);
};
