#pragma once

#include <QStringList>

class QTextDocument;

// The text of every line (paragraph) of a document, in order.
QStringList linesOf(const QTextDocument& document);
