// Keyword matching and description clean-up on any text: the first line is
// the keyword list, the rest the text it is matched against and cleaned.
#include "FuzzSupport.h"
#include "recognition/MatchHelper.h"
#include "recognition/ParserCommons.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::QuietPlatform();
  const QString input = FuzzSupport::Text(data, size);
  const qsizetype newline = input.indexOf(QLatin1Char('\n'));
  const QString keywords = newline < 0 ? QStringLiteral("\"PAYMENT\",\"DEPOSIT\"") : input.left(newline);
  const QString text = newline < 0 ? input : input.mid(newline + 1);
  for (const bool exact : {true, false}) {
    TMatchHelper::Match(text, keywords, exact, !exact, text.left(8));
    QStringList exclude;
    TMatchHelper::MatchList(text.split(QLatin1Char(' ')), keywords, exact, !exact, QString(), &exclude, false);
  }
  ParserCommons::CleanDescription(text);
  ParserCommons::DescriptionToPayee(text);
  ParserCommons::CleanCheckNumber(ParserCommons::ExtractCheckNumber(text));
  return 0;
}
