#include "text/QuestionFile.h"

#include "text/DocumentIo.h"
#include "text/FormattedLines.h"
#include "text/plain/Cp1251.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace Quorvandel {

namespace QuestionFile {
namespace {

bool isLetterByte(QChar c) {
    const std::optional<char> byte = Cp1251::encodeChar(c.unicode());
    if (!byte)
        return false;
    const auto b = static_cast<unsigned char>(*byte);
    return (b >= 65 && b <= 122) || b >= 192;
}

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isDash(QChar c) {
    return c == u'-' || c == u'–' || c == u'—';
}

qsizetype skipBlanks(QStringView line, qsizetype i) {
    while (i < line.size() && line[i].isSpace())
        ++i;
    return i;
}

qsizetype skipDigits(QStringView line, qsizetype i) {
    while (i < line.size() && isDigit(line[i]))
        ++i;
    return i;
}

bool blankOrEndAt(QStringView line, qsizetype i) {
    return i == line.size() || line[i].isSpace();
}

// Marks that start a list item when a blank follows them; without the blank the dashes and the
// asterisk start a negative number, a dialogue or a footnote mark.
bool isBulletBeforeBlank(QChar c) {
    switch (c.unicode()) {
    case u'-':
    case u'–':
    case u'—':
    case u'*':
    case u'◦':
    case u'▪':
    case u'●':
    case u'■':
    case u'□':
    case u'►':
    case u'➢':
    case u'✓':
        return true;
    default:
        return false;
    }
}

// Past the characters from `i` on that can make up a list item's marker: neither letters nor
// digits, nor blanks, nor what opens a quotation or a bracket (with which a question's text may
// start: "«Импульс»", "(a+b)²"), nor a picture. The private-use glyphs of the Symbol and
// Wingdings fonts that Word's bullets are made of (U+F0B7, U+F0A7, U+F0D8) are such characters.
qsizetype skipMarkerSigns(QStringView line, qsizetype i) {
    for (; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c.isLetterOrNumber() || c.isSpace() || c == u'"' || c == u'\'' ||
            c == QChar::ObjectReplacementCharacter || c.category() == QChar::Punctuation_Open ||
            c.category() == QChar::Punctuation_InitialQuote)
            break;
    }
    return i;
}

// Where the numbering prefix that starts at `i` ends (before the blanks after it), or -1 when
// none starts there.
qsizetype numberingEnd(QStringView line, qsizetype i) {
    // "12)", "3.", "1.2."
    qsizetype end = i;
    for (;;) {
        const qsizetype digits = skipDigits(line, end);
        if (digits == end || digits == line.size() ||
            (line[digits] != u'.' && line[digits] != u')'))
            break;
        end = digits + 1;
    }
    if (end > i)
        return end < line.size() && isDigit(line[end]) ? -1 : end;

    // "7 - ", "7:"
    const qsizetype digits = skipDigits(line, i);
    if (digits > i) {
        const qsizetype mark = skipBlanks(line, digits);
        if (mark == line.size() || !(isDash(line[mark]) || line[mark] == u':') ||
            !blankOrEndAt(line, mark + 1))
            return -1;
        const qsizetype text = skipBlanks(line, mark + 1);
        return text < line.size() && isDigit(line[text]) ? -1 : mark + 1;
    }

    // Bullets
    if (i < line.size() && (line[i] == u'•' || line[i] == u'·'))
        return i + 1;
    if (i < line.size() && isBulletBeforeBlank(line[i]) && blankOrEndAt(line, i + 1))
        return i + 1;
    const qsizetype signs = skipMarkerSigns(line, i);
    if (signs > i && signs < line.size() && line[signs] == u'\t')
        return signs;
    return -1;
}

} // namespace

int questionStart(QStringView line) {
    const qsizetype start = skipBlanks(line, 0);
    const qsizetype numbering = numberingEnd(line, start);
    return int(numbering < 0 ? start : skipBlanks(line, numbering));
}

QString questionText(QStringView line) {
    return line.sliced(questionStart(line)).toString();
}

WeightMark weightMark(QStringView part, LineKind kind) {
    const auto isWeight = [](QChar c) {
        return c >= u'1' && c <= u'9';
    };
    const auto trimmedEnd = [&part](qsizetype end) {
        while (end > 0 && part[end - 1].isSpace())
            --end;
        return end;
    };
    const qsizetype end = trimmedEnd(part.size());
    if (end >= 3 && part[end - 3] == u'{' && isWeight(part[end - 2]) && part[end - 1] == u'}')
        return {part[end - 2].digitValue(), trimmedEnd(end - 3), true};
    if (kind == LineKind::TableRow) {
        const qsizetype lastCell = part.lastIndexOf(u'\t');
        const QStringView cell = lastCell < 0 ? QStringView() : part.sliced(lastCell + 1).trimmed();
        if (cell.size() == 1 && isWeight(cell.front()))
            return {cell.front().digitValue(), trimmedEnd(lastCell), true};
    }
    return {1, part.size(), false};
}

