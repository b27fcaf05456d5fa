#include "options/TemplateLines.h"

#include "text/PageMark.h"

#include <QTextBlock>
#include <QTextDocument>

namespace Quorvandel {

namespace TemplateLines {

namespace {

const QString kCaptionSuffix = QStringLiteral(" N");

} // namespace

int lastLineContaining(const QTextDocument& document, QStringView text) {
    if (text.isEmpty())
        return -1;
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        if (block.text().contains(text))
            return block.blockNumber();
    }
    return -1;
}

QString lineText(const QTextDocument& document, int line) {
    return document.findBlockByNumber(line).text();
}

bool isEmptyLine(const QTextDocument& document, int line) {
    const QTextBlock block = document.findBlockByNumber(line);
    return !block.isValid() || block.length() <= 1;
}

QString titleText(const QTextDocument& document) {
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (!block.text().isEmpty())
            return block.text();
    }
    return {};
}

QString signatureText(const QTextDocument& document) {
    const QString mark = PageMark::markText();
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        const QString text = block.text();
        if (!text.isEmpty() && text != mark)
            return text;
    }
    return {};
}

const QStringList& captionPresets() {
    static const QStringList presets = {
        QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ "),
        QStringLiteral("САМОСТОЯТЕЛЬНАЯ РАБОТА"),
        QStringLiteral("ТЕСТОВОЕ ЗАДАНИЕ"),
        QStringLiteral("ПРОВЕРОЧНАЯ РАБОТА"),
        QStringLiteral("БИЛЕТ"),
        QStringLiteral("ВАРИАНТ"),
        QStringLiteral("ЗАДАНИЕ"),
        QStringLiteral("ТЕСТ"),
    };
    return presets;
}

QString captionLineText(const QString& caption) {
    return caption + kCaptionSuffix;
}

QString captionOfLine(const QString& lineText) {
    return lineText.endsWith(kCaptionSuffix) ? lineText.chopped(kCaptionSuffix.size()) : lineText;
}

} // namespace TemplateLines

} // namespace Quorvandel
