#pragma once

#include <QString>

#include <exception>

namespace Quorvandel {

// A failure the user caused or must hear about. It ends the command that raised it; the command
// wrapper of the main window shows text() followed by a full stop in the error box. Headless
// callers (the command line) print it.
class UserError : public std::exception {
public:
    explicit UserError(QString text);
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// A path (or any name from outside the program) as a message shows it: control and formatting
// characters are written as \xHH, \uHHHH or \UHHHHHHHH escapes, so that a crafted file name can
// neither send commands to the terminal the message is printed on nor disguise itself. Every
// message that names a file takes the name through here.
QString shownPath(QStringView path);

// The silent abort: a command ends without a message because the user cancelled a prompt.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

} // namespace Quorvandel