bool isBlank(QStringView line) {
    return skipBlanks(line, 0) == line.size();
}

bool breaksEndQuestions(LineKind kind) {
    return kind == LineKind::Paragraph;
}

bool breaksEndQuestions(const QTextBlock& block) {
    if (block.textList() || QTextCursor(block).currentTable())
        return false;
    return breaksEndQuestions(LineKind(block.blockFormat().intProperty(kLineKindProperty)));
}

qsizetype lineEnd(QStringView text, qsizetype from, bool breaksEnd) {
    if (!breaksEnd)
        return text.size();
    const qsizetype lineBreak = text.indexOf(QChar(QChar::LineSeparator), from);
    return lineBreak < 0 ? text.size() : lineBreak;
}

std::vector<Question> questions(const FormattedLines& lines) {
    std::vector<Question> found;
    for (int line = 0; line < lines.lineCount(); ++line) {
        const QStringView text = lines.lineView(line);
        const LineKind kind = lines.lineKind(line);
        const bool breaksEnd = breaksEndQuestions(kind);
        for (qsizetype start = 0;;) {
            const qsizetype end = lineEnd(text, start, breaksEnd);
            const QStringView part = text.sliced(start, end - start);
            if (!isBlank(part)) {
                const int from = int(start) + questionStart(part);
                const WeightMark mark = weightMark(part, kind);
                found.push_back({line, from, std::max(from, int(start + mark.textEnd)), mark.weight,
                                 mark.present});
            }
            if (end == text.size())
                break;
            start = end + 1;
        }
    }
    return found;
}

QString questionText(const FormattedLines& lines, const Question& question) {
    const QStringView text = lines.lineView(question.line);
    const qsizetype from = std::clamp<qsizetype>(question.from, 0, text.size());
    return text.sliced(from, std::clamp<qsizetype>(question.to, from, text.size()) - from)
        .toString();
}

DocumentLine lineAt(const QTextDocument& document, int position) {
    const QTextBlock holder = document.findBlock(position);
    DocumentLine line;
    for (QTextBlock b = document.begin(); b.isValid() && b != holder; b = b.next()) {
        ++line.number;
        const QString text = b.text();
        if (text.contains(QChar(QChar::LineSeparator)) && breaksEndQuestions(b))
            line.number += int(text.count(QChar(QChar::LineSeparator)));
    }
    if (!holder.isValid())
        return line;
    const QString text = holder.text();
    const bool breaksEnd = breaksEndQuestions(holder);
    const qsizetype offset = position - holder.position();
    for (qsizetype start = 0;; ++line.number) {
        const qsizetype end = lineEnd(text, start, breaksEnd);
        if (end >= offset || end == text.size()) {
            line.start = holder.position() + int(start);
            line.end = holder.position() + int(end);
            return line;
        }
        start = end + 1;
    }
}

QString lettersAndBlanks(QStringView entry) {
    QString result;
    for (qsizetype i = 0; i + 1 < entry.size(); ++i) {
        const QChar c = entry[i];
        if (c == u' ' || isLetterByte(c))
            result += c;
    }
    return result;
}

int questionCount(const QTextDocument& document) {
    const int blocks = document.blockCount();
    return document.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

bool readQuestions(FormattedLines& lines, const QString& path, const QString& fontName,
                   int fontSize) {
    if (!fileExists(path))
        return false;
    DocumentIo::load(path, lines);
    QTextCharFormat font;
    if (!fontName.isEmpty())
        font.setFontFamilies(QStringList{fontName});
    if (fontSize > 0)
        font.setFontPointSize(fontSize);
    lines.mergeCharFormat(font);
    return true;
}

int countInFile(const QString& path) {
    return censusOfFile(path).count;
}

Census censusOfFile(const QString& path) {
    Census census;
    if (!fileExists(path))
        return census;
    // Which lines are blank shows only in their text, so the file is read as the run reads it.
    FormattedLines lines;
    DocumentIo::load(path, lines);
    const std::vector<Question> found = questions(lines);
    census.count = int(found.size());
    if (found.empty())
        return census;
    census.lightest = found.front().weight;
    for (const Question& question : found) {
        census.weighed = census.weighed || question.marked;
        census.lightest = std::min(census.lightest, question.weight);
        census.heaviest = std::max(census.heaviest, question.weight);
    }
    return census;
}

} // namespace QuestionFile

} // namespace Quorvandel
