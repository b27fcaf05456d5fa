#pragma once

#include <QString>
#include <QStringList>

namespace Quorvandel {

// How well a reader's text follows a reference reader's, word by word.
namespace WordsInOrder {

// The words (runs of letters and digits) of the text, case-folded.
QStringList wordsOf(const QString& text);

// A word processor's text without the labels of its list items ("1.", "a)", "IV.", "а)", "•"),
// which a reader of the program leaves out of the text.
QString withoutListLabels(const QString& text);

// The labels of the numbered list items ("1.", "2.1.", "a)", "IV.", "а)") in order, as a word
// processor writes them before the items' text: what stands first on a line, after blanks,
// bullets and leaders, and reads as a number and a full stop or bracket.
QStringList numberLabelsOf(const QString& text);

// The share of the expected words found in order in the words read. A word counts where it
// starts the same `run` words in both (three by default), so that a missing word (a list number,
// a field code) does not make the search jump ahead to a chance repetition.
double inOrderShare(const QStringList& expected, const QStringList& actual, int run = 3);

} // namespace WordsInOrder

} // namespace Quorvandel
