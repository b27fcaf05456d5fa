#include "text/ListLabels.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextListFormat>

#include <algorithm>
#include <array>

namespace Quorvandel {

namespace ListLabels {
namespace {

// The letters Russian lists count with, as Word and LibreOffice do: the alphabet without ё, й,
// ъ and ь.
constexpr std::array<char16_t, 29> kCyrillicLower = {
    u'а', u'б', u'в', u'г', u'д', u'е', u'ж', u'з', u'и', u'к', u'л', u'м', u'н', u'о', u'п',
    u'р', u'с', u'т', u'у', u'ф', u'х', u'ц', u'ч', u'ш', u'щ', u'ы', u'э', u'ю', u'я'};

// Past this many letters a label is damage or a joke; the number is written in decimal.
constexpr int kMaxLetters = 8;

QString letters(int number, int alphabetSize, char16_t (*letter)(int), bool repeat) {
    QString result;
    if (repeat) {
        const int times = (number - 1) / alphabetSize + 1;
        if (times > kMaxLetters)
            return QString::number(number);
        return QString(times, QChar(letter((number - 1) % alphabetSize)));
    }
    for (int n = number; n > 0; n = (n - 1) / alphabetSize) {
        if (result.size() >= kMaxLetters)
            return QString::number(number);
        result.prepend(QChar(letter((n - 1) % alphabetSize)));
    }
    return result;
}

QString roman(int number, bool upper) {
    static constexpr std::pair<int, const char*> kDigits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString result;
    for (const auto& [value, digits] : kDigits) {
        for (; number >= value; number -= value)
            result += QLatin1StringView(digits);
    }
    return upper ? result.toUpper() : result;
}

QTextListFormat::Style nativeStyle(const ListLabel& label) {
    switch (label.kind) {
    case ListLabel::Bullet:
        if (label.bullet == u"◦" || label.bullet == u"o" || label.bullet == u"○")
            return QTextListFormat::ListCircle;
        if (label.bullet == u"▪" || label.bullet == u"■" || label.bullet == u"□")
            return QTextListFormat::ListSquare;
        return QTextListFormat::ListDisc;
    case ListLabel::LowerLatin:
    case ListLabel::LowerCyrillic:
        return QTextListFormat::ListLowerAlpha;
    case ListLabel::UpperLatin:
    case ListLabel::UpperCyrillic:
        return QTextListFormat::ListUpperAlpha;
    case ListLabel::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case ListLabel::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    default:
        return QTextListFormat::ListDecimal;
    }
}

ListLabel labelOfStyle(QTextListFormat::Style style) {
    ListLabel label;
    switch (style) {
    case QTextListFormat::ListCircle:
        label.kind = ListLabel::Bullet;
        label.bullet = QStringLiteral("◦");
        break;
    case QTextListFormat::ListSquare:
        label.kind = ListLabel::Bullet;
        label.bullet = QStringLiteral("▪");
        break;
    case QTextListFormat::ListLowerAlpha:
        label.kind = ListLabel::LowerLatin;
        break;
    case QTextListFormat::ListUpperAlpha:
        label.kind = ListLabel::UpperLatin;
        break;
    case QTextListFormat::ListLowerRoman:
        label.kind = ListLabel::LowerRoman;
        break;
    case QTextListFormat::ListUpperRoman:
        label.kind = ListLabel::UpperRoman;
        break;
    case QTextListFormat::ListDecimal:
        label.kind = ListLabel::Decimal;
        break;
    default:
        label.kind = ListLabel::Bullet;
        label.bullet = QStringLiteral("•");
        break;
    }
    return label;
}

void paintLabel(QPainter& painter, const QTextBlock& block,
                const QAbstractTextDocumentLayout& layout, const QRectF& clip) {
    QTextLayout* lines = block.layout();
    if (!lines || lines->lineCount() == 0)
        return;
    const QString text = labelText(block);
    if (text.isEmpty())
        return;
    const QTextLine first = lines->lineAt(0);
    const QPointF origin = layout.blockBoundingRect(block).topLeft();
    const QRectF line = first.naturalTextRect().translated(origin);
    if (!clip.isEmpty() && (line.bottom() < clip.top() || line.top() > clip.bottom()))
        return;
    const QTextCharFormat look = QTextCursor(block).charFormat();
    QFont font = look.font();
    if (QPaintDevice* device = layout.paintDevice())
        font = QFont(font, device);
    QTextLayout label(text, font, layout.paintDevice());
    label.beginLayout();
    QTextLine labelLine = label.createLine();
    if (labelLine.isValid())
        labelLine.setLeadingIncluded(true);
    label.endLayout();
    if (!labelLine.isValid())
        return;
    // The label starts where the paragraph's hanging indent gives it room, as in the word
    // processors; one too wide for that room ends a blank before the text, and none starts left
    // of the text's frame. The room is measured as Qt measures the paragraph's indents, which it
    // takes as they are on any device.
    const qreal width = labelLine.naturalTextWidth();
    const qreal blank = QFontMetricsF(font, layout.paintDevice()).horizontalAdvance(u' ');
    const qreal hang = block.textList()->format().doubleProperty(HangProperty);
    qreal x = line.left() - hang;
    if (width + blank > hang)
        x = line.left() - blank - width;
    x = std::max(x, 0.0);
    painter.save();
    const QBrush foreground = look.foreground();
    painter.setPen(QPen(foreground.style() == Qt::NoBrush ? QBrush(Qt::black) : foreground, 0));
    label.draw(&painter, QPointF(x, line.top()));
    painter.restore();
}

} // namespace

QString numberText(int kind, int number, bool repeatLetters) {
    if (number <= 0)
        return QString::number(number);
    switch (kind) {
    case ListLabel::DecimalZero:
        return number < 10 ? u'0' + QString::number(number) : QString::number(number);
    case ListLabel::LowerLatin:
        return letters(
            number, 26, [](int i) { return char16_t(u'a' + i); }, repeatLetters);
    case ListLabel::UpperLatin:
        return letters(
            number, 26, [](int i) { return char16_t(u'A' + i); }, repeatLetters);
    case ListLabel::LowerCyrillic:
        return letters(
            number, int(kCyrillicLower.size()),
            [](int i) { return kCyrillicLower[std::size_t(i)]; }, repeatLetters);
    case ListLabel::UpperCyrillic:
        return letters(
            number, int(kCyrillicLower.size()),
            [](int i) { return QChar(kCyrillicLower[std::size_t(i)]).toUpper().unicode(); },
            repeatLetters);
    case ListLabel::LowerRoman:
    case ListLabel::UpperRoman:
        if (number < 4000)
            return roman(number, kind == ListLabel::UpperRoman);
        return QString::number(number);
    default:
        return QString::number(number);
    }
}

QTextListFormat listFormat(const ListLabel& label, int level, int start, int group) {
    QTextListFormat format;
    format.setStyle(nativeStyle(label));
    // The paragraph's own indents place it, as in the file: a list adds none of Qt's.
    format.setIndent(0);
    format.setNumberPrefix(label.prefix);
    format.setNumberSuffix(label.suffix);
    format.setProperty(KindProperty, label.kind);
    format.setProperty(StartProperty, start);
    if (label.kind == ListLabel::Bullet)
        format.setProperty(BulletProperty, label.bullet);
    format.setProperty(LevelProperty, level);
    if (label.hang != 0)
        format.setProperty(HangProperty, DocumentTerms::twipsToPixels(label.hang));
    if (label.repeatLetters)
        format.setProperty(RepeatLettersProperty, true);
    format.setProperty(GroupProperty, group);
    return format;
}

ListLabel labelOf(const QTextListFormat& format) {
    ListLabel label;
    if (format.hasProperty(KindProperty)) {
        label.kind = format.intProperty(KindProperty);
        label.bullet = format.stringProperty(BulletProperty);
        label.repeatLetters = format.boolProperty(RepeatLettersProperty);
    } else {
        label = labelOfStyle(format.style());
    }
    label.prefix = format.numberPrefix();
    // Qt closes a number with a full stop where the format says nothing.
    label.suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                                     : QStringLiteral(".");
    label.hang = DocumentTerms::pixelsToTwips(format.doubleProperty(HangProperty));
    return label;
}

int levelOf(const QTextListFormat& format) {
    if (format.hasProperty(LevelProperty))
        return std::max(format.intProperty(LevelProperty), 0);
    return std::max(format.indent() - 1, 0);
}

int startOf(const QTextListFormat& format) {
    return format.hasProperty(StartProperty) ? format.intProperty(StartProperty) : 1;
}

int numberOf(const QTextBlock& block) {
    const QTextList* list = block.textList();
    if (!list)
        return 0;
    return startOf(list->format()) + list->itemNumber(block);
}

QString labelText(const QTextBlock& block) {
    const QTextList* list = block.textList();
    if (!list)
        return {};
    const ListLabel label = labelOf(list->format());
    if (label.kind == ListLabel::Bullet)
        return label.bullet;
    return label.prefix + numberText(label.kind, numberOf(block), label.repeatLetters) +
           label.suffix;
}

void keepFromQtDrawing(QTextBlockFormat& format) {
    format.setProperty(QTextFormat::ListStyle, int(QTextListFormat::ListStyleUndefined));
}

bool isDrawnHere(const QTextBlockFormat& format) {
    return format.hasProperty(QTextFormat::ListStyle) &&
           format.intProperty(QTextFormat::ListStyle) == QTextListFormat::ListStyleUndefined;
}

void paint(QPainter& painter, const QTextDocument& document, const QRectF& clip) {
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    QTextBlock block = document.begin();
    if (!clip.isEmpty()) {
        const int at = layout->hitTest(QPointF(0, clip.top()), Qt::FuzzyHit);
        if (at > 0)
            block = document.findBlock(at);
    }
    const QTextFrame* root = document.rootFrame();
    for (; block.isValid(); block = block.next()) {
        if (!clip.isEmpty() && layout->blockBoundingRect(block).top() > clip.bottom() &&
            QTextCursor(block).currentFrame() == root)
            break; // the blocks of a table's later cells may stand higher than this one
        if (block.textList() && isDrawnHere(block.blockFormat()))
            paintLabel(painter, block, *layout, clip);
    }
}

} // namespace ListLabels

} // namespace Quorvandel
