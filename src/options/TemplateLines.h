#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class QTextDocument;

namespace Quorvandel {

// How the program finds its way in a template (and in any document searched the same way): by the
// text its lines hold. Lines are paragraphs, numbered from 0.
namespace TemplateLines {

// The last line that contains `text` (case-sensitive), or -1. An empty text is
// contained in no line.
int lastLineContaining(const QTextDocument& document, QStringView text);

QString lineText(const QTextDocument& document, int line);
bool isEmptyLine(const QTextDocument& document, int line);

// The text the dialog's title field shows: the first non-empty line, or nothing.
QString titleText(const QTextDocument& document);
// The text the dialog's signature field shows: the last non-empty line that is not the page-mark
// preview, or nothing.
QString signatureText(const QTextDocument& document);

// The captions the caption box offers, in its order. The first one ends with a blank.
const QStringList& captionPresets();

// The caption line as the template holds it: the caption, a blank and a capital Latin N.
QString captionLineText(const QString& caption);
// The text a caption line holds without its trailing " N".
QString captionOfLine(const QString& lineText);

} // namespace TemplateLines

} // namespace Quorvandel
