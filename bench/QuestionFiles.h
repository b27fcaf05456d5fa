#pragma once

#include <QByteArray>

namespace Quorvandel::QuestionFiles {

// The same 10,000 questions, as each writer writes them: a run per format change, the run's
// properties spelled out.
constexpr int kQuestions = 10'000;

// As Word writes them: revision marks on every paragraph and run, the fonts on every run.
QByteArray wordQuestions();
// As LibreOffice writes a .docx: no revision marks, the fonts in the styles.
QByteArray libreOfficeWordQuestions();
// As LibreOffice writes an .odt: automatic styles for the paragraph and the spans.
QByteArray openDocumentQuestions();
QByteArray rtfQuestions();

} // namespace Quorvandel::QuestionFiles
