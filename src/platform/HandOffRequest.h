#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Quorvandel {

// The one message a second instance sends the first: a fixed prefix, the file name in UTF-8
// (empty: only bring the window to the front) and a line feed. Anything else is refused.
namespace HandOffRequest {

constexpr int kMaxNameBytes = 4096;

QByteArray encode(const QString& fileName);

struct Parsed {
    enum class State { Incomplete, Refused, Complete };
    State state = State::Incomplete;
    QString fileName;
};

// What the bytes received so far amount to: more is needed, they can never be a request, or a
// whole request with its file name.
Parsed parse(QByteArrayView received);

} // namespace HandOffRequest

} // namespace Quorvandel
