#pragma once

#include "text/TextSink.h"

#include <QByteArrayView>

namespace Quorvandel {

// The RTF tokenizer and interpreter: it gives a TextSink the visible text in runs of one format,
// the pictures and the paragraph ends, and never table events (the cells of a table row stay on
// one line, separated by tabs: a table row is one question).
namespace RtfParser {

// Whether the bytes are RTF: "{" and "\rtf", each after optional white space.
bool hasHeader(QByteArrayView bytes);

// Interprets the whole text after the header check; damaged files are read as far as they make
// sense, never refused. The sink never receives line or paragraph separators, nulls, the object
// replacement character or unpaired surrogates as text.
void parse(QByteArrayView bytes, TextSink& sink);

} // namespace RtfParser

} // namespace Quorvandel
